// The whole frame drawn headless: colours where the layout fixes them, at scale 1 in the
// 921 x 691 window and at scale 2, the hit regions a frame records, the scroll thumb, the
// description area's line budget and the status line, and the bands of the window at every
// scale a player may choose.
#include "test_draw_fixture.h"

#include "config/config_reader.h"
#include "draw/frame_layout.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/status_line.h"
#include "screen/binding_conflict.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/path_setting.h"
#include "screen/selection.h"
#include "shell/screenshot.h"
#include "shell/window_size.h"
#include "support/test_support.h"

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FrameAtScale : public DrawTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        s = GetParam();
        W = 921 * s;
        H = 691 * s;
        open(int(W), int(H), s);
    }
    float s = 1, W = 921, H = 691;
};

INSTANTIATE_TEST_SUITE_P(Scales, FrameAtScale, ::testing::Values(1.0f, 2.0f));

TEST_P(FrameAtScale, TabUnderlineSeparatorSelectionAndFooterRule)
{
    draw();
    // The Game tab's title starts 12s into the tab that starts at 16s.
    EXPECT_EQ(pixel(28 * s + 2, 167 * s), COLOR_ACCENT);
    EXPECT_EQ(pixel(28 * s + 2, 166 * s), COLOR_BLACK);
    // The separator lies over the underline's last line and runs the full width.
    EXPECT_EQ(pixel(28 * s + 2, 169 * s), COLOR_LINE);
    EXPECT_EQ(pixel(0, 169 * s), COLOR_LINE);
    EXPECT_EQ(pixel(W - 1, 169 * s), COLOR_LINE);
    EXPECT_EQ(pixel(W - 1, 170 * s), COLOR_BLACK);

    // Row 0 is selected: the bar, then the selected background, top to bottom.
    const float top = 180 * s;
    EXPECT_EQ(pixel(0, top), COLOR_ACCENT);
    EXPECT_EQ(pixel(4 * s - 1, top + 43 * s), COLOR_ACCENT);
    EXPECT_EQ(pixel(4 * s, top + 2 * s), COLOR_SELECTED);
    EXPECT_EQ(pixel(W - 1, top + 43 * s), COLOR_SELECTED);
    EXPECT_EQ(pixel(W - 1, top + 44 * s), COLOR_BLACK);  // row 1 is not selected

    EXPECT_EQ(pixel(W / 2, H - 156 * s), COLOR_LINE);
    EXPECT_EQ(pixel(W / 2, H - 156 * s + s - 1), COLOR_LINE);
    EXPECT_EQ(pixel(W / 2, H - 156 * s + s), COLOR_BLACK);
    EXPECT_EQ(pixel(W / 2, H - 156 * s - 1), COLOR_BLACK);
}

TEST_P(FrameAtScale, HoverShowsOnlyOnUnselectedRows)
{
    state.hover_row = 1;
    draw();
    EXPECT_EQ(pixel(W - 1, 224 * s + 2), COLOR_HOVER);
    state.hover_row = 0;
    draw();
    EXPECT_EQ(pixel(W - 1, 180 * s + 2), COLOR_SELECTED);
}

TEST_P(FrameAtScale, FooterButtonsAndFocus)
{
    const float band = H - 58 * s;
    const float mid = band + 22 * s;
    const float play_right = W - 28 * s;
    const float save_left = 28 * s + 44 * s + text_width(font_bold, "Defaults") + 10 * s;

    draw();
    EXPECT_EQ(pixel(play_right - 4 * s, band + 2 * s), COLOR_ACCENT);  // Play's fill
    EXPECT_EQ(pixel(play_right - 1, mid), COLOR_ACCENT);               // and its own outline
    EXPECT_EQ(pixel(play_right, mid), COLOR_BLACK);
    EXPECT_EQ(pixel(save_left, mid), COLOR_LINE);
    EXPECT_EQ(pixel(save_left + s, mid), COLOR_BLACK);

    // Focus on Play: a 2s bright outline over the fill; the rows lose their selection.
    state.footer_focus = true;
    state.footer_button = FOOTER_PLAY;
    draw();
    EXPECT_EQ(pixel(play_right - 1, mid), COLOR_BRIGHT);
    EXPECT_EQ(pixel(play_right - 2 * s, mid), COLOR_BRIGHT);
    EXPECT_EQ(pixel(play_right - 2 * s - 1, mid), COLOR_ACCENT);
    EXPECT_EQ(pixel(play_right - 4 * s, H - 58 * s), COLOR_BRIGHT);
    EXPECT_EQ(pixel(0, 180 * s + 2), COLOR_BLACK);

    state.footer_button = FOOTER_SAVE;
    draw();
    EXPECT_EQ(pixel(save_left, mid), COLOR_BRIGHT);
    EXPECT_EQ(pixel(save_left + 2 * s - 1, mid), COLOR_BRIGHT);
    EXPECT_EQ(pixel(save_left + 2 * s, mid), COLOR_BLACK);
    EXPECT_EQ(pixel(play_right - 1, mid), COLOR_ACCENT);
}

// Skip Intro, row 1 of the Game tab: its box is at (278s, 230s), 460s x 32s.
TEST_P(FrameAtScale, ValueBoxClosedSelectedAndOpen)
{
    const float x = 278 * s, y = 230 * s, w = 460 * s, h = 32 * s;
    const float cx = x + w - 22 * s, cy = y + h / 2;
    struct Case {
        const char* name;
        bool selected, open;
        uint32_t inside, outline, arrow;
        bool arrow_up;
    };
    const Case cases[] = {
        {"closed", false, false, COLOR_BLACK, COLOR_LINE, COLOR_DIM, false},
        {"selected", true, false, COLOR_BLACK, COLOR_DIM, COLOR_ACCENT, false},
        {"open", true, true, COLOR_OPEN, COLOR_ACCENT, COLOR_ACCENT, true},
    };
    for (const Case& c : cases) {
        reset_launcher_state();
        state.selected_row = c.selected ? 1 : 0;
        if (c.open) open_dropdown(1);
        ASSERT_EQ(state.dropdown_row, c.open ? 1 : -1);
        draw();
        EXPECT_EQ(pixel(x + 2 * s, y + 2 * s), c.inside) << c.name;
        EXPECT_EQ(pixel(x, cy), c.outline) << c.name;
        EXPECT_EQ(pixel(x + w - 1, y + 2 * s), c.outline) << c.name;
        // The triangle's wide side is where it points away from.
        EXPECT_EQ(pixel(cx, c.arrow_up ? cy + 2 * s : cy - 2 * s), c.arrow) << c.name;
        EXPECT_EQ(pixel(cx, c.arrow_up ? cy - 3 * s - 2 : cy + 3 * s + 2), c.inside) << c.name;
        save_shot(std::string("value_box_") + c.name + (s > 1 ? "_x2" : ""));
    }
    // The open box is remembered for placing its list.
    EXPECT_EQ(state.dropdown_rect.x, x);
    EXPECT_EQ(state.dropdown_rect.y, y);
    EXPECT_EQ(state.dropdown_rect.w, w);
}

