// The row widgets drawn alone: the drop-down list's placement, size and thumb, the path
// field's caret, clipping and placeholder, and the binding row's chips, "None", "+" square
// and capture prompt.
#include "test_draw_fixture.h"

#include "draw/bindings.h"
#include "draw/palette.h"
#include "draw/row_widgets.h"
#include "screen/value_list.h"

#include <cstring>
#include <string>

namespace {

// Rows of the Game tab.
constexpr int SKIP_INTRO_ROW = 1;
constexpr int LEVEL_ROW = 2;   // 57 values
constexpr int HITBOX_ROW = 3;  // a slider, no list

class WidgetTest : public DrawTest {
protected:
    void open_list(int row, float box_y)
    {
        state.current_tab = TAB_GAME;
        state.dropdown_row = row;
        state.dropdown_visible = 10;
        state.dropdown_highlight = 0;
        state.dropdown_first = 0;
        state.dropdown_rect = {278, box_y, 460, 32};
    }
    // The list drawn alone, hanging from the box open_list gave, and what it showed taken
    // into the state as after a whole frame.
    DropdownShown draw_list()
    {
        DrawnFrame drawn = unchanged_frame();
        drawn.dropdown = draw_dropdown_list(state.dropdown_rect);
        take_drawn_frame(drawn);
        return drawn.dropdown;
    }
    // Pixels of one colour in a column, from y0 down to y1.
    int count_in_column(float x, float y0, float y1, uint32_t color, float* first = nullptr) const
    {
        int n = 0;
        for (float y = y0; y < y1; y++)
            if (pixel(x, y) == color) {
                if (n++ == 0 && first) *first = y;
            }
        return n;
    }
};

TEST_F(WidgetTest, DropdownOpensUpwardOnlyWithMoreRoomAbove)
{
    struct Case {
        int height;
        float box_y;
        bool upward;
        int shown;
    };
    const Case cases[] = {
        {691, 100, false, 10},                                              // all ten fit below
        {691, 500, true, 10},  {691, 330, true, 9},                         // 322 above, 321 below: neither holds ten
        {691, 329, false, 9},                                               // 321 above, 322 below
        {300, 150, true, 3},   {300, 110, false, 4}, {300, 134, false, 3},  // equal room goes down
        {60, 10, false, 1},                                                 // no room for one: still one
    };
    for (const Case& c : cases) {
        open(921, c.height, 1.0f);
        clear();
        open_list(LEVEL_ROW, c.box_y);
        const DropdownShown shown = draw_list();
        const auto items = regions_of(HIT_DROPDOWN_ITEM);
        ASSERT_EQ(int(items.size()), c.shown) << c.height << " " << c.box_y;
        EXPECT_EQ(shown.visible, c.shown);
        EXPECT_EQ(state.dropdown_visible, c.shown);
        const float list_h = float(c.shown) * 34 + 8;
        const float top = c.upward ? c.box_y - list_h + 1 : c.box_y + 32 - 1;
        EXPECT_EQ(items.front().y, int(top + 4)) << c.height << " " << c.box_y;
        EXPECT_EQ(items.back().y + items.back().h, int(top + list_h - 4));
        for (int i = 0; i < c.shown; i++) {
            EXPECT_EQ(items[i].val, LEVEL_ROW);
            EXPECT_EQ(items[i].val2, i);
            EXPECT_EQ(items[i].x, 278);
            EXPECT_EQ(items[i].w, 460);
        }
        // The list's frame overlaps the box's edge by one pixel.
        EXPECT_EQ(pixel(300, top), COLOR_ACCENT);
    }
}

TEST_F(WidgetTest, LongListHasAThumbOfTheShownShare)
{
    open_list(LEVEL_ROW, 100);
    ASSERT_EQ(value_list(tab_rows[TAB_GAME].rows[LEVEL_ROW]).count, 57);
    const float list_top = 131;  // box bottom less the overlap
    const float column = 278 + 460 - 8 + 1;
    struct Case {
        int first;
        float thumb_top;
    };
    // 10 of 57 entries: 10/57 of the 340-pixel inner height, moved by first/57 of it.
    for (const Case& c : {Case{0, list_top + 4}, Case{20, list_top + 4 + 20 * 340.0f / 57}}) {
        clear();
        state.dropdown_first = c.first;
        state.dropdown_highlight = c.first;
        draw_list();
        float first = -1;
        const int thumb = int(10 * 340.0f / 57);
        EXPECT_EQ(count_in_column(column, list_top, list_top + 348, COLOR_DIM, &first), thumb);
        EXPECT_EQ(first, float(int(c.thumb_top)));
    }
    // A short list shows everything and no thumb.
    clear();
    open_list(SKIP_INTRO_ROW, 100);
    draw_list();
    EXPECT_EQ(regions_of(HIT_DROPDOWN_ITEM).size(), 2u);
    EXPECT_EQ(count_in_column(column, list_top, list_top + 80, COLOR_DIM), 0);
}

TEST_F(WidgetTest, DropdownEntriesColouredByCurrentAndHighlight)
{
    settings.skip_intro = 1;
    open_list(SKIP_INTRO_ROW, 100);
    state.dropdown_highlight = 0;  // "Off" highlighted, "On" current
    draw_list();
    const float first = 135, second = 169;
    EXPECT_EQ(pixel(279, first + 10), COLOR_ACCENT);  // the highlight's bar
    EXPECT_EQ(pixel(290, first + 2), COLOR_HIGHLIGHT);
    EXPECT_EQ(pixel(290, second + 2), COLOR_OPEN);
    // Entry text: bright on the highlight, accent for the current value.
    bool bright = false, accent = false;
    for (float y = first; y < first + 34; y++)
        for (float x = 292; x < 330; x++) bright |= pixel(x, y) == COLOR_BRIGHT;
    for (float y = second; y < second + 34; y++)
        for (float x = 292; x < 330; x++) accent |= pixel(x, y) == COLOR_ACCENT;
    EXPECT_TRUE(bright);
    EXPECT_TRUE(accent);
}

TEST_F(WidgetTest, DropdownOfAVanishedRowCloses)
{
    for (int row : {7, -5, HITBOX_ROW}) {
        clear();
        open_list(row, 100);
        EXPECT_TRUE(draw_list().closed) << row;
        EXPECT_EQ(state.dropdown_row, -1) << row;
        EXPECT_EQ(hit_regions.count, 0) << row;
    }
}

// The cartridge field of the Game tab: 278..777 wide at scale 1, 32 high at y 186.
TEST_F(WidgetTest, EditedPathKeepsTheCaretInsideTheField)
{
    const Row& rom = tab_rows[TAB_GAME].rows[0];
    const float x = 278, y = 186, field = 921 - 318 - 104, mid = y + 16;
    std::string long_path;
    for (int i = 0; i < 12; i++) long_path += "/a rather long folder name";
    struct Case {
        std::string text;
        int cursor;
        float caret_x;
    };
    const Case cases[] = {
        {long_path, int(long_path.size()), x + field - 10},  // held at the right end
        {long_path, 0, x + 10},                              // text starts 10 inside
        {"abc", 3, x + 10 + text_width(font_body, "abc")},
        {"abc", 99, x + 10 + text_width(font_body, "abc")},  // a cursor past the end stays at it
    };
    for (const Case& c : cases) {
        clear();
        state.editing = true;
        state.edit_row = 0;
        std::snprintf(state.edit_text, sizeof state.edit_text, "%s", c.text.c_str());
        state.edit_cursor = c.cursor;
        draw_path_field(0, rom, x, y, 921 - 318, 32, true);
        EXPECT_EQ(pixel(c.caret_x, mid), COLOR_ACCENT) << c.cursor;
        EXPECT_EQ(pixel(c.caret_x + 1, mid), COLOR_ACCENT) << c.cursor;
        EXPECT_EQ(pixel(x, mid), COLOR_ACCENT) << c.cursor;  // the editing frame
        // Nothing spills out of the field on either side.
        for (float px : {x - 1, x - 30, x + field, x + field + 6})
            EXPECT_EQ(pixel(px, mid), COLOR_BLACK) << c.cursor << " at " << px;
    }
}

TEST_F(WidgetTest, PathFieldDrawsInsideItsClipAndGivesBackTheCallers)
{
    // The field clips its text to itself and the list area, then sets back whatever clip the
    // caller had: none, the list area, or any other rectangle, whether or not the row is being
    // edited. A name far wider than the field shows that the text shows inside and nothing of
    // it spills out; the Browse button, drawn after the text, shows that the caller's clip
    // holds again (drawn where the caller's clip lets it, nowhere else).
    const Row& rom = tab_rows[TAB_GAME].rows[0];
    const SDL_Rect list = {0, 170, 921, 691 - 326};
    const SDL_Rect window = {0, 0, 921, 691};
    const float x = 278, w = 921 - 318, h = 32;
    const int field = int(w - BROWSE_WIDTH - BROWSE_GAP), browse_x = int(x) + field + int(BROWSE_GAP);
    const std::string name = "/games/" + std::string(150, 'q') + ".sfc";
    settings.rom = name;
    struct Case {
        const char* name;
        bool clipped;
        SDL_Rect clip;
        bool editing;
        int y;
    };
    const Case cases[] = {
        {"no clip", false, {}, false, 186},
        {"the list area", true, list, false, 186},
        {"the list area, the field half below it", true, list, true, 520},
        {"a rectangle of the caller's", true, {5, 7, 300, 200}, false, 186},
        {"a rectangle while editing", true, {300, 180, 400, 60}, true, 186},
        {"no clip while editing", false, {}, true, 186},
    };
    auto inside = [](int px, int py, const SDL_Rect& r) {
        return px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        state.editing = c.editing;
        state.edit_row = 0;
        std::snprintf(state.edit_text, sizeof state.edit_text, "%s", name.c_str());
        state.edit_cursor = 3;
        SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
        draw_path_field(0, rom, x, float(c.y), w, h, true);
        EXPECT_EQ(bool(SDL_RenderIsClipEnabled(renderer)), c.clipped);
        SDL_Rect after{-1, -1, -1, -1};
        SDL_RenderGetClipRect(renderer, &after);
        if (c.clipped) {
            EXPECT_EQ(after.x, c.clip.x);
            EXPECT_EQ(after.y, c.clip.y);
            EXPECT_EQ(after.w, c.clip.w);
            EXPECT_EQ(after.h, c.clip.h);
        }
        SDL_RenderPresent(renderer);

        const SDL_Rect box = {int(x), c.y, field, int(h)};
        const SDL_Rect drawable = c.clipped ? c.clip : window;
        // Around the field up to the Browse button: nothing outside the field, nothing of it
        // outside the list area; inside, where the caller's clip allows, the text's light pixels.
        int spilled = 0, text_shown = 0;
        for (int py = c.y - 6; py < c.y + int(h) + 6 && py < 691; py++)
            for (int px = int(x) - 30; px < browse_x; px++) {
                const uint32_t p = pixel(float(px), float(py));
                if (!inside(px, py, box) || !inside(px, py, list)) {
                    spilled += p != COLOR_BLACK;
                } else if (px > box.x && px < box.x + box.w - 1 && py > box.y && py < box.y + box.h - 1 &&
                           inside(px, py, drawable)) {
                    text_shown += (p & 0xff) > 0x80;
                }
            }
        EXPECT_EQ(spilled, 0);
        EXPECT_GT(text_shown, 0);
        // The Browse button's left edge, at its top and bottom.
        for (int py : {c.y + 2, c.y + int(h) - 3}) {
            const bool drawn = inside(browse_x, py, drawable) && inside(browse_x, py, window);
            EXPECT_EQ(pixel(float(browse_x), float(py)), drawn ? COLOR_DIM : COLOR_BLACK) << "at y " << py;
        }
    }
    state.editing = false;
}

TEST_F(WidgetTest, EmptyPathsShowThePlaceholderOnlyForHighScores)
{
    settings.rom.clear();
    settings.high_scores_file.clear();
    const float x = 278, y = 200, field = 921 - 318 - 104;
    struct Case {
        int row;
        bool placeholder;
    };
    for (const Case& c : {Case{0, false}, Case{6, true}}) {
        clear();
        draw_path_field(c.row, tab_rows[TAB_GAME].rows[c.row], x, y, 921 - 318, 32, false);
        int text = 0, other = 0;
        for (float py = y + 2; py < y + 30; py++)
            for (float px = x + 2; px < x + field - 2; px++) {
                const uint32_t p = pixel(px, py);
                if (p == COLOR_HOVER) continue;
                (color_red(p) == color_green(p) && color_red(p) <= 150 ? text : other)++;
            }
        EXPECT_EQ(text > 0, c.placeholder) << c.row;
        EXPECT_EQ(other, 0) << c.row;  // dim only
        const auto fields = regions_of(HIT_PATH_FIELD);
        const auto browse = regions_of(HIT_BROWSE);
        ASSERT_EQ(fields.size(), 1u);
        ASSERT_EQ(browse.size(), 1u);
        EXPECT_EQ(fields[0].w, int(field));
        EXPECT_EQ(browse[0].x, int(x + field + 8));
        EXPECT_EQ(browse[0].w, 96);
    }
}

class BindingWidgetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        state.current_tab = TAB_KEYBOARD;
        // No other keyboard action holds a key, so no chip warns.
        for (auto& list : settings.key_hotkeys) list = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
        for (auto& player : settings.key_buttons)
            for (auto& list : player) list = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    }
    // Player 1's Select, row 12 of the Keyboard tab, drawn alone at y 200.
    // Returns the countdown it showed, -1 for none.
    int draw_select(bool selected = false)
    {
        clear();
        const Row& row = tab_rows[TAB_KEYBOARD].rows[12];
        return draw_bindings(12, row, 278, 200, 921 - 318, 32, selected);
    }
    BindingList& select_list() { return settings.key_buttons[0][SNES_SELECT]; }
};

