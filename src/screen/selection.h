// Moving around the settings screen: tabs, the selected row, the footer focus and the
// scrolled list. These change LauncherState only; the next frame shows the result.
#pragma once

// Design units, multiplied by ui_scale.
constexpr float SCROLL_PADDING = 4.0f;  // room left above or below a row scrolled into view

// Any tab number from -6 up; it wraps, so -1 is Cheats and 6 is Game. Ends a text edit
// (storing it), closes the drop-down list and ends a capture.
void switch_tab(int tab);
// -1 up, +1 down. Headings are skipped; past the last row the footer takes the focus, and
// up from the footer returns to the last selectable row.
void move_selection(int direction);
// Scrolls the least that shows the row (and a heading right above it).
void ensure_row_visible(int row);
// Before anything acts on the selected row (a key, a pad button, typing into its field), and
// after the list area changed size: the row is scrolled fully into view, so nothing happens
// to a row the user cannot see. Nothing while the footer has the focus.
void reveal_selected_row();
// Lays out the current tab's rows and keeps scroll between 0 and their largest useful scroll.
void clamp_scroll();
// The scroll kept inside 0..max_scroll() of the current layout, changing nothing.
float clamped_scroll(float scroll);