// Hitbox Size, row 3 of the Game tab, 100..200: the track runs from 278s, 380s long.
TEST_P(FrameAtScale, SliderTrackFillAndKnob)
{
    const float x = 278 * s, track = 380 * s, cy = 334 * s;
    struct Case {
        int value;
        float at;  // where the knob's centre sits along the track
    };
    const Case cases[] = {{100, 0}, {150, 0.5f}, {200, 1}, {250, 1}, {40, 0}, {125, 0.25f}};
    for (const Case& c : cases) {
        settings.hitbox = c.value;
        for (bool selected : {false, true}) {
            state.selected_row = selected ? 3 : 0;
            draw();
            const uint32_t fill = selected ? COLOR_ACCENT : COLOR_DIM;
            const uint32_t knob = selected ? COLOR_BRIGHT : COLOR_DIM;
            const float knob_x = x + c.at * track;
            EXPECT_EQ(pixel(knob_x, cy - 9 * s), knob) << c.value;
            EXPECT_EQ(pixel(knob_x - 4 * s, cy + 10 * s), knob) << c.value;
            const uint32_t back = selected ? COLOR_SELECTED : COLOR_BLACK;
            EXPECT_EQ(pixel(knob_x - 6 * s, cy - 9 * s), back) << c.value;
            EXPECT_EQ(pixel(knob_x + 6 * s, cy - 9 * s), back) << c.value;
            // Filled up to the knob, bare track after it; no fill at all at the minimum.
            EXPECT_EQ(pixel(x + 1, cy), c.at > 0 ? fill : knob) << c.value;
            EXPECT_EQ(pixel(x + 6 * s, cy), c.at > 0 ? fill : COLOR_LINE) << c.value;
            EXPECT_EQ(pixel(x + track - 6 * s, cy), c.at == 1 ? fill : COLOR_LINE) << c.value;
            EXPECT_EQ(pixel(x + track / 2, cy - 3 * s - 1), c.at == 0.5f ? knob : back) << c.value;
        }
    }
}

TEST_P(FrameAtScale, MissingCartridgeIsOutlinedAndReported)
{
    TempDir dir;
    write_file(dir.file("here.sfc"), "cartridge");
    std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s/quel.ini", dir.path.c_str());
    const float x = 278 * s, y = 186 * s, mid = y + 16 * s;
    struct Case {
        const char* rom;
        bool report;
        uint32_t outline;
        bool message;
    };
    const Case cases[] = {
        {"gone.sfc", true, COLOR_WARNING, true},
        {"gone.sfc", false, COLOR_DIM, false},  // not reported until edited or played
        {"here.sfc", true, COLOR_DIM, false},
    };
    for (const Case& c : cases) {
        settings.rom = c.rom;
        state.show_rom_missing = c.report;
        draw();
        EXPECT_EQ(pixel(x, mid), c.outline) << c.rom;
        // The path's own text turns to the warning colour as well.
        int red = 0;
        for (float px = x + 10 * s; px < x + 100 * s; px++)
            for (float py = y + 4 * s; py < y + 28 * s; py++)
                if (color_red(pixel(px, py)) > color_green(pixel(px, py)) + 60) red++;
        EXPECT_EQ(red > 0, c.message) << c.rom;
        int description_red = 0;
        for (float py = H - 146 * s; py < H - 70 * s; py++)
            for (float px = 28 * s; px < W / 2; px++)
                if (color_red(pixel(px, py)) > color_green(pixel(px, py)) + 60) description_red++;
        EXPECT_EQ(description_red > 0, c.message) << c.rom;
    }
}

TEST_P(FrameAtScale, ConflictingChipsInWarningColours)
{
    // A key on a hotkey and on player 1's Start: the hotkey wins, player 1's chip warns.
    for (auto& list : settings.key_hotkeys) list = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    for (auto& player : settings.key_buttons)
        for (auto& list : player) list = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    settings.key_hotkeys[HOTKEY_QUIT].slots[0] = SDLK_q;
    settings.key_buttons[0][SNES_START].slots[0] = SDLK_q;
    // A pad input on the A button and on a cycling action: the A button's chip warns.
    for (auto& list : settings.pad_buttons) list = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    for (auto& list : settings.pad_cycle) list = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    settings.pad_buttons[SNES_A].slots[0] = 9;
    settings.pad_cycle[CYCLE_PREVIOUS_WEAPON].slots[0] = 9;

    struct Case {
        int tab, row;
        const char* label;
        uint32_t chip;
    };
    const Case cases[] = {
        {TAB_KEYBOARD, 11, "Start", COLOR_CHIP_CONFLICT},
        {TAB_KEYBOARD, 31, "Quit", COLOR_CHIP},
        {TAB_CONTROLLER, 11, "A (Change Item)", COLOR_CHIP_CONFLICT},
        {TAB_CONTROLLER, 20, "Previous Weapon", COLOR_CHIP},
    };
    for (const Case& c : cases) {
        state.current_tab = Tab(c.tab);
        state.selected_row = c.row;
        ASSERT_STREQ(tab_rows[c.tab].rows[c.row].label, c.label);
        layout_rows();
        state.scroll = row_top[c.row] - 100 * s;
        draw();
        const float y = row_y(c.row) + 6 * s;
        EXPECT_EQ(pixel(278 * s + 2 * s, y + 2 * s), c.chip) << c.label;
        int warning = 0;
        for (float px = 278 * s + 10 * s; px < 278 * s + 30 * s; px++)
            for (float py = y; py < y + 32 * s; py++)
                if (color_red(pixel(px, py)) > color_green(pixel(px, py)) + 60) warning++;
        EXPECT_EQ(warning > 0, c.chip == COLOR_CHIP_CONFLICT) << c.label;
        save_shot(std::string("chips_") + c.label + (s > 1 ? "_x2" : ""));
    }
}

