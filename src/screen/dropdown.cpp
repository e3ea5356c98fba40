// The drop-down list's state: opening, the highlight, its window of entries, committing.
#include "screen/dropdown.h"

#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "screen/value_list.h"

#include <algorithm>

namespace {

// The first entry of a window of v entries that holds the highlight and lies inside the list.
int window_first(int first, int v, int count)
{
    // The window is first pulled to the highlight and only then pushed inside the list. For
    // example, highlight 12, v 10, count 15 and first 0 gives first 3. The final clamp to 0 wins
    // when the list is shorter than the window: with count 4, first becomes -6 and then 0.
    if (state.dropdown_highlight < first) first = state.dropdown_highlight;
    if (state.dropdown_highlight >= first + v) first = state.dropdown_highlight - v + 1;
    if (first > count - v) first = count - v;
    if (first < 0) first = 0;
    return first;
}

}  // namespace

void open_dropdown(int row)
{
    // A pending text edit is committed before the list replaces it.
    if (state.editing) commit_text_edit();
    const Row* r = row_at(row);
    if (!r) return;
    const ValueList list = value_list(*r);
    // A row with no values returns before the selection, focus or scroll change.
    if (list.count == 0) return;
    state.selected_row = row;
    state.footer_focus = false;
    ensure_row_visible(row);
    state.dropdown_row = row;
    state.dropdown_visible = DROPDOWN_VISIBLE;
    const int i = value_index(list, setting_value(settings, r->code));
    // The current value sits about in the middle of the window.
    state.dropdown_highlight = i >= 0 ? i : 0;
    // With highlight 7 the window starts at 7 - 5 = 2 and shows entries 2 to 11; a value not in
    // the list is highlighted at 0.
    state.dropdown_first = window_first(state.dropdown_highlight - DROPDOWN_VISIBLE / 2, DROPDOWN_VISIBLE, list.count);
}

void move_dropdown(int distance)
{
    const Row* r = row_at(state.dropdown_row);
    if (!r) return;
    const int n = value_list(*r).count;
    if (n == 0) return;
    int h = state.dropdown_highlight + distance;
    // Clamping at both ends lets ±DROPDOWN_ENDS land exactly on the first or last entry.
    if (h < 0) h = 0;
    if (h >= n) h = n - 1;
    state.dropdown_highlight = h;
    clamp_dropdown_window(n);
}

void clamp_dropdown_window(int count)
{
    state.dropdown_first = window_first(state.dropdown_first, state.dropdown_visible, count);
}

int dropdown_first_for(int visible, int count)
{
    int first = state.dropdown_first;
    if (visible != state.dropdown_visible) first = window_first(first, visible, count);
    // Writes no state. std::clamp needs count - visible to be at least 0, so visible must not
    // exceed count.
    return std::clamp(first, 0, count - visible);
}

void commit_dropdown()
{
    const Row* r = row_at(state.dropdown_row);
    close_dropdown();
    if (!r) return;
    const ValueList list = value_list(*r);
    const int h = state.dropdown_highlight;
    if (h < 0 || h >= list.count) return;
    // Writes only when the value differs, so committing the current value leaves settings
    // untouched.
    if (list.values[h] != setting_value(settings, r->code)) set_setting_value(settings, r->code, list.values[h]);
}
