// The value box of a choice or number row with its arrow, and the shown text of a value.
#include "draw/number_format.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/row_widgets.h"
#include "draw/text_layout.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"

#include <cstdio>
#include <cstring>

// A number row's text comes from format_number_value; a choice row's text is the name of the
// choice with that value.
void row_value_text(const Row& row, int value, char* out, size_t size)
{
    // With no room even for the terminating byte, out is left untouched.
    if (size == 0) return;
    if (row.kind != ROW_CHOICE) {
        format_number_value(row, value, out, size);
        return;
    }
    // Empty when no choice has the value; with several matches, each one overwrites the last, so
    // the last name stays.
    out[0] = '\0';
    for (int i = 0; i < row.choice_count; i++)
        if (row.choices[i].value == value) std::snprintf(out, size, "%s", row.choices[i].name);
}

namespace {

// The plain two-way switch shows its state in colour as well as in words.
bool is_off_on(const Row& row)
{
    return row.kind == ROW_CHOICE && row.choice_count == 2 && row.choices[0].value == 0 && row.choices[1].value == 1 &&
           std::strcmp(row.choices[0].name, "Off") == 0 && std::strcmp(row.choices[1].name, "On") == 0;
}

}  // namespace

void draw_value_box(int r, const Row& row, float x, float y, float w, float h, bool selected)
{
    const float s = ui_scale;
    const int v = setting_value(settings, row.code);
    char text[VALUE_TEXT_SIZE];
    row_value_text(row, v, text, sizeof text);
    const bool open = r == state.dropdown_row;

    fill_rect(x, y, w, h, open ? COLOR_OPEN : COLOR_BLACK);
    outline_rect(x, y, w, h, s, open ? COLOR_ACCENT : selected ? COLOR_DIM : COLOR_LINE);

    uint32_t color = COLOR_BRIGHT;
    if (is_off_on(row)) color = v != 0 ? COLOR_ACCENT : COLOR_DIM;
    // Centred on the box's height, and cut with "..." short of the width reserved for the arrow.
    draw_text_elided(font_body, x + VALUE_TEXT_INSET * s, y + (h - font_body.line_height) / 2,
                     w - VALUE_TEXT_RESERVE * s, text, color);

    const float cx = x + w - VALUE_ARROW_INSET * s;
    const float cy = y + h / 2;
    // The tip is at cy + d and the base at cy - d, so the arrow points down, and points up while
    // the list is open.
    const float d = (open ? -VALUE_ARROW_HALF_HEIGHT : VALUE_ARROW_HALF_HEIGHT) * s;
    const float half = VALUE_ARROW_HALF_WIDTH * s;
    fill_triangle(cx, cy + d, cx - half, cy - d, cx + half, cy - d, selected || open ? COLOR_ACCENT : COLOR_DIM);

    // The region carries r, so a left click here selects the row and opens its list.
    add_hit_region(x, y, w, h, HIT_DROPDOWN, r, 0);
}