TEST_P(FrameAtScale, LogoTextureAndPlace)
{
    draw();
    ASSERT_NE(logo_texture, nullptr);
    int tw = 0, th = 0;
    SDL_QueryTexture(logo_texture, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, 210 * int(s));
    EXPECT_EQ(th, 173 * int(s));
    const SDL_Rect r = logo_rect(s);
    EXPECT_EQ(r.x, int(28 * s));
    EXPECT_EQ(r.y, int(9 * s));
    EXPECT_EQ(r.w, int(126 * s));
    EXPECT_EQ(r.h, int(104 * s));
    // Drawn there and nowhere around it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 122 * int(s); y++)
        for (int x = 0; x < int(W); x++) {
            const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (pixel(float(x), float(y)) != COLOR_BLACK) (in ? inside : outside)++;
        }
    EXPECT_GT(inside, r.w * r.h / 4);
    EXPECT_EQ(outside, 0);
    // Not made again while the factor stays.
    SDL_Texture* first = logo_texture;
    draw();
    EXPECT_EQ(logo_texture, first);
}

TEST_P(FrameAtScale, RegionsOfAFrame)
{
    state.current_tab = TAB_KEYBOARD;
    state.selected_row = 1;
    draw();
    const auto tabs = regions_of(HIT_TAB);
    ASSERT_EQ(tabs.size(), 6u);
    float x = 16 * s;
    for (int t = 0; t < 6; t++) {
        EXPECT_EQ(tabs[t].x, int(x));
        EXPECT_EQ(tabs[t].y, int(122 * s));
        EXPECT_EQ(tabs[t].h, int(48 * s));
        EXPECT_EQ(tabs[t].val, -1);
        EXPECT_EQ(tabs[t].val2, t);
        x += 24 * s + text_width(font_bold, tab_names[t]);
        EXPECT_EQ(tabs[t].w, int(24 * s + text_width(font_bold, tab_names[t])));
    }

    const auto buttons = regions_of(HIT_FOOTER_BUTTON);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[FOOTER_DEFAULTS].x, int(28 * s));
    EXPECT_NEAR(buttons[FOOTER_PLAY].x + buttons[FOOTER_PLAY].w, W - 28 * s, 1);
    EXPECT_NEAR(buttons[FOOTER_QUIT].x + buttons[FOOTER_QUIT].w, buttons[FOOTER_PLAY].x - 10 * s, 1);
    for (int b = 0; b < 4; b++) {
        EXPECT_EQ(buttons[b].y, int(H - 58 * s));
        EXPECT_EQ(buttons[b].h, int(44 * s));
        EXPECT_EQ(buttons[b].val, -1);
        EXPECT_EQ(buttons[b].val2, b);
    }

    // Only rows within the list area: from row 1 down to the last one that shows.
    const auto rows = regions_of(HIT_ROW);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().val, 1);
    for (const HitRegion& r : rows) {
        EXPECT_GE(r.y, int(170 * s));
        EXPECT_LE(r.y + r.h, int(H - 156 * s));
        EXPECT_EQ(r.w, int(W));
    }
    const int last = rows.back().val;
    EXPECT_LT(row_y(last), H - 156 * s);
    EXPECT_GT(row_y(last) + 44 * s, H - 156 * s);  // cut by the footer
    EXPECT_LT(last, tab_rows[TAB_KEYBOARD].count - 1);

    // Each chip's remove mark: the right 28s of a chip 40s wider than its name.
    const BindingList& up = settings.key_buttons[0][SNES_UP];
    ASSERT_NE(up.slots[0], NO_KEY);
    const auto chips = regions_of(HIT_CHIP);
    ASSERT_FALSE(chips.empty());
    EXPECT_EQ(chips[0].val, 1);
    EXPECT_EQ(chips[0].val2, 0);
    const float chip_w = 40 * s + text_width(font_body, SDL_GetKeyName(up.slots[0]));
    EXPECT_EQ(chips[0].x, int(278 * s + chip_w - 28 * s));
    EXPECT_EQ(chips[0].w, int(28 * s));
    const HitRegion* hit = hit_test(chips[0].x + 1, chips[0].y + 1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type, HIT_CHIP);
}

TEST_P(FrameAtScale, RowUnderTheTabStripIsCutAtTheListTop)
{
    state.current_tab = TAB_KEYBOARD;
    state.selected_row = 1;
    layout_rows();
    // Row 5 starts 20s above the list area.
    state.scroll = row_top[5] + 20 * s;
    draw();
    const auto rows = regions_of(HIT_ROW);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().val, 5);
    EXPECT_EQ(rows.front().y, int(170 * s));
    EXPECT_EQ(rows.front().h, int(24 * s));
    // Its hidden part does not show over the tab strip either.
    EXPECT_EQ(pixel(W - 1, 160 * s), COLOR_BLACK);
    // A click just above the list finds the tab, not the row.
    const HitRegion* hit = hit_test(int(30 * s), int(165 * s));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type, HIT_TAB);
    hit = hit_test(int(30 * s), int(171 * s));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type, HIT_ROW);
}

TEST_P(FrameAtScale, OpenListWinsOverTheRowsUnderIt)
{
    state.selected_row = 2;
    open_dropdown(2);  // Starting Level, opening down over the rows below
    draw();
    const float list_x = 278 * s + 100 * s;
    const float entry_y = 268 * s + 32 * s + 20 * s;  // inside the list, over row 3
    const HitRegion* hit = hit_test(int(list_x), int(entry_y));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type, HIT_DROPDOWN_ITEM);
    EXPECT_EQ(hit->val, 2);
    EXPECT_EQ(pixel(278 * s, entry_y), COLOR_ACCENT);  // the list's frame
}

