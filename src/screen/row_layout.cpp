// Row tops and heights of the current tab, and the list area's place.
#include "screen/row_layout.h"

#include "screen/scale.h"
#include "screen/launcher_state.h"

float row_top[MAX_ROWS_PER_TAB + 1];

float row_height(const Row& row)
{
    return (row.kind == ROW_HEADING ? HEADING_ROW_HEIGHT : ROW_HEIGHT) * ui_scale;
}

float list_top() { return LIST_TOP * ui_scale; }

float list_height() { return static_cast<float>(frame_height) - (LIST_TOP + LIST_BOTTOM_SPACE) * ui_scale; }

void layout_rows()
{
    const TabRows& t = tab_rows[state.current_tab];
    float top = LIST_MARGIN * ui_scale;
    for (int i = 0; i < t.count; i++) {
        row_top[i] = top;
        top += row_height(t.rows[i]);
    }
    row_top[t.count] = top + LIST_MARGIN * ui_scale;
}

float max_scroll() { return row_top[tab_rows[state.current_tab].count] - list_height(); }
