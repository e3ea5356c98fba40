// The one record of the screen's interaction state, and the status line.
#pragma once

#include "config/message_size.h"
#include "platform/path_size.h"

#include <cstdint>

// The row index that names none: no hover, drag, press or open list.
constexpr int NO_ROW = -1;

struct FloatRect {
    float x, y, w, h;
};

struct LauncherState {
    // tab, selection and scroll
    int current_tab;
    int selected_row;
    bool footer_focus;
    int footer_button;          // 0..3, Play at start
    float scroll;               // output pixels
    int hover_row;              // NO_ROW none
    // text edit of a path row
    bool editing;
    int edit_row;
    int edit_cursor;
    char edit_text[PATH_SIZE];
    // binding capture
    bool capturing;
    int capture_row;
    int chord_state;            // 0 nothing held yet, 1 the first pad input is held
    int chord_first;
    uint32_t capture_deadline;  // SDL ticks
    int capture_seconds_shown;
    // mouse drags
    int slider_drag_row;        // NO_ROW none
    int browse_press_row;       // NO_ROW none
    bool show_rom_missing;
    // drop-down list
    int dropdown_row;           // NO_ROW closed
    int dropdown_highlight;
    int dropdown_first;
    int dropdown_visible;
    FloatRect dropdown_rect;
    // status line
    char status_message[STATUS_MESSAGE_SIZE];
    // game pad
    int pad_style;              // 0 by position, 1 PlayStation-style, 2 Xbox-style
    int held_direction;         // 0 none, 1 up, 2 down, 3 left, 4 right
    uint32_t repeat_at;         // SDL ticks
    int16_t stick_x, stick_y;
    // set by dispatch_event
    bool needs_redraw;
};

extern LauncherState state;

// Zeroes the record and sets the starting values that do not depend on the rows
// (NO_ROW for the "none" indices, Play focused). Start-up then sets selected_row.
void reset_launcher_state();

// printf-style into the one status line, cut to fit.
void set_status(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void clear_status();

// The named changes several operations make: the drop-down list closes without storing
// anything, and a capture ends with nothing (more) bound.
void close_dropdown();
void end_capture();