// Drawing reads the interaction state and hands back what it measured; only take_drawn_frame
// stores that. A list that had to shrink to fit, and a capture's countdown, show this.
TEST_P(FrameAtScale, DrawingLeavesTheStateToTakeWhatItMeasured)
{
    open(int(W), int(360 * s), s);  // too low for ten entries under the Starting Level box
    state.selected_row = 2;
    open_dropdown(2);
    state.dropdown_rect = {};
    const LauncherState before = state;
    const DrawnFrame drawn = draw_frame();
    EXPECT_TRUE(before == state);
    const HitRegion* box = nullptr;
    for (int i = 0; i < hit_regions.count; i++)
        if (hit_regions.regions[i].type == HIT_DROPDOWN && hit_regions.regions[i].val == 2)
            box = &hit_regions.regions[i];
    ASSERT_NE(box, nullptr);
    // The region is cut at the list's top; the box itself is not.
    EXPECT_EQ(int(drawn.dropdown_rect.x), box->x);
    EXPECT_EQ(int(drawn.dropdown_rect.y + drawn.dropdown_rect.h), box->y + box->h);
    EXPECT_FALSE(drawn.dropdown.closed);
    EXPECT_LT(drawn.dropdown.visible, DROPDOWN_VISIBLE);
    EXPECT_GE(drawn.dropdown.visible, 1);
    take_drawn_frame(drawn);
    EXPECT_EQ(state.dropdown_visible, drawn.dropdown.visible);
    EXPECT_EQ(state.dropdown_rect.y, drawn.dropdown_rect.y);
    EXPECT_EQ(state.dropdown_row, 2);

    state.dropdown_row = -1;
    open(int(W), int(H), s);
    switch_tab(TAB_KEYBOARD);
    start_capture(first_selectable_row(), SDL_GetTicks());
    ASSERT_TRUE(state.capturing) << state.status_message;
    state.capture_seconds_shown = -7;
    const DrawnFrame capturing = draw_frame();
    EXPECT_EQ(state.capture_seconds_shown, -7);
    EXPECT_EQ(capturing.capture_seconds_shown, 5);
    take_drawn_frame(capturing);
    EXPECT_EQ(state.capture_seconds_shown, 5);

    // A scroll past the end is drawn kept inside the list, and kept so once taken.
    state.capturing = false;
    state.scroll = 100000;
    const LauncherState scrolled = state;
    const DrawnFrame kept = draw_frame();
    EXPECT_TRUE(scrolled == state);
    EXPECT_EQ(kept.scroll, max_scroll());
    EXPECT_GT(kept.scroll, 0);
    take_drawn_frame(kept);
    EXPECT_EQ(state.scroll, max_scroll());
}

TEST_F(DrawTest, ScrollThumbOnlyWhenContentIsTallerThanTheList)
{
    // The Game tab's content: 10 + 7 x 44 + 10 = 328; the list is H - 326 tall.
    const struct {
        int tab, height;
        bool thumb;
    } cases[] = {
        {TAB_GAME, 691, false},
        {TAB_GAME, 654, false},
        {TAB_GAME, 653, true},
        {TAB_KEYBOARD, 691, true},
    };
    for (const auto& c : cases) {
        open(921, c.height, 1.0f);
        state.current_tab = Tab(c.tab);
        state.selected_row = first_selectable_row();
        state.scroll = 0;
        draw();
        EXPECT_EQ(pixel(921 - 5, 171), c.thumb ? COLOR_LINE : COLOR_BLACK) << c.tab << " " << c.height;
        EXPECT_EQ(pixel(921 - 7, 171), COLOR_BLACK);
    }
    // Scrolled to the end, the thumb ends at the list's bottom.
    open(921, 691, 1.0f);
    state.current_tab = TAB_KEYBOARD;
    state.scroll = 1e6f;
    draw();
    EXPECT_EQ(pixel(921 - 5, 532), COLOR_LINE);
    EXPECT_EQ(pixel(921 - 5, 171), COLOR_BLACK);
}

TEST_F(DrawTest, ScreenshotIsOpaqueWithTheColoursTheFrameShows)
{
    // The scaled logo's edges are blended into the target; the picture must still be opaque
    // everywhere and carry the very colours the same frame gets on the screen.
    struct Case {
        const char* name;
        int tab;
        float scale;
    } cases[] = {{"Game tab at scale 1", TAB_GAME, 1.0f}, {"Keyboard tab at scale 1.5", TAB_KEYBOARD, 1.5f}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = int(921 * c.scale), h = int(691 * c.scale);
        open(w, h, c.scale);
        state.current_tab = Tab(c.tab);
        state.selected_row = first_selectable_row();
        const std::string path = dir.file("shot.png");
        ASSERT_TRUE(take_screenshot(path.c_str()));
        int pw = 0, ph = 0, channels = 0;
        unsigned char* rgba = stbi_load(path.c_str(), &pw, &ph, &channels, 4);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(channels, 4);
        ASSERT_EQ(pw, w);
        ASSERT_EQ(ph, h);
        draw();  // the same frame on the screen's own surface
        int translucent = 0, other_colour = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const unsigned char* p = rgba + (size_t(y) * w + x) * 4;
                if (p[3] != 255) translucent++;
                const uint32_t shown = pixel(float(x), float(y));
                if (p[0] != color_red(shown) || p[1] != color_green(shown) || p[2] != color_blue(shown)) other_colour++;
            }
        stbi_image_free(rgba);
        EXPECT_EQ(translucent, 0);
        EXPECT_EQ(other_colour, 0);
    }
}

