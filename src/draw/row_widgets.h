// The widgets on the right of value rows: the value box with its arrow, the drop-down list
// it opens, the percentage slider, and the path field with its "Browse" button.
//
// Each is called by the frame with the row's index, the row, its top-left corner, its size
// and whether the row is selected; each records its own hit regions. They read settings and
// state and write neither: the drop-down list returns how it was shown, for the frame to hand
// back (screen/drawn_frame.h).
#pragma once

#include "screen/drawn_frame.h"

#include <cstddef>

struct Row;

// Design lengths, times ui_scale.
constexpr float VALUE_TEXT_INSET = 14;    // text from the box's left edge
constexpr float VALUE_TEXT_RESERVE = 54;  // box width the text may not use (arrow side)
constexpr float VALUE_ARROW_INSET = 22;   // arrow centre from the box's right edge
constexpr float VALUE_ARROW_HALF_WIDTH = 6;
constexpr float VALUE_ARROW_HALF_HEIGHT = 3.3f;
constexpr float SLIDER_TEXT_ROOM = 80;  // box width beyond the track
constexpr float SLIDER_TRACK_HEIGHT = 6;
constexpr float SLIDER_KNOB_WIDTH = 10;
constexpr float SLIDER_KNOB_HEIGHT = 22;
constexpr float SLIDER_TEXT_GAP = 18;
constexpr float SLIDER_GRIP = 8;  // hit region beyond each end of the track
constexpr float BROWSE_WIDTH = 96;
constexpr float BROWSE_GAP = 8;
constexpr float PATH_TEXT_INSET = 10;
constexpr float CARET_WIDTH = 2;
constexpr float DROPDOWN_ENTRY_HEIGHT = 34;
constexpr float DROPDOWN_PADDING = 4;        // inside the list, above and below the entries
constexpr float DROPDOWN_SCREEN_MARGIN = 8;  // kept free between the list and the window's edges
constexpr float DROPDOWN_TEXT_RESERVE = 34;
constexpr float DROPDOWN_THUMB_INSET = 8;
constexpr float DROPDOWN_THUMB_WIDTH = 3;
constexpr size_t VALUE_TEXT_SIZE = 128;
constexpr size_t SLIDER_TEXT_SIZE = 32;

// The text a value has in a row's box and list: the name of the last matching choice
// (empty when none matches) or the number's text.
void row_value_text(const Row& row, int value, char* out, size_t size);

void draw_value_box(int r, const Row& row, float x, float y, float w, float h, bool selected);
void draw_slider(int r, const Row& row, float x, float y, float w, float h, bool selected);
void draw_path_field(int r, const Row& row, float x, float y, float w, float h, bool selected);
// The open list, drawn last over everything and hanging from box, the value box of its row.
// Returns how it was shown; a list whose row is gone or has no values is not drawn and is
// returned closed.
DropdownShown draw_dropdown_list(const FloatRect& box);
