// The open drop-down list drawn over the frame, with its entries' hit regions.
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/row_widgets.h"
#include "draw/text_layout.h"
#include "screen/dropdown.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/value_list.h"

#include <algorithm>

DropdownShown draw_dropdown_list(const FloatRect& box)
{
    const Row* row = row_at(state.dropdown_row);
    const ValueList values = row ? value_list(*row) : ValueList{};
    // When there is no row or no values, nothing is drawn. The visible count and first entry from
    // the state are passed back unchanged, and the first field is true.
    if (!row || values.count == 0) return DropdownShown{true, state.dropdown_visible, state.dropdown_first};
    const float s = ui_scale;
    const float H = float(frame_height);
    const float entry = DROPDOWN_ENTRY_HEIGHT * s;
    const float padding = DROPDOWN_PADDING * s;
    const float margin = DROPDOWN_SCREEN_MARGIN * s;
    const int d = values.count;
    // At most DROPDOWN_VISIBLE entries are shown at once, and fewer when the list is shorter.
    int n = std::min(d, DROPDOWN_VISIBLE);

    const float below = H - margin - (box.y + box.h);
    const float above = box.y - margin;
    // The list opens upward only when it will not fit below and there is more room above. E.g. 8
    // entries of 30 plus padding 4 need 248; with 200 below and 400 above, it opens upward.
    const bool upward = float(n) * entry + 2 * padding > below && above > below;
    const int fit = int(((upward ? above : below) - margin) / entry);
    // When even the chosen side is too short, the list shrinks to what fits there, but it always
    // keeps at least one entry.
    if (fit < n) n = std::max(fit, 1);

    const int first = dropdown_first_for(n, d);

    const float x = box.x;
    const float w = box.w;
    const float height = float(n) * entry + 2 * padding;
    // The list overlaps the box by one scale unit, so their borders share a line.
    const float top = upward ? box.y - height + s : box.y + box.h - s;
    fill_rect(x, top, w, height, COLOR_OPEN);
    outline_rect(x, top, w, height, s, COLOR_ACCENT);

    const int current = setting_value(settings, row->code);
    for (int i = 0; i < n; i++) {
        const int e = first + i;
        const float ey = top + padding + float(i) * entry;
        const bool highlighted = e == state.dropdown_highlight;
        if (highlighted) {
            fill_rect(x + s, ey, w - 2 * s, entry, COLOR_HIGHLIGHT);
            fill_rect(x + s, ey, 4 * s, entry, COLOR_ACCENT);
        }
        char text[VALUE_TEXT_SIZE];
        row_value_text(*row, values.values[e], text, sizeof text);
        // The value now set is drawn in the accent colour, even when it is highlighted.
        const uint32_t color = values.values[e] == current ? COLOR_ACCENT : highlighted ? COLOR_BRIGHT : COLOR_TEXT;
        draw_text_elided(font_body, x + VALUE_TEXT_INSET * s, ey + (entry - font_body.line_height) / 2,
                         w - DROPDOWN_TEXT_RESERVE * s, text, color);
        // The region carries e, the index in the whole list, not the row on screen.
        add_hit_region(x, ey, w, entry, HIT_DROPDOWN_ITEM, state.dropdown_row, e);
    }

    // A thumb is drawn only when entries are hidden. E.g. with d=20, n=8 and first=6, it starts
    // 30% down the inner height and spans 40% of it.
    if (n < d) {
        const float inner = height - 2 * padding;
        fill_rect(x + w - DROPDOWN_THUMB_INSET * s, top + padding + float(first) * inner / float(d),
                  DROPDOWN_THUMB_WIDTH * s, float(n) * inner / float(d), COLOR_DIM);
    }
    return DropdownShown{false, n, first};
}
