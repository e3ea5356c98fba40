// Selection, scrolling and value stepping on the screen model: tabs, the selected row, the
// footer's focus, the drop-down list and its window, the slider drag, and the footer buttons
// (Defaults per tab, Save; Quit and Play only ask).
#include "config/config_reader.h"
#include "config/settings.h"
#include "draw/render_context.h"
#include "screen/dropdown.h"
#include "screen/footer.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/selection.h"
#include "screen/value_stepping.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each test starts from reset_world() with a 921 by 691 frame at scale 1 and pixel ratio 1, and
// the geometry constants L and KEYBOARD_CONTENT below are worked out from exactly these values.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world();
        ui_scale = 1.0f;
        pixel_ratio = 1.0f;
        // Of these 691 pixels the list gets 691 - 326 = 365 (L) at scale 1, and only 691 - 652 =
        // 39 at scale 2.
        frame_width = 921;
        frame_height = 691;
    }

    // Sets the tab and row directly, without switch_tab's resets, so each case keeps whatever
    // scroll, footer focus or open list it then sets up itself.
    static void select(int tab, int row)
    {
        state.current_tab = Tab(tab);
        state.selected_row = row;
    }
};

// The list height of a 691-pixel frame at scale 1, and the Keyboard tab's geometry.
constexpr float L = 691 - 326;
// 10 pixels of padding above and below, three headings of 58 and 29 rows of 44 give 1470 pixels,
// so the Keyboard tab scrolls at most 1470 - 365 = 1105.
constexpr float KEYBOARD_CONTENT = 10 + 3 * 58 + 29 * 44 + 10;

TEST_F(ScreenTest, SwitchTabWrapsAndResets)
{
    // The tab argument wraps at both ends, even far out of range (-6 gives Game, 11 gives Cheats),
    // and the selection lands on the tab's first selectable row: 0 on Game, 1 on Keyboard and
    // Cheats.
    const struct {
        int from;
        int arg;
        int tab;
        int selected;
    } cases[] = {
        {TAB_CHEATS, TAB_CHEATS + 1, TAB_GAME, 0},
        {TAB_GAME, TAB_GAME - 1, TAB_CHEATS, 1},
        {TAB_GAME, -6, TAB_GAME, 0},
        {TAB_AUDIO, TAB_KEYBOARD, TAB_KEYBOARD, 1},
        {TAB_KEYBOARD, 11, TAB_CHEATS, 1},
    };
    for (const auto& c : cases) {
        select(c.from, 3);
        state.scroll = 120;
        state.footer_focus = true;
        state.footer_button = FOOTER_SAVE;
        state.hover_row = 2;
        state.dropdown_row = 1;
        state.capturing = true;
        // switch_tab clears the scroll, footer focus, an open list and key capture, but keeps the
        // footer button and hover row, as the last two expectations check.
        switch_tab(c.arg);
        EXPECT_EQ(state.current_tab, c.tab) << "switch_tab(" << c.arg << ")";
        EXPECT_EQ(state.selected_row, c.selected);
        EXPECT_EQ(state.scroll, 0);
        EXPECT_FALSE(state.footer_focus);
        EXPECT_EQ(state.dropdown_row, -1);
        EXPECT_FALSE(state.capturing);
        EXPECT_EQ(state.footer_button, FOOTER_SAVE);
        EXPECT_EQ(state.hover_row, 2);
    }
}