TEST(Screenshot, TheLaunchersPictureIsOpaqueEndToEnd)
{
    // The real binary, headless, on frames with the logo and on one with an open list.
    const char* const press_lists[] = {"", "Tab,Tab,Tab,Tab,PageDown", "Tab,Tab,Return"};
    TempDir dir;
    for (const char* keys : press_lists) {
        SCOPED_TRACE(keys);
        const std::string path = dir.file("shot.png");
        std::vector<std::string> args = {"--screenshot", path};
        if (*keys) args.insert(args.begin(), {"--press", keys});
        RunResult r = run_launcher(args, dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        int w = 0, h = 0, channels = 0;
        unsigned char* rgba = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(channels, 4);
        int translucent = 0;
        for (size_t i = 0; i < size_t(w) * h; i++)
            if (rgba[i * 4 + 3] != 255) translucent++;
        stbi_image_free(rgba);
        EXPECT_EQ(translucent, 0);
    }
}

// The CRC-32 of the PNG format, bit by bit: the check the encoder's chunks must carry.
uint32_t png_crc(const unsigned char* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

uint32_t png_u32(const std::vector<unsigned char>& png, size_t at)
{
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
}

TEST(PngEncoder, DecodesToTheSamePixelsInWellFormedChunks)
{
    // Noise does not compress, so the largest picture needs more than one data chunk; the
    // stride with spare bytes shows that only w pixels of each row are taken.
    struct Case {
        const char* name;
        int w, h, stride;
        bool noise;
    } cases[] = {
        {"one pixel", 1, 1, 4, false},
        {"odd width, spare bytes in each row", 37, 23, 37 * 4 + 12, true},
        {"a frame-sized gradient", 921, 691, 921 * 4, false},
        {"noise in several data chunks", 1024, 400, 1024 * 4, true},
    };
    uint32_t seed = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> rgba(size_t(c.stride) * c.h);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w * 4; x++) {
                seed = seed * 1664525u + 1013904223u;
                rgba[size_t(y) * c.stride + x] =
                    c.noise ? (unsigned char)(seed >> 24) : (unsigned char)(x / 4 + 3 * y + x % 4 * 60);
            }
        std::vector<unsigned char> png;
        ASSERT_TRUE(encode_png(rgba.data(), c.w, c.h, c.stride, png));

        int w = 0, h = 0, channels = 0;
        unsigned char* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
        ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
        EXPECT_EQ(channels, 4);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        size_t differ = 0;
        for (int y = 0; y < h; y++)
            differ += std::memcmp(decoded + size_t(y) * w * 4, rgba.data() + size_t(y) * c.stride, size_t(w) * 4) != 0;
        stbi_image_free(decoded);
        EXPECT_EQ(differ, 0u);

        // Signature, then chunks with true lengths and CRCs: IHDR (8-bit RGBA), data, IEND last.
        ASSERT_EQ(std::string(png.begin(), png.begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8));
        std::vector<std::string> types;
        size_t at = 8;
        while (at + 12 <= png.size()) {
            const uint32_t length = png_u32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            types.push_back(std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8));
            EXPECT_EQ(png_u32(png, at + 8 + length), png_crc(png.data() + at + 4, length + 4)) << types.back();
            at += 12 + length;
        }
        EXPECT_EQ(at, png.size());
        ASSERT_GE(types.size(), 3u);
        EXPECT_EQ(types.front(), "IHDR");
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 6);
        EXPECT_EQ(types.back(), "IEND");
        for (size_t i = 1; i + 1 < types.size(); i++) EXPECT_EQ(types[i], "IDAT");
        if (c.noise && c.w == 1024) {
            EXPECT_GT(types.size(), 3u);
        }
    }
    std::vector<unsigned char> png;
    unsigned char pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(encode_png(pixel, 0, 1, 4, png));
    EXPECT_FALSE(encode_png(pixel, 1, 0, 4, png));
}

TEST(PngEncoder, RowsGivenInBandsMakeTheSameFile)
{
    // The screenshot hands its rows over a band at a time; the Up filter must still see the
    // last row of the band before.
    const int w = 29, h = 17, stride = w * 4 + 8;
    std::vector<unsigned char> rgba(size_t(stride) * h);
    for (size_t i = 0; i < rgba.size(); i++) rgba[i] = (unsigned char)(i * 7 + i / 13);
    std::vector<unsigned char> whole;
    ASSERT_TRUE(encode_png(rgba.data(), w, h, stride, whole));
    const std::vector<std::vector<int>> band_lists = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {5, 5, 5, 2}, {0, 16, 0, 1}, {17}};
    for (const std::vector<int>& bands : band_lists) {
        SCOPED_TRACE(testing::PrintToString(bands));
        PngEncoder encoder(w, h);
        int y = 0;
        for (int rows : bands) {
            ASSERT_TRUE(encoder.add_rows(rgba.data() + size_t(y) * stride, rows, stride));
            y += rows;
        }
        std::vector<unsigned char> png;
        ASSERT_TRUE(encoder.finish(png));
        EXPECT_EQ(png, whole);
        EXPECT_FALSE(encoder.finish(png)) << "a second end";
        EXPECT_TRUE(png.empty());
    }

    // Too few rows, too many, or any use of a picture that could not start: no file.
    std::vector<unsigned char> png = {1};
    PngEncoder short_of_rows(w, h);
    ASSERT_TRUE(short_of_rows.add_rows(rgba.data(), h - 1, stride));
    EXPECT_FALSE(short_of_rows.finish(png));
    EXPECT_TRUE(png.empty());
    PngEncoder past_the_end(w, h);
    ASSERT_TRUE(past_the_end.add_rows(rgba.data(), h - 1, stride));
    EXPECT_FALSE(past_the_end.add_rows(rgba.data(), 2, stride));
    EXPECT_FALSE(past_the_end.add_rows(rgba.data(), 1, stride)) << "a failed encoder stays failed";
    EXPECT_FALSE(past_the_end.finish(png));
    PngEncoder empty(0, 5);
    EXPECT_FALSE(empty.add_rows(rgba.data(), 0, stride));
    EXPECT_FALSE(empty.finish(png));
}

class FooterTextTest : public DrawTest {
protected:
    // The description area's text lines by colour: 'D' dim, 'W' warning, '-' empty.
    std::string description_lines() const
    {
        std::string lines;
        const float line = font_small.line_height;
        const float top = float(frame_height) - 146;
        for (int k = 0; k < 4; k++) {
            bool dim = false, warning = false;
            for (float y = top + k * line + 2; y < top + (k + 1) * line - 2; y++)
                for (float x = 28; x < float(frame_width) - 28; x++) {
                    const uint32_t p = pixel(x, y);
                    if (color_red(p) > color_green(p) + 60)
                        warning = true;
                    else if (color_red(p) > 40 && color_red(p) == color_green(p))
                        dim = true;
                }
            lines += warning ? 'W' : dim ? 'D' : '-';
        }
        return lines;
    }
    // Any warning-coloured text in the footer's button band between x0 and x1.
    bool warning_between(float x0, float x1) const
    {
        for (float y = float(frame_height) - 58; y < float(frame_height) - 14; y++)
            for (float x = x0; x < x1; x++)
                if (color_red(pixel(x, y)) > color_green(pixel(x, y)) + 60) return true;
        return false;
    }
};

