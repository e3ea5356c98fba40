// The interaction state taking over what the last frame measured.
#include "screen/drawn_frame.h"

DrawnFrame unchanged_frame()
{
    // closed is false and every other field is read from state, so taking this record writes each
    // field back unchanged.
    return DrawnFrame{state.scroll,
                      state.dropdown_rect,
                      {false, state.dropdown_visible, state.dropdown_first},
                      state.capture_seconds_shown};
}

void take_drawn_frame(const DrawnFrame& drawn)
{
    state.scroll = drawn.scroll;
    state.dropdown_rect = drawn.dropdown_rect;
    state.capture_seconds_shown = drawn.capture_seconds_shown;
    // A closed list goes through close_dropdown, and visible and first are not stored, since the
    // list they describe is gone.
    if (drawn.dropdown.closed) {
        close_dropdown();
        return;
    }
    state.dropdown_visible = drawn.dropdown.visible;
    state.dropdown_first = drawn.dropdown.first;
}
