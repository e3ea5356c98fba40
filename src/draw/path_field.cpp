// A path row's text field with its caret, missing-file mark and "Browse" button.
#include "config/rom_path.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/row_widgets.h"
#include "draw/text_layout.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"

#include <cstring>

namespace {

// The placeholder names the file the game uses when the setting is left empty.
const char* const HIGH_SCORES_PLACEHOLDER = "quel.hiscore";

// This is the row list's band across the whole frame. The field's text is clipped to it, so a row
// that is partly scrolled out keeps its text inside the band.
SDL_Rect list_clip() { return {0, int(list_top()), frame_width, int(list_height())}; }

}  // namespace

void draw_path_field(int r, const Row& row, float x, float y, float w, float h, bool selected)
{
    const float s = ui_scale;
    // The field is the widget width less the Browse button and its gap. For example, at scale 1
    // with w 460 the field is 460 - 104 = 356.
    const float field = w - (BROWSE_WIDTH + BROWSE_GAP) * s;
    const bool editing = state.editing && state.edit_row == r;
    // While this row is being edited, the field shows the edit buffer. Otherwise it shows the
    // saved path setting.
    const char* text = editing ? state.edit_text : path_setting(settings, row.code).c_str();
    bool missing = false;
    // Only the ROM row checks whether its path resolves, and only when it is not being edited and
    // state.show_rom_missing is set. A failure paints the outline and text in the warning colour.
    if (row.code == SET_ROM && !editing && state.show_rom_missing) {
        std::string resolved;
        missing = !resolve_rom_path(resolved);
    }

    fill_rect(x, y, field, h, COLOR_HOVER);
    // The outline colour is picked in this order: editing first, then missing, then selected.
    outline_rect(x, y, field, h, s,
                 editing    ? COLOR_ACCENT
                 : missing  ? COLOR_WARNING
                 : selected ? COLOR_DIM
                            : COLOR_LINE);

    // The clip is the caller's render state: what was set before is set again afterwards.
    const bool was_clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_Rect saved_clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &saved_clip);
    const SDL_Rect field_rect = {int(x), int(y), int(field), int(h)};
    const SDL_Rect list = list_clip();
    SDL_Rect clip;
    // When the field lies wholly outside the list band, the clip becomes an empty rectangle and
    // none of the text is drawn.
    if (!SDL_IntersectRect(&field_rect, &list, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer, &clip);

    float tx = x + PATH_TEXT_INSET * s;
    const float top = y + (h - font_body.line_height) / 2;
    const float room = field - 2 * PATH_TEXT_INSET * s;
    if (editing) {
        const float c = caret_x(font_body, state.edit_text, state.edit_cursor);
        // The text slides left so that the caret stays inside the field.
        if (c > room) tx -= c - room;
        draw_text(font_body, tx, top, state.edit_text, COLOR_BRIGHT);
        fill_rect(tx + c, top + 2 * s, CARET_WIDTH * s, font_body.line_height - 4 * s, COLOR_ACCENT);
    } else if (text[0] != '\0') {
        draw_text_elided(font_body, tx, top, room, text, missing ? COLOR_WARNING : COLOR_BRIGHT);
    } else if (row.code != SET_ROM) {
        draw_text(font_body, tx, top, HIGH_SCORES_PLACEHOLDER, COLOR_DIM);
    }

    SDL_RenderSetClipRect(renderer, was_clipped ? &saved_clip : nullptr);
    // The hit region covers the whole field, even the part that was clipped out of the list band.
    add_hit_region(x, y, field, h, HIT_PATH_FIELD, r, 0);

    const float bx = x + field + BROWSE_GAP * s;
    const float bw = BROWSE_WIDTH * s;
    outline_rect(bx, y, bw, h, s, selected ? COLOR_DIM : COLOR_LINE);
    draw_text(font_body, bx + (bw - text_width(font_body, "Browse")) / 2, top, "Browse", COLOR_BRIGHT);
    add_hit_region(bx, y, bw, h, HIT_BROWSE, r, 0);
}
