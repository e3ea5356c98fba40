// The one record of the screen's interaction state with the enums its fields take, the
// status line, and the state changes that several operations share.
#pragma once

#include "config/message_size.h"
#include "platform/path_size.h"
#include "screen/file_chooser.h"

#include <cstdint>

// The row index that names none: no hover, drag, press or open list.
constexpr int NO_ROW = -1;

constexpr int TAB_COUNT = 6;
enum Tab : int { TAB_GAME, TAB_VIDEO, TAB_AUDIO, TAB_CONTROLLER, TAB_KEYBOARD, TAB_CHEATS };
enum FooterButton : int { FOOTER_DEFAULTS, FOOTER_SAVE, FOOTER_QUIT, FOOTER_PLAY, FOOTER_BUTTON_COUNT };
// A pad hotkey's capture: nothing held yet, or its first input held.
enum ChordState : int { CHORD_NOTHING_HELD, CHORD_FIRST_HELD };
// How pad inputs are named.
enum PadStyle : int { PAD_STYLE_BY_POSITION, PAD_STYLE_PLAYSTATION, PAD_STYLE_XBOX };
// The direction held on a pad, by the D-pad or the left stick.
enum Direction : int { DIRECTION_NONE, DIRECTION_UP, DIRECTION_DOWN, DIRECTION_LEFT, DIRECTION_RIGHT };

struct FloatRect {
    float x, y, w, h;
    bool operator==(const FloatRect&) const = default;
};

struct LauncherState {
    // tab, selection and scroll
    Tab current_tab;
    int selected_row;
    bool footer_focus;
    FooterButton footer_button;  // Play at start
    float scroll;                // output pixels
    int hover_row;               // NO_ROW none
    // text edit of a path row
    bool editing;
    int edit_row;
    int edit_cursor;
    char edit_text[PATH_SIZE];
    // binding capture
    bool capturing;
    int capture_row;
    ChordState chord_state;
    int chord_first;
    uint32_t capture_deadline;  // SDL ticks
    int capture_seconds_shown;
    // mouse drags
    int slider_drag_row;   // NO_ROW none
    int browse_press_row;  // NO_ROW none
    bool show_rom_missing;
    // drop-down list
    int dropdown_row;  // NO_ROW closed
    int dropdown_highlight;
    int dropdown_first;
    int dropdown_visible;
    FloatRect dropdown_rect;
    // status line
    char status_message[STATUS_MESSAGE_SIZE];
    // game pad
    PadStyle pad_style;
    Direction held_direction;
    uint32_t repeat_at;  // SDL ticks
    int16_t stick_x, stick_y;
    // the file chooser drawn in the window
    FileChooser chooser;
    // Field by field: the record holds lists, so its bytes say nothing.
    bool operator==(const LauncherState&) const = default;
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
