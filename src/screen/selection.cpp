// Tabs, the selected row, the footer focus and scrolling.
#include "screen/selection.h"

#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/scale.h"
#include "screen/text_edit.h"

void switch_tab(int tab)
{
    if (state.editing) commit_text_edit();
    close_dropdown();
    end_capture();
    state.current_tab = Tab(((tab % TAB_COUNT) + TAB_COUNT) % TAB_COUNT);
    state.selected_row = first_selectable_row();
    state.scroll = 0;
    state.footer_focus = false;
}

void move_selection(int direction)
{
    const int count = tab_rows[state.current_tab].count;
    if (state.footer_focus) {
        if (direction >= 0) return;
        state.footer_focus = false;
        for (int i = count - 1; i >= 0; i--) {
            if (tab_rows[state.current_tab].rows[i].kind != ROW_HEADING) {
                state.selected_row = i;
                break;
            }
        }
        ensure_row_visible(state.selected_row);
        return;
    }
    // A zero step would look at the same row forever.
    if (direction == 0) return;
    for (int i = state.selected_row + direction; i >= 0 && i < count; i += direction) {
        if (tab_rows[state.current_tab].rows[i].kind != ROW_HEADING) {
            state.selected_row = i;
            ensure_row_visible(i);
            return;
        }
    }
    if (direction > 0)
        state.footer_focus = true;
    else
        state.scroll = 0;  // shows a heading above the first selectable row
}

void ensure_row_visible(int row)
{
    const Row* r = row_at(row);
    if (!r) return;
    layout_rows();
    const float pad = SCROLL_PADDING * ui_scale;
    float top = row_top[row];
    if (row >= 1 && tab_rows[state.current_tab].rows[row - 1].kind == ROW_HEADING) top = row_top[row - 1];
    if (state.scroll > top) state.scroll = top - pad;
    const float bottom = row_top[row] + row_height(*r);
    if (bottom > state.scroll + list_height()) state.scroll = bottom - list_height() + pad;
    clamp_scroll();
}

void reveal_selected_row()
{
    if (!state.footer_focus) ensure_row_visible(state.selected_row);
}

float clamped_scroll(float scroll)
{
    if (scroll > max_scroll()) scroll = max_scroll();
    if (scroll < 0) scroll = 0;
    return scroll;
}

void clamp_scroll()
{
    // The rows laid out last may be another tab's: presses and waiting events are handled
    // without a frame between them, and a tab switch does not lay its rows out.
    layout_rows();
    state.scroll = clamped_scroll(state.scroll);
}
