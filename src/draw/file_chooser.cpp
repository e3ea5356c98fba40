// The in-window file chooser: its title with the filter, the folder, the places line and the
// entries, drawn over the list area in the list's own look.
#include "draw/file_chooser.h"

#include "draw/frame_layout.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/text_layout.h"
#include "screen/file_chooser.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"

#include <SDL.h>

#include <string>

namespace {

constexpr float FILTER_SWITCH_PADDING = 24;  // added to the switch's label
constexpr float PLACE_PADDING = 20;          // added to a place's label
constexpr float PLACE_GAP = 8;
constexpr float BOX_INSET = 5;           // a place's box inside its band
constexpr float FOLDER_MARK_WIDTH = 14;  // the folder mark before a folder's name
constexpr float FOLDER_MARK_HEIGHT = 10;
constexpr float ITEM_TEXT_X = LAYOUT_MARGIN + 22;

const char* const FILTER_SWITCH_LABEL = "All files";
// What the buttons and keys do here, pad first.
const char* const HINT_CARTRIDGE =
    "A / Return: open or choose    B / Esc: close    Y / Backspace: folder above    X / Tab: all files";
const char* const HINT_HIGH_SCORES = "A / Return: open or choose    B / Esc: close    Y / Backspace: folder above";

// The text whole when it fits into width, else its head and its tail around "...": a folder
// keeps the root it hangs from and the part that names it.
void draw_elided_middle(const FontAtlas& atlas, float x, float y, float width, const std::string& text, uint32_t color)
{
    if (text_width(atlas, text.c_str()) <= width) {
        draw_text(atlas, x, y, text.c_str(), color);
        return;
    }
    const std::string head = cut_at_end(atlas, width / 2, text);  // ends in "..."
    const float head_width = text_width(atlas, head.c_str());
    const float dots = text_width(atlas, "...");
    const char* tail = elided_tail(atlas, text.c_str(), width - head_width + dots);
    draw_text(atlas, x, y, (head + tail).c_str(), color);
}

// A small folder shape: a tab on a box.
void draw_folder_mark(float x, float y, uint32_t color)
{
    const float s = ui_scale;
    fill_rect(x, y, FOLDER_MARK_WIDTH * 0.45f * s, 2 * s, color);
    fill_rect(x, y + 2 * s, FOLDER_MARK_WIDTH * s, (FOLDER_MARK_HEIGHT - 2) * s, color);
}

float draw_title_band(const FileChooser& c, float top, float W)
{
    const float s = ui_scale;
    const float h = CHOOSER_TITLE_HEIGHT * s;
    const std::string title = chooser_title(c);
    draw_text(font_bold, LAYOUT_MARGIN * s, top + (h - font_bold.line_height) / 2, title.c_str(), COLOR_ACCENT);
    // The switch to "All files" and back, where there is another filter.
    if (c.code == SET_ROM) {
        const float w = text_width(font_body, FILTER_SWITCH_LABEL) + FILTER_SWITCH_PADDING * s;
        const float x = W - LAYOUT_MARGIN * s - w;
        const float y = top + BOX_INSET * s;
        const float bh = h - 2 * BOX_INSET * s;
        if (c.all_files) fill_rect(x, y, w, bh, COLOR_HIGHLIGHT);
        outline_rect(x, y, w, bh, s, c.all_files ? COLOR_ACCENT : COLOR_LINE);
        draw_text(font_body, x + FILTER_SWITCH_PADDING * s / 2, y + (bh - font_body.line_height) / 2,
                  FILTER_SWITCH_LABEL, c.all_files ? COLOR_BRIGHT : COLOR_TEXT);
        add_hit_region(x, y, w, bh, HIT_CHOOSER_FILTER, -1, 0);
    }
    return top + h;
}

float draw_places_band(const FileChooser& c, float top, float W)
{
    const float s = ui_scale;
    const float h = CHOOSER_PLACES_HEIGHT * s;
    float x = LAYOUT_MARGIN * s;
    const float y = top + BOX_INSET * s;
    const float bh = h - 2 * BOX_INSET * s;
    for (int i = 0; i < int(c.places.size()); i++) {
        const std::string& label = c.places[size_t(i)].label;
        const float w = text_width(font_small, label.c_str()) + PLACE_PADDING * s;
        if (x + w > W - LAYOUT_MARGIN * s) break;  // what does not fit on the line is left out
        const bool focused = c.on_places && i == c.place;
        if (focused) fill_rect(x, y, w, bh, COLOR_SELECTED);
        outline_rect(x, y, w, bh, focused ? 2 * s : s, focused ? COLOR_ACCENT : COLOR_LINE);
        draw_text(font_small, x + PLACE_PADDING * s / 2, y + (bh - font_small.line_height) / 2, label.c_str(),
                  focused ? COLOR_BRIGHT : COLOR_TEXT);
        add_hit_region(x, y, w, bh, HIT_CHOOSER_PLACE, -1, i);
        x += w + PLACE_GAP * s;
    }
    return top + h;
}

void draw_items(const FileChooser& c, float top, float bottom, float W)
{
    const float s = ui_scale;
    const float h = CHOOSER_ITEM_HEIGHT * s;
    const int first = chooser_first_shown();
    const int visible = chooser_visible_items();
    const int count = int(c.items.size());
    for (int i = first; i < count && i < first + visible; i++) {
        const float y = top + float(i - first) * h;
        const ChooserItem& item = c.items[size_t(i)];
        const bool selected = !c.on_places && i == c.selected;
        if (selected) {
            fill_rect(0, y, W, h, COLOR_SELECTED);
            fill_rect(0, y, SELECTION_BAR_WIDTH * s, h, COLOR_ACCENT);
        } else if (i == c.hover) {
            fill_rect(0, y, W, h, COLOR_HOVER);
        }
        const bool folder = item.kind == ITEM_FOLDER || item.kind == ITEM_PARENT;
        const bool unusable = item.kind == ITEM_FILE && c.listing[size_t(item.entry)].no_ansi_form;
        uint32_t color = selected ? COLOR_BRIGHT : COLOR_TEXT;
        if (item.kind == ITEM_SAVE_HERE) color = COLOR_ACCENT;
        if (unusable) color = COLOR_DIM;
        if (folder)
            draw_folder_mark(LAYOUT_MARGIN * s, y + (h - FOLDER_MARK_HEIGHT * s) / 2,
                             selected ? COLOR_ACCENT : COLOR_DIM);
        const float tx = ITEM_TEXT_X * s;
        draw_elided_middle(font_body, tx, y + (h - font_body.line_height) / 2, W - tx - LAYOUT_MARGIN * s,
                           chooser_item_label(c, item), color);
        add_hit_region(0, y, W, h, HIT_CHOOSER_ITEM, -1, i);
    }
    // Where the items continue: a thumb as the list has.
    if (count > visible) {
        const float L = bottom - top;
        fill_rect(W - SCROLL_THUMB_INSET * s, top + L * float(first) / float(count), SCROLL_THUMB_WIDTH * s,
                  L * float(visible) / float(count), COLOR_LINE);
    }
}

}  // namespace

