// The whole frame, drawn top to bottom from settings, the rows and LauncherState.
#include "draw/frame.h"

#include "config/rom_path.h"
#include "draw/bindings.h"
#include "draw/file_chooser.h"
#include "draw/frame_layout.h"
#include "draw/logo.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/row_widgets.h"
#include "draw/status_line.h"
#include "draw/text_layout.h"
#include "screen/binding_conflict.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/path_setting.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/selection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The heading text, drawn in font_title only when draw_logo returns false.
const char* const HEADING_TEXT = "QUELLMIRE";

}  // namespace

// Top of the title text's line box in design pixels, multiplied by ui_scale when drawn like every
// other layout constant here.
constexpr float HEADING_Y = 18;
constexpr float HEADING_RULE_OFFSET = 4;  // the heading row's rule, above its bottom
constexpr float HEADING_TEXT_OFFSET = 8;  // the heading label's line box ends this far above
// The description area holds at most this many lines, shared between a warning message and the
// row's description, with the description getting whatever the message leaves.
constexpr int DESCRIPTION_LINES = 3;
constexpr int MESSAGE_LINES = 2;
constexpr int TOOLTIP_LINES = 2;

namespace {

// The logo takes precedence; font_title is built only when the logo fails, and if that build also
// fails the heading area stays empty.
void draw_heading()
{
    const float s = ui_scale;
    if (draw_logo()) return;
    if (build_title_font()) draw_text(font_title, LAYOUT_MARGIN * s, HEADING_Y * s, HEADING_TEXT, COLOR_ACCENT);
}

// Each tab is as wide as its name in bold plus padding, so a tab keeps its width when it becomes
// current, and the regular-weight name is centred in that same box. For example, bold width 60,
// body width 56 and padding 24 at scale 1 give tab_w 84 and a body title at tab_x + 14.
void draw_tab_strip()
{
    const float s = ui_scale;
    float tab_x = TAB_STRIP_X * s;
    const float band = TAB_STRIP_TOP * s;
    for (int t = 0; t < TAB_COUNT; t++) {
        const bool current = t == state.current_tab;
        const float bold_width = text_width(font_bold, tab_names[t]);
        const float tab_w = TAB_PADDING * s + bold_width;
        const FontAtlas& atlas = current ? font_bold : font_body;
        const float title_w = current ? bold_width : text_width(atlas, tab_names[t]);
        const float title_x = tab_x + (tab_w - title_w) / 2;
        // Centred vertically in the strip: band + (strip height − line height) / 2.
        draw_text(atlas, title_x, band + (TAB_STRIP_HEIGHT * s - atlas.line_height) / 2, tab_names[t],
                  current ? COLOR_BRIGHT : COLOR_DIM);
        if (current) fill_rect(title_x, TAB_UNDERLINE_TOP * s, bold_width, TAB_UNDERLINE_HEIGHT * s, COLOR_ACCENT);
        // The hit region covers the whole tab box, padding included, not just its text.
        add_hit_region(tab_x, band, tab_w, TAB_STRIP_HEIGHT * s, HIT_TAB, -1, t);
        tab_x += tab_w;
    }
    fill_rect(0, TAB_SEPARATOR_TOP * s, float(frame_width), TAB_SEPARATOR_HEIGHT * s, COLOR_LINE);
}

// Heading rows return after their label and rule, before any highlight or hit region, so they
// cannot be hovered, selected by click or given a widget. The selection highlight is suppressed
// while focus is in the footer.
void draw_row(int i, const Row& row, float y, float h, DrawnFrame& drawn)
{
    const float s = ui_scale;
    const float W = float(frame_width);
    if (row.kind == ROW_HEADING) {
        draw_text(font_bold, LAYOUT_MARGIN * s, y + h - font_bold.line_height - HEADING_TEXT_OFFSET * s, row.label,
                  COLOR_ACCENT);
        fill_rect(LAYOUT_MARGIN * s, y + h - HEADING_RULE_OFFSET * s, W - 2 * LAYOUT_MARGIN * s, s, COLOR_LINE);
        return;
    }
    const bool selected = !state.footer_focus && i == state.selected_row;
    if (selected) {
        fill_rect(0, y, W, h, COLOR_SELECTED);
        fill_rect(0, y, SELECTION_BAR_WIDTH * s, h, COLOR_ACCENT);
    } else if (i == state.hover_row) {
        fill_rect(0, y, W, h, COLOR_HOVER);
    }
    add_hit_region(0, y, W, h, HIT_ROW, i, 0);
    draw_text(font_body, LAYOUT_MARGIN * s, y + (h - font_body.line_height) / 2, row.label,
              selected ? COLOR_BRIGHT : COLOR_TEXT);

    // Widgets are inset by WIDGET_INSET at top and bottom. Path fields and bindings span to
    // VALUE_COLUMN_MARGIN from the right edge, while value boxes and sliders are capped at
    // VALUE_BOX_MAX_WIDTH.
    const float wx = VALUE_COLUMN_X * s;
    const float wy = y + WIDGET_INSET * s;
    const float wh = h - 2 * WIDGET_INSET * s;
    const float wide = W - VALUE_COLUMN_MARGIN * s;
    const float narrow = std::min(wide, VALUE_BOX_MAX_WIDTH * s);
    // The open list hangs from its row's value box.
    const bool boxed = row.kind == ROW_CHOICE || (row.kind == ROW_NUMBER && !row.slider);
    // The box's rect is recorded so draw_frame can draw the open list last, over everything else.
    if (boxed && i == state.dropdown_row) drawn.dropdown_rect = {wx, wy, narrow, wh};
    switch (row.kind) {
    case ROW_CHOICE: draw_value_box(i, row, wx, wy, narrow, wh, selected); break;
    case ROW_NUMBER:
        if (row.slider)
            draw_slider(i, row, wx, wy, narrow, wh, selected);
        else
            draw_value_box(i, row, wx, wy, narrow, wh, selected);
        break;
    case ROW_PATH: draw_path_field(i, row, wx, wy, wide, wh, selected); break;
    case ROW_KEY_BINDING:
    case ROW_PAD_BINDING: {
        const int seconds = draw_bindings(i, row, wx, wy, wide, wh, selected);
        // A negative result means no capture countdown is showing, so the field keeps its earlier
        // value.
        if (seconds >= 0) drawn.capture_seconds_shown = seconds;
        break;
    }
    // Heading rows returned above.
    case ROW_HEADING: break;
    }
}

// Rows are clipped to the list band and placed at row_top minus the scroll offset.
void draw_row_list(DrawnFrame& drawn)
{
    const float top = list_top();
    const float bottom = top + list_height();
    const SDL_Rect clip = {0, int(top), frame_width, int(list_height())};
    SDL_RenderSetClipRect(renderer, &clip);
    const TabRows& tab = tab_rows[state.current_tab];
    for (int i = 0; i < tab.count; i++) {
        const Row& row = tab.rows[i];
        const float y = top + row_top[i] - drawn.scroll;
        const float h = row_height(row);
        // Rows wholly outside the band are skipped; the clip trims the ones partly inside.
        if (y + h < top || y > bottom) continue;
        draw_row(i, row, y, h, drawn);
    }
    // Resets the clip so the scrollbar and later parts of the frame are not clipped.
    SDL_RenderSetClipRect(renderer, nullptr);

    // The entry after the last row holds the total content height.
    const float content = row_top[tab.count];
    const float L = list_height();
    if (content > L) {
        // The thumb is as long as the visible share of the content. With L 400 and content 1000,
        // the thumb is 160 and scroll 0..600 moves its top 0..240, so scroll 300 puts it 120 below
        // top.
        const float thumb = L * L / content;
        fill_rect(float(frame_width) - SCROLL_THUMB_INSET * ui_scale, top + (L - thumb) * drawn.scroll / (content - L),
                  SCROLL_THUMB_WIDTH * ui_scale, thumb, COLOR_LINE);
    }
}

// With footer focus, the focused button's tooltip is shown; otherwise a warning for the selected
// row, if any, plus its description.
void draw_description()
{
    const float s = ui_scale;
    const float x = LAYOUT_MARGIN * s;
    const float y = float(frame_height) - DESCRIPTION_TOP_MARGIN * s;
    const float w = float(frame_width) - 2 * LAYOUT_MARGIN * s;
    if (state.footer_focus) {
        if (state.footer_button >= 0 && state.footer_button < FOOTER_BUTTON_COUNT)
            draw_wrapped(font_small, x, y, w, footer_descriptions[state.footer_button], COLOR_DIM, TOOLTIP_LINES,
                         false);
        return;
    }
    const Row* row = row_at(state.selected_row);
    if (!row) return;
    char message[STATUS_MESSAGE_SIZE] = "";
    // The missing-ROM warning appears only when show_rom_missing is set and the path fails to
    // resolve; it names the resolved path.
    if (row->kind == ROW_PATH && row->code == SET_ROM && state.show_rom_missing) {
        std::string resolved;
        if (!resolve_rom_path(resolved)) std::snprintf(message, sizeof message, "Not found: %s", resolved.c_str());
    } else if (row->kind == ROW_KEY_BINDING || row->kind == ROW_PAD_BINDING) {
        // Cleared so that no warning shows when there is no conflict.
        if (!binding_conflict(state.selected_row, message, sizeof message)) message[0] = '\0';
    }
    // The first call, with true as its last argument, gives the message's line count a. The
    // description gets DESCRIPTION_LINES − a lines, and the message goes below the p lines it
    // used: a 1-line message leaves 2, and p = 2 puts the message two line heights down.
    const int a = message[0] ? draw_wrapped(font_small, x, y, w, message, COLOR_WARNING, MESSAGE_LINES, true) : 0;
    const char* description = row->description ? row->description : "";
    const int p = draw_wrapped(font_small, x, y, w, description, COLOR_DIM, DESCRIPTION_LINES - a, false);
    if (message[0])
        draw_wrapped(font_small, x, y + float(p) * font_small.line_height, w, message, COLOR_WARNING, MESSAGE_LINES,
                     false);
}

// Defaults sits at the left margin with Save after it, Play at the right margin with Quit before
// it, each as wide as its bold label plus padding. The status message uses the gap between Save
// and Quit.
void draw_footer()
{
    const float s = ui_scale;
    const float y = float(frame_height) - FOOTER_BUTTON_TOP_MARGIN * s;
    const float h = FOOTER_BUTTON_HEIGHT * s;
    float bx[FOOTER_BUTTON_COUNT], bw[FOOTER_BUTTON_COUNT];
    for (int b = 0; b < FOOTER_BUTTON_COUNT; b++)
        bw[b] = FOOTER_BUTTON_PADDING * s + text_width(font_bold, footer_labels[b]);
    bx[FOOTER_DEFAULTS] = LAYOUT_MARGIN * s;
    bx[FOOTER_SAVE] = bx[FOOTER_DEFAULTS] + bw[FOOTER_DEFAULTS] + FOOTER_BUTTON_GAP * s;
    bx[FOOTER_PLAY] = float(frame_width) - LAYOUT_MARGIN * s - bw[FOOTER_PLAY];
    bx[FOOTER_QUIT] = bx[FOOTER_PLAY] - FOOTER_BUTTON_GAP * s - bw[FOOTER_QUIT];

    for (int b = 0; b < FOOTER_BUTTON_COUNT; b++) {
        const bool focused = state.footer_focus && state.footer_button == b;
        const bool play = b == FOOTER_PLAY;
        // Play is filled with the accent colour and takes a black label. The focused button gets a
        // 2·s bright ring, every other button a 1·s one.
        if (play) fill_rect(bx[b], y, bw[b], h, COLOR_ACCENT);
        if (focused)
            outline_rect(bx[b], y, bw[b], h, 2 * s, COLOR_BRIGHT);
        else
            outline_rect(bx[b], y, bw[b], h, s, play ? COLOR_ACCENT : COLOR_LINE);
        const uint32_t color = play ? COLOR_BLACK : focused ? COLOR_BRIGHT : COLOR_TEXT;
        draw_text(font_bold, bx[b] + (bw[b] - text_width(font_bold, footer_labels[b])) / 2,
                  y + (h - font_bold.line_height) / 2, footer_labels[b], color);
        add_hit_region(bx[b], y, bw[b], h, HIT_FOOTER_BUTTON, -1, b);
    }

    const float status_x = bx[FOOTER_SAVE] + bw[FOOTER_SAVE] + STATUS_GAP * s;
    // The room runs from Save's right edge to Quit's left edge, less STATUS_GAP on each side.
    // Below STATUS_MIN_WIDTH the message is not shown at all.
    const float room = bx[FOOTER_QUIT] - STATUS_GAP * s - status_x;
    if (room > STATUS_MIN_WIDTH * s && state.status_message[0]) {
        // One line or two, centred in the band; the message's beginning always shows.
        const std::vector<std::string> lines = status_lines(font_small, room, state.status_message);
        // Two lines are centred as a block: top = y + (h − 2·line height) / 2.
        float top = y + (h - font_small.line_height * float(lines.size())) / 2;
        // The dialog's hint says what to do, as a description does; everything else warns.
        const bool hint = std::strcmp(state.status_message, DIALOG_HINT) == 0;
        for (const std::string& line : lines) {
            draw_text(font_small, status_x, top, line.c_str(), hint ? COLOR_DIM : COLOR_WARNING);
            top += font_small.line_height;
        }
    }
}

}  // namespace

// The output size is read first so that layout_rows and the scroll clamp use this frame's size.
// Hit regions are cleared before any part adds its own.
DrawnFrame draw_frame()
{
    DrawnFrame drawn = unchanged_frame();
    SDL_GetRendererOutputSize(renderer, &frame_width, &frame_height);
    layout_rows();
    drawn.scroll = clamped_scroll(state.scroll);
    clear_hit_regions();

    // The clip is reset before clearing, since a clip left in place would limit the clear.
    SDL_SetRenderDrawColor(renderer, color_red(COLOR_BLACK), color_green(COLOR_BLACK), color_blue(COLOR_BLACK),
                           color_alpha(COLOR_BLACK));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);

    draw_heading();
    draw_tab_strip();
    draw_row_list(drawn);
    // The rule separating the list from the description and footer area.
    fill_rect(0, float(frame_height) - LIST_BOTTOM_SPACE * ui_scale, float(frame_width), ui_scale, COLOR_LINE);
    draw_description();
    draw_footer();
    draw_file_chooser();
    // Drawn after the file chooser and everything else, so the open list covers them.
    if (state.dropdown_row >= 0) drawn.dropdown = draw_dropdown_list(drawn.dropdown_rect);
    return drawn;
}