TEST_F(BindingWidgetTest, NoneThenTheAddSquare)
{
    select_list() = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    for (bool selected : {false, true}) {
        draw_select(selected);
        const auto add = regions_of(HIT_ADD_BINDING);
        ASSERT_EQ(add.size(), 1u);
        const float square_x = 278 + text_width(font_body, "None") + 12;
        EXPECT_EQ(add[0].x, int(square_x));
        EXPECT_EQ(add[0].w, 32);
        EXPECT_EQ(add[0].h, 32);
        EXPECT_EQ(add[0].val, 12);
        EXPECT_EQ(pixel(square_x, 216), selected ? COLOR_DIM : COLOR_LINE);
        EXPECT_TRUE(regions_of(HIT_CHIP).empty());
    }
}

TEST_F(BindingWidgetTest, ChipsInOrderAndNoSquareWhenFull)
{
    const Binding keys[] = {SDLK_a, SDLK_RETURN, SDLK_F5, SDLK_KP_1};
    select_list() = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    for (int n = 1; n <= 4; n++) {
        select_list().slots[n - 1] = keys[n - 1];
        draw_select();
        const auto chips = regions_of(HIT_CHIP);
        ASSERT_EQ(int(chips.size()), n);
        float pen = 278;
        for (int j = 0; j < n; j++) {
            const float c = 40 + text_width(font_body, SDL_GetKeyName(keys[j]));
            EXPECT_EQ(chips[j].x, int(pen + c - 28)) << j;
            EXPECT_EQ(chips[j].val2, j);
            EXPECT_EQ(pixel(pen + 2, 202), COLOR_CHIP) << j;
            pen += c + 8;
        }
        EXPECT_EQ(regions_of(HIT_ADD_BINDING).size(), n < 4 ? 1u : 0u) << n;
    }
}