void draw_file_chooser()
{
    const FileChooser& c = state.chooser;
    if (!c.open) return;
    const float s = ui_scale;
    const float W = float(frame_width);
    const float top = chooser_top();
    const float bottom = chooser_bottom();
    const SDL_Rect clip = {0, int(top), frame_width, int(bottom - top)};
    SDL_RenderSetClipRect(renderer, &clip);
    fill_rect(0, top, W, bottom - top, COLOR_BLACK);
    // Newest wins: the whole area first, so a click between its parts keeps it open.
    add_hit_region(0, top, W, bottom - top, HIT_CHOOSER, -1, 0);

    float y = draw_title_band(c, top, W);
    draw_elided_middle(font_small, LAYOUT_MARGIN * s, y + (CHOOSER_FOLDER_HEIGHT * s - font_small.line_height) / 2,
                       W - 2 * LAYOUT_MARGIN * s, c.folder, COLOR_DIM);
    y += CHOOSER_FOLDER_HEIGHT * s;
    y = draw_places_band(c, y, W);
    fill_rect(LAYOUT_MARGIN * s, y - s, W - 2 * LAYOUT_MARGIN * s, s, COLOR_LINE);
    const float hint_top = bottom - CHOOSER_HINT_HEIGHT * s;
    draw_items(c, y, hint_top, W);
    fill_rect(0, hint_top, W, s, COLOR_LINE);
    const std::string hint =
        cut_at_end(font_small, W - 2 * LAYOUT_MARGIN * s, c.code == SET_ROM ? HINT_CARTRIDGE : HINT_HIGH_SCORES);
    draw_text(font_small, LAYOUT_MARGIN * s, hint_top + (CHOOSER_HINT_HEIGHT * s - font_small.line_height) / 2,
              hint.c_str(), COLOR_DIM);
    SDL_RenderSetClipRect(renderer, nullptr);
}
