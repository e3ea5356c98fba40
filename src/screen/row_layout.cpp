// Row tops and heights of the current tab, and the list area's place.
#include "screen/row_layout.h"

#include "screen/launcher_state.h"
#include "screen/scale.h"

float row_top[MAX_ROWS_PER_TAB + 1];

float row_height(const Row& row) { return (row.kind == ROW_HEADING ? HEADING_ROW_HEIGHT : ROW_HEIGHT) * ui_scale; }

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

bool clip_to_list(float& y, float& h)
{
    const float top = list_top();
    const float bottom = top + list_height();
    if (y < top) {
        h -= top - y;
        y = top;
    }
    if (y + h > bottom) h = bottom - y;
    return h > 0;
}

int row_at_point(int px, int py)
{
    if (px < 0 || px >= frame_width) return -1;
    layout_rows();
    const TabRows& t = tab_rows[state.current_tab];
    // Newest first, as the click test goes: where two rows share a pixel row, the later one.
    for (int i = t.count - 1; i >= 0; i--) {
        if (t.rows[i].kind == ROW_HEADING) continue;
        float y = list_top() + row_top[i] - state.scroll;
        float h = row_height(t.rows[i]);
        if (!clip_to_list(y, h)) continue;
        const int top = int(y);
        if (py >= top && py < top + int(h)) return i;
    }
    return -1;
}
