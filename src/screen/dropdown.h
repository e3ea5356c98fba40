// The drop-down list of a choice or stepped-number row: opening it around the current value,
// moving its highlight, keeping its window of entries inside the list, and committing.
#pragma once

constexpr int DROPDOWN_VISIBLE = 10;  // entries shown at once, fewer only when the window has no room
constexpr int DROPDOWN_PAGE = 9;      // Page Up and Page Down move the highlight this far
constexpr int DROPDOWN_ENDS = 64;     // Home and End: farther than any list is long

// Opens the row's list with the current value highlighted near the middle of the window.
// Rows without a list (sliders, paths, bindings, headings) change nothing.
void open_dropdown(int row);
// Moves the highlight by distance (±1, ±DROPDOWN_PAGE, ±DROPDOWN_ENDS), stopping at the ends.
void move_dropdown(int distance);
// Keeps the highlight inside the window of dropdown_visible entries and the window inside
// the list of count entries.
void clamp_dropdown_window(int count);
// The first entry a window of visible entries (1..count) shows, changing nothing: when the
// window's size differs from dropdown_visible, moved as clamp_dropdown_window moves it, and
// always kept inside the list.
int dropdown_first_for(int visible, int count);
// Closes the list and stores the highlighted value when it differs from the current one.
void commit_dropdown();