TEST_F(FooterTextTest, ConflictMessageTakesLinesFromTheDescription)
{
    const char* long_description =
        "A description long enough to need three lines of the description area in every window this test "
        "draws, so that the lines a conflict message takes away from it can be counted one by one, which is "
        "what the test is about; it goes on a good deal longer still, to be sure of it, and then it goes on "
        "some more, because a fourth line must never show however long the text grows.";
    state.current_tab = TAB_KEYBOARD;
    state.selected_row = 1;  // player 1's Up
    tab_rows[TAB_KEYBOARD].rows[1].description = long_description;
    const Binding up = settings.key_buttons[0][SNES_UP].slots[0];
    ASSERT_NE(up, NO_KEY);

    struct Case {
        const char* name;
        bool conflict;
        int message_lines;
        const char* lines;
    };
    const Case cases[] = {
        {"no conflict", false, 0, "DDD-"},
        {"one-line message", true, 1, "DDW-"},
        {"two-line message", true, 2, "DWW-"},
    };
    for (const Case& c : cases) {
        settings.key_hotkeys[HOTKEY_QUICK_LOAD].slots[0] = c.conflict ? up : NO_KEY;
        // The widest window in which the message needs the lines this case wants.
        int width = 921;
        if (c.conflict) {
            char message[STATUS_MESSAGE_SIZE];
            ASSERT_TRUE(binding_conflict(1, message, sizeof message));
            while (width > 200 &&
                   draw_wrapped(font_small, 0, 0, float(width - 56), message, 0, 3, true) < c.message_lines)
                width--;
            ASSERT_EQ(draw_wrapped(font_small, 0, 0, float(width - 56), message, 0, 3, true), c.message_lines);
            open(width, 691, 1.0f);
        }
        draw();
        EXPECT_EQ(description_lines(), c.lines) << c.name;
        save_shot(std::string("description_") + c.name);
    }
}

TEST_F(FooterTextTest, FocusedButtonShowsItsTooltip)
{
    state.footer_focus = true;
    state.footer_button = FOOTER_PLAY;
    draw();
    EXPECT_EQ(description_lines(), "D---");
}

TEST_F(FooterTextTest, StatusLineShowsOnlyWithMoreThan40sOfRoom)
{
    set_status("%s", "Could not write the settings file.");
    auto label = [](int b) { return 44 + text_width(font_bold, footer_labels[b]); };
    // The width at which the room between Save and Quit is exactly 40.
    const float exact = 40 + 28 + label(FOOTER_DEFAULTS) + 10 + label(FOOTER_SAVE) + 20 + 20 + label(FOOTER_QUIT) + 10 +
                        label(FOOTER_PLAY) + 28;
    const int narrow = int(std::floor(exact));
    const struct {
        int width;
        bool shown;
    } cases[] = {{921, true}, {narrow + 1, true}, {narrow, false}, {narrow - 30, false}};
    for (const auto& c : cases) {
        open(c.width, 691, 1.0f);
        draw();
        const float start = 28 + label(FOOTER_DEFAULTS) + 10 + label(FOOTER_SAVE);
        EXPECT_EQ(warning_between(start, float(c.width) - 28 - label(FOOTER_PLAY)), c.shown) << c.width;
    }
    // Too long even for two lines: the room is used up to its end, never over Quit.
    set_status("%0200d", 7);
    open(921, 691, 1.0f);
    draw();
    const auto buttons = regions_of(HIT_FOOTER_BUTTON);
    EXPECT_TRUE(warning_between(float(buttons[FOOTER_QUIT].x - 30), float(buttons[FOOTER_QUIT].x - 20)));
    EXPECT_FALSE(warning_between(float(buttons[FOOTER_QUIT].x - 20), 921));
}

// The footer buttons of the last frame, in their order.
std::vector<HitRegion> footer_buttons()
{
    std::vector<HitRegion> found;
    for (int i = 0; i < hit_regions.count; i++)
        if (hit_regions.regions[i].type == HIT_FOOTER_BUTTON) found.push_back(hit_regions.regions[i]);
    return found;
}

// The room the footer leaves for the status message at the current size.
float status_room()
{
    const auto buttons = footer_buttons();
    const HitRegion& save = buttons[FOOTER_SAVE];
    return float(buttons[FOOTER_QUIT].x) - 20 * ui_scale - (float(save.x + save.w) + 20 * ui_scale);
}

