// Where the rows of the current tab lie inside the scrolled list, and the list's own place
// in the window. The constants are design lengths (multiplied by ui_scale); row_top and the
// functions give output pixels.
#pragma once

#include "screen/rows.h"

constexpr float HEADING_ROW_HEIGHT = 58.0f;
constexpr float ROW_HEIGHT = 44.0f;
// The window's bands from the top: the heading (the logo), the tab strip, then the list.
constexpr float HEADING_BAND_HEIGHT = 122.0f;
constexpr float TAB_STRIP_HEIGHT = 48.0f;
constexpr float LIST_TOP = HEADING_BAND_HEIGHT + TAB_STRIP_HEIGHT;
constexpr float LIST_BOTTOM_SPACE = 156.0f;  // description area and footer under the list
constexpr float LIST_MARGIN = 10.0f;         // above the first row and below the last

// For each row of the current tab its top edge inside the unscrolled list, in output pixels;
// row_top[count] is the content height.
extern float row_top[MAX_ROWS_PER_TAB + 1];

// Fills row_top for the current tab at the current ui_scale.
void layout_rows();

// A row's height in output pixels.
float row_height(const Row& row);
// The list area's top edge and height in output pixels, from frame_height.
float list_top();
float list_height();
// The largest useful scroll of the current layout: row_top[count] - list height, which may be
// negative when everything fits.
float max_scroll();
// Cuts the vertical span y..y + h to the list area; false when nothing of it is left.
bool clip_to_list(float& y, float& h);
// The row of the current tab whose rectangle, as the frame records it for clicks, holds the
// point (px, py) in output pixels, with the rows laid out at the current scroll; -1 for none
// (headings, and everything outside the list area).
int row_at_point(int px, int py);