TEST_F(BindingWidgetTest, CapturePromptReplacesTheSquareAndCountsDown)
{
    select_list() = {{SDLK_a, NO_KEY, NO_KEY, NO_KEY}};
    state.capturing = true;
    state.capture_row = 12;
    const float chip = 40 + text_width(font_body, "A");
    const struct {
        uint32_t left_ms;
        int shown;
    } cases[] = {{5000, 5}, {4500, 5}, {1000, 1}, {300, 1}};
    for (const auto& c : cases) {
        state.capture_deadline = SDL_GetTicks() + c.left_ms;
        EXPECT_EQ(draw_select(true), c.shown);
        EXPECT_EQ(regions_of(HIT_CHIP).size(), 1u);  // the chips stay
        EXPECT_TRUE(regions_of(HIT_ADD_BINDING).empty());
        const float pen = 278 + chip + 8;
        EXPECT_EQ(pixel(pen, 216), COLOR_ACCENT);
        EXPECT_EQ(pixel(pen + 1, 216), COLOR_ACCENT);  // 2 thick
        EXPECT_EQ(pixel(pen + 2, 216), COLOR_BLACK);
        char prompt[PROMPT_SIZE];
        format_capture_prompt(tab_rows[TAB_KEYBOARD].rows[12], c.shown, prompt, sizeof prompt);
        const float right = pen + 20 + text_width(font_body, prompt);
        EXPECT_EQ(pixel(right - 1, 216), COLOR_ACCENT);
        EXPECT_EQ(pixel(right + 1, 216), COLOR_BLACK);
    }
    // Another row capturing leaves this one's square in place.
    state.capture_row = 11;
    EXPECT_EQ(draw_select(), -1);
    EXPECT_EQ(regions_of(HIT_ADD_BINDING).size(), 1u);
}

TEST_F(BindingWidgetTest, PadChordChipIsNamedInTheCurrentStyle)
{
    state.current_tab = TAB_CONTROLLER;
    const Row& quit = tab_rows[TAB_CONTROLLER].rows[28];
    ASSERT_EQ(quit.code, action_code(ACTION_PAD_HOTKEY, HOTKEY_QUIT));
    settings.pad_hotkeys[HOTKEY_QUIT] = {{chord_code(6, 4), NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    for (int style : {0, 2}) {
        state.pad_style = PadStyle(style);
        clear();
        draw_bindings(28, quit, 278, 200, 921 - 318, 32, false);
        const auto chips = regions_of(HIT_CHIP);
        ASSERT_EQ(chips.size(), 1u);
        const char* name = style == 0 ? "Start + Select" : "Menu + View";
        EXPECT_EQ(chips[0].x, int(278 + 40 + text_width(font_body, name) - 28)) << name;
    }
}

}  // namespace