TEST_F(FooterTextTest, StatusMessageKeepsItsBeginningOnTwoLines)
{
    draw();
    const float room = status_room();
    std::string deep = "/home/ada/";
    for (int i = 0; i < 30; i++) deep += "folder" + std::to_string(i) + "/";
    const std::string tail = " could not be read. They keep their defaults, and Save writes those in.";
    std::string words;
    while (words.size() < 1100) words += "word" + std::to_string(words.size()) + " ";
    struct Case {
        const char* name;
        std::string message;
        size_t lines;
        const char* begins;
        const char* holds;  // found in the lines joined by a space
    } cases[] = {
        {"short: one line", "Saved nothing.", 1, "Saved nothing.", "Saved nothing."},
        {"a bad line at 921 px: wrapped whole", "1 line of /home/ada/Games/Quellmire/quel.ini" + tail, 2, "1 line of ",
         "/home/ada/Games/Quellmire/quel.ini could not be read."},
        {"a deep path: its middle goes", "1 line of " + deep + "quel.ini" + tail, 2, "1 line of /home/", "/home/.../"},
        {"no path and far too long: cut at the end", words, 2, "word0 word", "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = status_lines(font_small, room, c.message);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0].rfind(c.begins, 0), 0u) << lines[0];
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(text_width(font_small, line.c_str()), room) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_NE(joined.find(c.holds), std::string::npos) << joined;
    }
    // The deep path keeps its file name and what follows it.
    const std::vector<std::string> shortened = status_lines(font_small, room, "1 line of " + deep + "quel.ini" + tail);
    EXPECT_NE((shortened[0] + " " + shortened[1]).find("/quel.ini could not be read."), std::string::npos);
}

TEST_F(FooterTextTest, APathGoesDownToItsFileNameBeforeTheEndIsCut)
{
    // Where two lines are not enough even with the path's middle gone, the path goes down to
    // "..." and its file name, and the reason at the end of the message shows whole when that
    // is enough; at the smallest window it is not, and only then is the end cut.
    const std::string reason = ": it is not a program this system can run.";
    const std::string message = "Could not start /home/ada/Games/Quellmire/bin/quel.exe" + reason;
    auto lines_for = [&](const std::string& text, float room) {
        return draw_wrapped(font_small, 0, 0, room, text.c_str(), 0, 3, true);
    };
    // The widest room where the first folder must go too.
    float room = 400;
    while (room > 100 && !(lines_for("Could not start /home/.../quel.exe" + reason, room) > 2 &&
                           lines_for("Could not start .../quel.exe" + reason, room) <= 2))
        room--;
    ASSERT_GT(room, 100);
    std::vector<std::string> lines = status_lines(font_small, room, message);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + " " + lines[1], "Could not start .../quel.exe" + reason);

    open(640, 480, 1.0f);
    draw();
    lines = status_lines(font_small, status_room(), message);
    ASSERT_EQ(lines.size(), 2u);
    const std::string joined = lines[0] + " " + lines[1];
    EXPECT_EQ(joined.rfind("Could not start .../quel.exe: it is", 0), 0u) << joined;
    EXPECT_EQ(joined.substr(joined.size() - 3), "...") << joined;
    for (const std::string& line : lines) EXPECT_LE(text_width(font_small, line.c_str()), status_room()) << line;
}

TEST_F(FooterTextTest, TheDialogHintIsDrawnAsADescription)
{
    // The hint is an instruction: no warning colour anywhere in the band, and text in the
    // description colour.
    set_status("%s", DIALOG_HINT);
    draw();
    const auto buttons = footer_buttons();
    const float from = float(buttons[FOOTER_SAVE].x + buttons[FOOTER_SAVE].w), to = float(buttons[FOOTER_QUIT].x);
    EXPECT_FALSE(warning_between(from, to));
    int dim = 0;
    for (float y = float(frame_height) - 58; y < float(frame_height) - 14; y++)
        for (float x = from; x < to; x++) dim += pixel(x, y) == COLOR_DIM;
    EXPECT_GT(dim, 20);
    // Any other message warns.
    set_status("%s", "Could not write the settings file.");
    draw();
    EXPECT_TRUE(warning_between(from, to));
}

TEST(Screenshot, TheStatusBandShowsTheCountOfBadLinesAt921Pixels)
{
    // End to end: the launcher's first frame shows the message as the frame drawn here with
    // it, and that message's first line begins with the count.
    TempDir dir;
    write_file(dir.file("bad.ini"), "[audio]\nvolume = loud\n");
    const std::string shot = dir.file("bad.png");
    RunResult r = run_launcher({"--config", dir.file("bad.ini"), "--screenshot", shot}, dir.path);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(w, 921);

    SDL_Init(SDL_INIT_VIDEO);
    font_regular = load_font_file(false);
    font_bold_face = load_font_file(true);
    build_rows();
    reset_launcher_state();
    ConfigLoad loaded = load_config(dir.file("bad.ini").c_str(), "");
    set_status("%s", loaded.message.c_str());
    state.selected_row = first_selectable_row();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ui_scale = 1.0f;
    ASSERT_TRUE(build_fonts());
    take_drawn_frame(draw_frame());
    SDL_RenderPresent(renderer);

    const auto buttons = footer_buttons();
    const int band_top = h - 58, band_bottom = h - 14;
    int different = 0, warning = 0;
    for (int y = band_top; y < band_bottom; y++)
        for (int x = buttons[FOOTER_SAVE].x + buttons[FOOTER_SAVE].w; x < buttons[FOOTER_QUIT].x; x++) {
            const unsigned char* p = rgba + (size_t(y) * w + x) * 4;
            const uint32_t argb = static_cast<const uint32_t*>(surface->pixels)[y * w + x];
            if (p[0] != ((argb >> 16) & 0xff) || p[1] != ((argb >> 8) & 0xff) || p[2] != (argb & 0xff)) different++;
            if (p[0] > p[1] + 60) warning++;
        }
    const std::vector<std::string> lines = status_lines(font_small, status_room(), state.status_message);
    stbi_image_free(rgba);
    destroy_fonts();
    destroy_logo();
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    SDL_FreeSurface(surface);
    free_font_buffer(font_regular);
    free_font_buffer(font_bold_face);
    SDL_Quit();

    EXPECT_EQ(different, 0);
    EXPECT_GT(warning, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("1 line of ", 0), 0u) << lines[0];
}

TEST_F(DrawTest, EveryTabDrawsWholeWithItsUnderline)
{
    for (int tab = 0; tab < TAB_COUNT; tab++) {
        state.current_tab = Tab(tab);
        state.selected_row = first_selectable_row();
        state.scroll = 0;
        draw();
        const auto tabs = regions_of(HIT_TAB);
        ASSERT_EQ(tabs.size(), 6u);
        for (int t = 0; t < TAB_COUNT; t++)
            EXPECT_EQ(pixel(float(tabs[t].x + tabs[t].w / 2), 167), t == tab ? COLOR_ACCENT : COLOR_BLACK) << tab;
        EXPECT_EQ(regions_of(HIT_FOOTER_BUTTON).size(), 4u);
        EXPECT_FALSE(regions_of(HIT_ROW).empty());
        save_shot(std::string("tab_") + tab_names[tab]);
    }
    open(1842, 1382, 2.0f);
    state.current_tab = TAB_GAME;
    state.selected_row = 0;
    draw();
    save_shot("tab_Game_x2");
}