// A running text edit is stored into settings before the tab changes or a list opens, so typed
// text isn't lost; Game row 0 holds the ROM name.
TEST_F(ScreenTest, SwitchingTabOrOpeningAListStoresARunningEdit)
{
    const struct {
        const char* name;
        void (*action)();
    } cases[] = {
        {"switch_tab", [] { switch_tab(TAB_VIDEO); }},
        {"open_dropdown", [] { open_dropdown(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        select(TAB_GAME, 0);
        state.editing = true;
        state.edit_row = 0;
        std::strcpy(state.edit_text, "typed.sfc");
        c.action();
        EXPECT_FALSE(state.editing);
        EXPECT_EQ(settings.rom, "typed.sfc");
    }
    // Only the last case, open_dropdown(1), leaves a list open once the loop ends.
    EXPECT_EQ(state.dropdown_row, 1);
}

TEST_F(ScreenTest, MoveSelection)
{
    // Wanted scrolls keep a 4-pixel margin: down to row 14 puts its bottom, 10 + 2*58 + 13*44 =
    // 698, 4 above the list's bottom, so scroll 698 - 365 + 4 = 337; up to row 19 puts its top,
    // 874, 4 below the list's top, so 870.
    const struct {
        const char* name;
        int tab, row;
        bool footer;
        float scroll;
        int direction;
        int want_row;
        bool want_footer;
        float want_scroll;
    } cases[] = {
        {"up from Keyboard's first row scrolls to the top", TAB_KEYBOARD, 1, false, 80, -1, 1, false, 0},
        {"down over a heading", TAB_KEYBOARD, 12, false, 0, +1, 14, false, 10 + 2 * 58 + 13 * 44 - L + 4},
        {"down within the view keeps the scroll", TAB_KEYBOARD, 2, false, 0, +1, 3, false, 0},
        {"up to a row above the view", TAB_KEYBOARD, 20, false, 900, -1, 19, false, 10 + 2 * 58 + 17 * 44 - 4},
        {"up under a heading shows the heading", TAB_KEYBOARD, 15, false, 700, -1, 14, false, 10 + 58 + 12 * 44 - 4},
        {"down past the last row focuses the footer", TAB_KEYBOARD, 31, false, 1105, +1, 31, true, 1105},
        {"down in the footer does nothing", TAB_GAME, 2, true, 0, +1, 2, true, 0},
        {"up from the footer selects the last row", TAB_KEYBOARD, 3, true, 0, -1, 31, false,
         KEYBOARD_CONTENT - 10 - L + 4},
        {"up from the footer on a short tab", TAB_GAME, 1, true, 0, -1, 6, false, 0},
        {"up from Game's first row", TAB_GAME, 0, false, 0, -1, 0, false, 0},
        {"down from Cheats' last row", TAB_CHEATS, 6, false, 0, +1, 6, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.tab, c.row);
        state.footer_focus = c.footer;
        state.scroll = c.scroll;
        // Moving up onto the first row under a heading shows the heading: row 14's scroll is
        // heading 13's top, 10 + 58 + 12*44 = 596, less 4, so 592. From the footer the last row
        // returns with scroll 1460 - 365 + 4 = 1099, and Game, whose rows 0 to 6 fit, stays at 0.
        move_selection(c.direction);
        EXPECT_EQ(state.selected_row, c.want_row);
        EXPECT_EQ(state.footer_focus, c.want_footer);
        EXPECT_FLOAT_EQ(state.scroll, c.want_scroll);
    }
}

TEST_F(ScreenTest, FooterFocusKeepsTheLastButton)
{
    // Down from Cheats' last row gives the footer focus with Play as its button; from then on
    // step_value moves between buttons, Defaults and Play wrapping into each other, and leaves
    // settings unchanged.
    select(TAB_CHEATS, 6);
    move_selection(+1);
    EXPECT_TRUE(state.footer_focus);
    EXPECT_EQ(state.footer_button, FOOTER_PLAY);
    const struct {
        int from, direction, to;
    } cases[] = {
        {FOOTER_DEFAULTS, -1, FOOTER_PLAY},
        {FOOTER_PLAY, +1, FOOTER_DEFAULTS},
        {FOOTER_SAVE, +1, FOOTER_QUIT},
        {FOOTER_QUIT, -1, FOOTER_SAVE},
    };
    const Settings before = settings;
    for (const auto& c : cases) {
        state.footer_button = FooterButton(c.from);
        step_value(c.direction);
        EXPECT_EQ(state.footer_button, c.to) << c.from << " by " << c.direction;
    }
    EXPECT_TRUE(before == settings);
}

TEST_F(ScreenTest, EnsureRowVisibleAndClampScroll)
{
    select(TAB_KEYBOARD, 1);
    state.scroll = 5000;
    layout_rows();
    // 5000 is cut to the content height less the list, 1470 - 365 = 1105, and below -30 is raised
    // to 0.
    clamp_scroll();
    EXPECT_FLOAT_EQ(state.scroll, KEYBOARD_CONTENT - L);
    state.scroll = -30;
    clamp_scroll();
    EXPECT_FLOAT_EQ(state.scroll, 0);

    // At scale 2 every length doubles, the frame stays.
    ui_scale = 2;
    state.scroll = 0;
    // At scale 2 row 12's bottom is 2 * 596 = 1192 and the list is 39 high, so the scroll becomes
    // 1192 - 39 + 8 = 1161, the 4-pixel margin doubled too.
    ensure_row_visible(12);
    EXPECT_FLOAT_EQ(state.scroll, 2 * (10 + 58 + 12 * 44) - (691 - 652) + 8);
    state.scroll = 0;
    ensure_row_visible(99);  // no such row
    EXPECT_FLOAT_EQ(state.scroll, 0);

    // A tab that fits never scrolls.
    ui_scale = 1;
    select(TAB_GAME, 6);
    state.scroll = 40;
    ensure_row_visible(6);
    EXPECT_FLOAT_EQ(state.scroll, 0);
}

TEST_F(ScreenTest, StepValue)
{
    // Choice rows wrap, the Level list doesn't: it runs off, 1 to 48, 49 (credits), 0 (bonus
    // room), 50 to 55, so 48 steps to 49, 0 to 50, and both ends stay. Sliders move onto their
    // step: hitbox goes by 5, and 152 becomes 155 right or 150 left.
    const struct {
        const char* name;
        int tab, row, start, direction, want;
    } cases[] = {
        {"choice right", TAB_GAME, 1, 0, +1, 1},
        {"choice wraps right", TAB_GAME, 1, 1, +1, 0},
        {"choice wraps left", TAB_VIDEO, 1, 0, -1, 4},
        {"move stick off right gives left", TAB_CONTROLLER, 3, 0, +1, 1},
        {"move stick off left gives right", TAB_CONTROLLER, 3, 0, -1, 2},
        {"move stick left left gives off", TAB_CONTROLLER, 3, 1, -1, 0},
        {"unlisted choice steps from the first", TAB_VIDEO, 2, 9, +1, 1},
        {"level off right gives 1", TAB_GAME, 2, -1, +1, 1},
        {"level 48 right gives the credits", TAB_GAME, 2, 48, +1, 49},
        {"level 49 right gives bonus room 0", TAB_GAME, 2, 49, +1, 0},
        {"level 0 right gives 50", TAB_GAME, 2, 0, +1, 50},
        {"level 0 left gives 49", TAB_GAME, 2, 0, -1, 49},
        {"level 55 right stays", TAB_GAME, 2, 55, +1, 55},
        {"level off left stays", TAB_GAME, 2, -1, -1, -1},
        {"window size 8 right stays", TAB_VIDEO, 3, 8, +1, 8},
        {"window size 1 left stays", TAB_VIDEO, 3, 1, -1, 1},
        {"hitbox 150 right", TAB_GAME, 3, 150, +1, 155},
        {"hitbox 150 left", TAB_GAME, 3, 150, -1, 145},
        {"hitbox 152 right", TAB_GAME, 3, 152, +1, 155},
        {"hitbox 152 left", TAB_GAME, 3, 152, -1, 150},
        {"hitbox 200 right stays", TAB_GAME, 3, 200, +1, 200},
        {"hitbox 100 left stays", TAB_GAME, 3, 100, -1, 100},
        {"only the sign of a slider step counts", TAB_GAME, 3, 150, +3, 155},
        {"volume 0 left stays", TAB_AUDIO, 1, 0, -1, 0},
        {"deadzone 24 right", TAB_CONTROLLER, 2, 24, +1, 25},
        {"cheat flag right", TAB_CHEATS, 3, 0, +1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        select(c.tab, c.row);
        // row_at gives the row's setting code, so every case sets and reads its field the same way
        // through set_setting_value and setting_value.
        const int code = row_at(c.row)->code;
        set_setting_value(settings, code, c.start);
        step_value(c.direction);
        EXPECT_EQ(setting_value(settings, code), c.want);
    }
}

TEST_F(ScreenTest, StepValueLeavesOtherRowsAlone)
{
    const struct {
        int tab, row;
    } cases[] = {
        {TAB_GAME, 0}, {TAB_GAME, 6}, {TAB_KEYBOARD, 0}, {TAB_KEYBOARD, 5}, {TAB_CONTROLLER, 7}, {TAB_GAME, 40},
    };
    // A step each way must leave settings equal on rows with nothing to step, such as Keyboard's
    // heading at 0 or Game row 40, which doesn't exist.
    for (const auto& c : cases) {
        select(c.tab, c.row);
        const Settings before = settings;
        step_value(+1);
        step_value(-1);
        EXPECT_TRUE(before == settings) << c.tab << "/" << c.row;
    }
}

TEST_F(ScreenTest, OpenDropdown)
{
    // The list shows 10 entries and opens with the highlight 5 below the window's top, clamped to
    // the list: Level 30 is entry 30, first 25; Level 55 is entry 56, and 56 - 5 = 51 is cut to 57
    // - 10 = 47. A value not in the list, like 77, highlights entry 0.
    const struct {
        const char* name;
        int tab, row, value;
        int highlight, first;
    } cases[] = {
        {"window size at 8", TAB_VIDEO, 3, 8, 7, 0},       {"window size at 1", TAB_VIDEO, 3, 1, 0, 0},
        {"level at 55", TAB_GAME, 2, 55, 56, 47},          {"level at 30", TAB_GAME, 2, 30, 30, 25},
        {"level at 0 (entry 50)", TAB_GAME, 2, 0, 50, 45}, {"level off", TAB_GAME, 2, -1, 0, 0},
        {"level out of the list", TAB_GAME, 2, 77, 0, 0},  {"aim stick at off", TAB_CONTROLLER, 4, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        select(c.tab, 0);
        // Opening a list must take the selection to its row and the focus off the footer, so both
        // are set elsewhere first.
        state.footer_focus = true;
        set_setting_value(settings, row_at(c.row)->code, c.value);
        open_dropdown(c.row);
        EXPECT_EQ(state.dropdown_row, c.row);
        EXPECT_EQ(state.selected_row, c.row);
        EXPECT_FALSE(state.footer_focus);
        EXPECT_EQ(state.dropdown_visible, 10);
        EXPECT_EQ(state.dropdown_highlight, c.highlight);
        EXPECT_EQ(state.dropdown_first, c.first);
    }
}

TEST_F(ScreenTest, OpenDropdownOnRowsWithoutAList)
{
    const struct {
        int tab, row;
    } cases[] = {
        {TAB_GAME, 0},     {TAB_GAME, 3},  {TAB_AUDIO, 1}, {TAB_KEYBOARD, 0},
        {TAB_KEYBOARD, 1}, {TAB_GAME, -1}, {TAB_GAME, 7},
    };
    for (const auto& c : cases) {
        reset_launcher_state();
        select(c.tab, 1);
        state.footer_focus = true;
        // On a row with no list, including rows -1 and 7 outside Game's rows 0 to 6, nothing
        // changes: no list opens, the selection and footer focus stay.
        open_dropdown(c.row);
        EXPECT_EQ(state.dropdown_row, -1) << c.tab << "/" << c.row;
        EXPECT_EQ(state.selected_row, 1);
        EXPECT_TRUE(state.footer_focus);
    }
}

TEST_F(ScreenTest, MoveDropdownAndItsWindow)
{
    const struct {
        const char* name;
        int start_value, distance;
        int highlight, first;
    } cases[] = {
        {"End on 57 entries", 30, 64, 56, 47},
        {"Home on 57 entries", 30, -64, 0, 0},
        {"one down inside the window", 30, 1, 31, 25},
        {"page down past the window", 30, 9, 39, 30},
        {"page up past the window's top", 30, -9, 21, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(TAB_GAME, 2);
        settings.level = c.start_value;
        open_dropdown(2);
        // The window moves only as far as the highlight needs: from entries 25 to 34, 31 keeps it,
        // 39 becomes its last entry (first 30), and 21 its first.
        move_dropdown(c.distance);
        EXPECT_EQ(state.dropdown_highlight, c.highlight);
        EXPECT_EQ(state.dropdown_first, c.first);
        EXPECT_EQ(settings.level, c.start_value);  // nothing stored before the commit
    }
}

TEST_F(ScreenTest, ClampDropdownWindow)
{
    const struct {
        int highlight, first, visible, count;
        int want_first;
    } cases[] = {
        {3, 5, 10, 57, 3},     // highlight above the window
        {20, 5, 10, 57, 11},   // highlight below it
        {56, 50, 10, 57, 47},  // window past the end
        {2, 0, 4, 3, 0},       // fewer entries than shown
        {7, 2, 6, 57, 2},      // inside: unchanged
    };
    for (const auto& c : cases) {
        state.dropdown_highlight = c.highlight;
        state.dropdown_first = c.first;
        state.dropdown_visible = c.visible;
        // first is held between highlight - visible + 1 and highlight, then between 0 and count -
        // visible: highlight 20 with 10 shown gives 11, and with only 3 entries it stays 0.
        clamp_dropdown_window(c.count);
        EXPECT_EQ(state.dropdown_first, c.want_first) << c.highlight << " " << c.first << " " << c.visible;
    }
}

TEST_F(ScreenTest, CommitDropdown)
{
    const struct {
        const char* name;
        int tab, row, highlight;
        int want;
    } cases[] = {
        {"picks the highlighted level", TAB_GAME, 2, 50, 0},
        {"picks off for the move stick", TAB_CONTROLLER, 3, 2, 0},
        {"a highlight outside the list changes nothing", TAB_GAME, 2, 57, -1},
        {"a negative highlight changes nothing", TAB_VIDEO, 3, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        select(c.tab, c.row);
        open_dropdown(c.row);
        state.dropdown_highlight = c.highlight;
        // The highlight is a list index: Level's entry 50 is level 0, and the move stick's entry 2
        // is off, value 0; an index outside the list closes it and keeps the default (-1 for
        // Level, 1 for window size).
        commit_dropdown();
        EXPECT_EQ(state.dropdown_row, -1);
        EXPECT_EQ(setting_value(settings, row_at(c.row)->code), c.want);
    }
}

TEST_F(ScreenTest, DragSlider)
{
    // The Volume track: 460 wide from x 278, its region widened by 8 on both sides.
    const int region_x = 270, region_w = 476;
    const struct {
        const char* name;
        float ratio;
        int row, region_row, x;
        int want;
    } cases[] = {
        {"left of the track gives min", 1, 1, 1, 100, 0},
        {"right of the track gives max", 1, 1, 1, 900, 100},
        {"halfway gives 50", 1, 1, 1, 278 + 230, 50},
        {"near a step snaps to it", 1, 1, 1, 278 + 124, 25},  // t 0.27
        {"window units times the pixel ratio", 2, 1, 1, (278 + 230) / 2, 50},
        {"no region for the row", 1, 1, 3, 900, 99},
        {"not a slider row", 1, 0, 0, 900, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(TAB_AUDIO, 1);
        settings.volume = 99;
        pixel_ratio = c.ratio;
        hit_regions.count = 0;
        hit_regions.regions[hit_regions.count++] = {0, 200, 921, 44, HIT_ROW, c.region_row, 0};
        hit_regions.regions[hit_regions.count++] = {region_x, 206, region_w, 32, HIT_SLIDER, c.region_row, 0};
        // The value is the place along the 460-pixel track beginning at 278, 8 inside the region:
        // 278 + 124 gives 124 / 460, about 0.27 or 27 of 100, which snaps to 25. At pixel ratio 2,
        // x 254 is doubled to 508, the middle. With no region for the row, or on a row that is no
        // slider, volume stays 99.
        drag_slider(c.row, c.x);
        EXPECT_EQ(settings.volume, c.want);
    }
}

TEST_F(ScreenTest, DragSliderSnapsFromMin)
{
    // Deadzone runs 5..90 by 1: the far right is 90 and the far left 5.
    select(TAB_CONTROLLER, 2);
    hit_regions.regions[0] = {270, 206, 476, 32, HIT_SLIDER, 2, 0};
    hit_regions.count = 1;
    // Far left gives the slider's minimum, 5, not 0.
    drag_slider(2, 0);
    EXPECT_EQ(settings.deadzone, 5);
    drag_slider(2, 2000);
    EXPECT_EQ(settings.deadzone, 90);
    // Hitbox 100..200 by 5, at t = 0.5: 150.
    select(TAB_GAME, 3);
    // count is still 1, so this region takes the place of the deadzone one.
    hit_regions.regions[0] = {270, 206, 476, 32, HIT_SLIDER, 3, 0};
    settings.hitbox = 100;
    // t = 230 / 460 = 0.5, and 100 + 0.5 * (200 - 100) = 150.
    drag_slider(3, 278 + 230);
    EXPECT_EQ(settings.hitbox, 150);
}

TEST_F(ScreenTest, DefaultsOnTheKeyboardTabLeavesPadListsAlone)
{
    select(TAB_KEYBOARD, 5);
    state.scroll = 200;
    settings.key_buttons[0][SNES_B] = {{SDLK_m, SDLK_n, NO_KEY, NO_KEY}};
    settings.key_buttons[1][SNES_START] = {{SDLK_p, NO_KEY, NO_KEY, NO_KEY}};
    settings.key_hotkeys[HOTKEY_QUIT] = {{SDLK_q, SDLK_ESCAPE, NO_KEY, NO_KEY}};
    settings.pad_buttons[SNES_B] = {{5, 8, NO_PAD_INPUT, NO_PAD_INPUT}};
    settings.pad_hotkeys[HOTKEY_QUICK_SAVE] = {{6, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    settings.volume = 35;
    Settings expected = default_settings;
    expected.pad_buttons[SNES_B] = settings.pad_buttons[SNES_B];
    expected.pad_hotkeys[HOTKEY_QUICK_SAVE] = settings.pad_hotkeys[HOTKEY_QUICK_SAVE];
    expected.volume = 35;

    // Defaults on Keyboard reset both key_buttons lists and the key hotkeys but keep pad lists and
    // other tabs' values like volume 35; it asks the caller for nothing and keeps the selection
    // and scroll.
    EXPECT_EQ(footer_action(FOOTER_DEFAULTS), REQUEST_NONE);
    EXPECT_TRUE(expected == settings);
    EXPECT_EQ(state.selected_row, 5);
    EXPECT_EQ(state.scroll, 200);
}

TEST_F(ScreenTest, DefaultsPerTab)
{
    // Change everything the Game tab shows and one thing of each other tab.
    settings.rom = "other.sfc";
    settings.high_scores_file = "scores.txt";
    settings.skip_intro = 1;
    settings.level = 12;
    settings.hitbox = 180;
    settings.blood = 1;
    settings.high_scores = 0;
    settings.window_scale = 3;
    settings.deadzone = 50;
    settings.pad_cycle[CYCLE_NEXT_ITEM].slots[0] = 3;
    settings.cheats[CHEAT_GIVE_ALL] = 1;

    select(TAB_GAME, 0);
    // Defaults act on the current tab only: Game resets every value it shows and leaves window
    // scale and deadzone as they were.
    reset_tab_to_defaults();
    EXPECT_EQ(settings.rom, "Quellmire (USA).sfc");
    EXPECT_EQ(settings.high_scores_file, "");
    EXPECT_EQ(settings.skip_intro, 0);
    EXPECT_EQ(settings.level, -1);
    EXPECT_EQ(settings.hitbox, 150);
    EXPECT_EQ(settings.blood, 0);
    EXPECT_EQ(settings.high_scores, 1);
    EXPECT_EQ(settings.window_scale, 3);
    EXPECT_EQ(settings.deadzone, 50);

    select(TAB_CONTROLLER, 0);
    // Controller resets the deadzone and pad cycle slots but leaves Cheats' values.
    reset_tab_to_defaults();
    EXPECT_EQ(settings.deadzone, 24);
    EXPECT_EQ(settings.pad_cycle[CYCLE_NEXT_ITEM].slots[0], 10);
    EXPECT_EQ(settings.window_scale, 3);
    EXPECT_EQ(settings.cheats[CHEAT_GIVE_ALL], 1);

    select(TAB_CHEATS, 1);
    reset_tab_to_defaults();
    EXPECT_EQ(settings.cheats[CHEAT_GIVE_ALL], 0);
    EXPECT_EQ(settings.window_scale, 3);
}

TEST_F(ScreenTest, QuitPlayAndUnknownFooterButtonsOnlyAsk)
{
    select(TAB_VIDEO, 2);
    settings.window_scale = 4;
    const Settings before = settings;
    // Quit and Play only return a request for the caller to act on; 4 and -1, no buttons, return
    // REQUEST_NONE.
    EXPECT_EQ(footer_action(FOOTER_QUIT), REQUEST_QUIT);
    EXPECT_EQ(footer_action(FOOTER_PLAY), REQUEST_PLAY);
    EXPECT_EQ(footer_action(4), REQUEST_NONE);
    EXPECT_EQ(footer_action(-1), REQUEST_NONE);
    EXPECT_TRUE(before == settings);
    EXPECT_EQ(state.selected_row, 2);
}

TEST_F(ScreenTest, SaveWritesTheFileEachTimeItIsChosen)
{
    TempDir dir;
    const std::string path = dir.file("quel.ini");
    // footer_action saves to the global config_file, pointed here into the temporary folder.
    std::snprintf(config_file, sizeof config_file, "%s", path.c_str());
    settings.volume = 35;
    EXPECT_EQ(footer_action(FOOTER_SAVE), REQUEST_NONE);
    ASSERT_TRUE(file_exists(path));
    EXPECT_NE(read_file(path).find("volume = 35"), std::string::npos);
    // Nothing changed since, and it is written all the same.
    std::remove(path.c_str());
    EXPECT_EQ(footer_action(FOOTER_SAVE), REQUEST_NONE);
    EXPECT_TRUE(file_exists(path));
}

}  // namespace
