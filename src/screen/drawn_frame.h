// What a drawn frame measured and showed, handed back for the interaction state to keep:
// drawing reads LauncherState but does not write it.
#pragma once

#include "screen/launcher_state.h"

// The open drop-down list as drawn.
struct DropdownShown {
    bool closed;  // its row had no values to show, so the list closes
    int visible;  // entries that fitted, at least 1
    int first;    // the first entry shown
};

struct DrawnFrame {
    float scroll;             // the scroll drawn: the state's, kept inside the list
    FloatRect dropdown_rect;  // the value box the open list hangs from
    DropdownShown dropdown;
    int capture_seconds_shown;  // the capture countdown on screen
};

// A record that changes nothing when taken: the state's own values.
DrawnFrame unchanged_frame();

// Stores what the frame measured into LauncherState; a list that could not be drawn closes.
void take_drawn_frame(const DrawnFrame& drawn);