TEST_F(DrawTest, FillsLookTheSameAsBlendedOnes)
{
    // Opaque fills skip the blending; over a drawn frame every colour of the palette, and a
    // translucent one that still blends, must come out as SDL's blended fill gives them.
    auto frame_pixels = [this] {
        const uint32_t* p = static_cast<const uint32_t*>(surface->pixels);
        return std::vector<uint32_t>(p, p + size_t(surface->w) * surface->h);
    };
    const uint32_t colors[] = {COLOR_ACCENT,  COLOR_BRIGHT,        COLOR_TEXT,     COLOR_DIM,   COLOR_LINE,
                               COLOR_WARNING, COLOR_HOVER,         COLOR_SELECTED, COLOR_OPEN,  COLOR_HIGHLIGHT,
                               COLOR_CHIP,    COLOR_CHIP_CONFLICT, COLOR_BLACK,    0x80ff8040u, 0x01ffffffu};
    for (uint32_t color : colors) {
        draw_frame();
        fill_rect(10.5f, 100.0f, 500.9f, 300.0f, color);
        SDL_RenderPresent(renderer);
        const std::vector<uint32_t> ours = frame_pixels();
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << std::hex << color;

        draw_frame();
        SDL_SetRenderDrawColor(renderer, color_red(color), color_green(color), color_blue(color), color_alpha(color));
        const SDL_Rect r{10, 100, 500, 300};
        SDL_RenderFillRect(renderer, &r);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(ours, frame_pixels()) << std::hex << color;
    }
    // The translucent fill did mix with the frame: the selected row shows through it.
    draw_frame();
    SDL_RenderPresent(renderer);
    ASSERT_NE(pixel(20, 200), pixel(20, 140));
    fill_rect(10, 100, 500, 300, 0x80ff8040u);
    SDL_RenderPresent(renderer);
    EXPECT_NE(pixel(20, 200), pixel(20, 140));
}

}  // namespace

TEST_F(DrawTest, NoScaleDrawsOnePartOverAnother)
{
    // Every scale a player may choose, in the window it opens on each usable area: the tab
    // strip, the list, the description area and the footer buttons keep to their own bands,
    // one under the other, inside the window.
    const struct {
        int width, height;
    } areas[] = {{640, 480}, {1280, 800}, {1920, 1080}};
    for (const auto& area : areas) {
        for (float chosen = 1.0f; chosen <= 4.0f; chosen += 0.25f) {
            const float s = chosen_scale_that_fits(chosen, area.width, area.height);
            const WindowSize size = window_size_for(s, area.width, area.height);
            SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height) + " at " +
                         std::to_string(chosen) + " (drawn at " + std::to_string(s) + ")");
            ASSERT_LE(size.width, area.width);
            ASSERT_LE(size.height, area.height);
            open(size.width, size.height, s);
            draw();
            const float W = float(size.width), H = float(size.height);
            const float tabs_bottom = (TAB_STRIP_TOP + TAB_STRIP_HEIGHT) * s;
            const float list_bottom = list_top() + list_height();
            const float description_top = H - DESCRIPTION_TOP_MARGIN * s;
            const float description_bottom = description_top + 3 * font_small.line_height;
            const float footer_top = H - FOOTER_BUTTON_TOP_MARGIN * s;
            for (const HitRegion& tab : regions_of(HIT_TAB)) {
                EXPECT_GE(tab.x, 0);
                EXPECT_LE(tab.x + tab.w, W) << "tab " << tab.val2;
                EXPECT_LE(float(tab.y + tab.h), tabs_bottom + 1);
            }
            EXPECT_LE(tabs_bottom, list_top() + 1);
            // At least one whole row shows between the strip and the description.
            EXPECT_GE(list_height(), (LIST_MARGIN + ROW_HEIGHT) * s);
            EXPECT_LE(list_bottom, description_top + 1);
            EXPECT_LE(description_bottom, footer_top + 1);
            const std::vector<HitRegion> buttons = regions_of(HIT_FOOTER_BUTTON);
            ASSERT_EQ(buttons.size(), 4u);
            for (size_t b = 0; b < buttons.size(); b++) {
                EXPECT_GE(float(buttons[b].y), footer_top - 1);
                EXPECT_LE(buttons[b].y + buttons[b].h, H);
                EXPECT_GE(buttons[b].x, 0);
                EXPECT_LE(buttons[b].x + buttons[b].w, W);
                if (b > 0) {
                    EXPECT_LE(buttons[b - 1].x + buttons[b - 1].w, buttons[b].x) << "button " << b;
                }
            }
            for (const HitRegion& row : regions_of(HIT_ROW)) {
                EXPECT_GE(float(row.y), list_top() - 1);
                EXPECT_LE(float(row.y + row.h), list_bottom + 1);
            }
        }
    }
}

TEST_F(DrawTest, ASmallScreenShowsFiveRowsOfTheGameTabAtStartUp)
{
    // The start-up scale of a screen under 900 pixels high, whatever its DPI says: the window
    // opened at it shows the Game tab's first five rows whole. Higher screens keep the DPI's.
    const struct {
        const char* name;
        float dpi;
        int usable_width, usable_height, screen_height;
        float at_most;  // the DPI's own scale, never exceeded
    } cases[] = {
        {"1280 x 800 at 144 DPI, under a title bar", 144, 1280, 770, 800, 1.5f},
        {"1280 x 800 at 192 DPI", 192, 1280, 800, 800, 2.0f},
        {"1280 x 800 at 192 DPI under a panel", 192, 1280, 752, 800, 2.0f},
        {"1366 x 768 at 120 DPI", 120, 1366, 728, 768, 1.25f},
        {"1920 x 1080 at 192 DPI keeps its scale", 192, 1920, 1040, 1080, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float s = fitting_scale(c.dpi, c.usable_width, c.usable_height, c.screen_height);
        EXPECT_LE(s, c.at_most);
        if (c.screen_height >= SMALL_SCREEN_HEIGHT) {
            EXPECT_FLOAT_EQ(s, c.at_most);
            continue;
        }
        const WindowSize size = window_size_for(s, c.usable_width, c.usable_height);
        open(size.width, size.height, s);
        state.current_tab = TAB_GAME;
        state.selected_row = 0;
        state.scroll = 0;
        draw();
        int whole = 0;
        for (int i = 0; i < tab_rows[TAB_GAME].count; i++)
            if (row_y(i) >= list_top() &&
                row_y(i) + row_height(tab_rows[TAB_GAME].rows[i]) <= list_top() + list_height())
                whole++;
        EXPECT_GE(whole, START_ROWS_SHOWN) << "at scale " << s;
    }
}
