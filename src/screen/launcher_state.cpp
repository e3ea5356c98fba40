// The interaction state record, its starting values, the status line and the changes that
// several operations share.
#include "screen/launcher_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

LauncherState state;

void reset_launcher_state()
{
    state = LauncherState{};
    state.footer_button = FOOTER_PLAY;
    state.hover_row = NO_ROW;
    state.slider_drag_row = NO_ROW;
    state.browse_press_row = NO_ROW;
    state.chooser.hover = -1;
    close_dropdown();
}

void set_status(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(state.status_message, sizeof state.status_message, format, args);
    va_end(args);
}

void clear_status() { state.status_message[0] = '\0'; }

void close_dropdown() { state.dropdown_row = NO_ROW; }

void end_capture() { state.capturing = false; }
