// The six tabs' rows: their order, labels, choices and ranges, the codes that reach the
// settings record and the settings table, the value lists and the row layout.
#include "config/levels.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "draw/render_context.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/value_list.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test starts from reset_world and then a scale of 1 on a 921 by 691 frame. The layout test's
// expected list height, 691 - 326 * scale, rests on the height set here.
class RowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world();
        ui_scale = 1.0f;
        frame_width = 921;
        frame_height = 691;
    }
};

// One row as the tables must hold it. For path, choice and number rows, code is a setting code.
// For binding rows it is group * 256 + slot. For headings it is 0.
struct ExpectedRow {
    RowKind kind;
    int code;
    const char* label;
    const char* description;
};

// One-letter kind aliases keep the hand-written tables below to one line per row.
constexpr RowKind H = ROW_HEADING, C = ROW_CHOICE, N = ROW_NUMBER, P = ROW_PATH, K = ROW_KEY_BINDING,
                  G = ROW_PAD_BINDING;

// Each heading and every row under it share one description, so each text is a single constant
// used in both places.
const char* const PAD_BUTTONS = "Binds the selected action to a controller button.";
const char* const PAD_CYCLE = "Binds a cycling action to a controller button.";
const char* const PAD_HOTKEYS =
    "What the game's window does, from a controller. Hold two buttons together to bind both as one, as "
    "Start and Select are for quitting; while they are held, neither reaches the game.";
const char* const P1 = "Binds the selected action to a key.";
const char* const P2 = "Binds the selected action for player 2 on the same keyboard.";
const char* const KEY_HOTKEYS = "What the game's window does, from the keyboard.";
const char* const QUICK_SAVE = "Saves the game to quel.quicksave.";
const char* const QUICK_LOAD = "Loads the most recent quick save.";
const char* const FULLSCREEN = "Toggle between fullscreen and windowed mode.";
const char* const SMOOTHING = "Toggle smoothing on or off for comparison.";
const char* const QUIT = "Leave the game.";

// The twelve button rows of a group and the five hotkey rows, in their shown order.
std::vector<ExpectedRow> buttons(RowKind kind, int group, const char* description)
{
    const struct {
        const char* label;
        int index;
    } order[] = {
        {"Up", 4},
        {"Down", 5},
        {"Left", 6},
        {"Right", 7},
        {"B (Change Weapon)", 0},
        {"A (Change Item)", 8},
        {"Y (Fire)", 1},
        {"X (Use Item)", 9},
        {"L (Radar)", 10},
        {"R (Radar)", 11},
        {"Start", 3},
        {"Select", 2},
    };
    std::vector<ExpectedRow> rows;
    // The group goes in the high byte and the slot in the low byte. For example, player 2's Select
    // is 5 * 256 + 2 = 0x502.
    for (const auto& b : order) rows.push_back({kind, group * 256 + b.index, b.label, description});
    return rows;
}

// Hotkeys are also shown out of slot order. Quit has slot 0 but comes last, and Fullscreen (slot
// 4) is drawn before Toggle Smoothing (slot 3). So the controller's Quit is 3 * 256 + 0 = 0x300.
std::vector<ExpectedRow> hotkeys(RowKind kind, int group)
{
    return {{kind, group * 256 + 1, "Quick Save", QUICK_SAVE},
            {kind, group * 256 + 2, "Quick Load", QUICK_LOAD},
            {kind, group * 256 + 4, "Fullscreen", FULLSCREEN},
            {kind, group * 256 + 3, "Toggle Smoothing", SMOOTHING},
            {kind, group * 256 + 0, "Quit", QUIT}};
}

// Builds the six tabs by hand, in the same order as tab_names. Setting codes run from 0 (ROM) to
// 27 down the page. The only exception is the cheats tab, where codes 24 and 25 are swapped.
std::vector<std::vector<ExpectedRow>> expected_tabs()
{
    std::vector<std::vector<ExpectedRow>> tabs(6);
    tabs[0] = {
        {P, 0, "ROM", "The original game ROM file."},
        {C, 1, "Skip Intro", "Launch the game directly into the title menu."},
        {N, 2, "Starting Level", "Whether to start a new game on a specific level."},
        {N, 3, "Hitbox Size",
         "How far a player reaches for a pickup or a neighbor as a percentage of the original game."},
        {C, 4, "Game Over Blood", "The color of the blood on the game over screen."},
        {C, 5, "Save High Scores", "Whether to save the top scores from one run to the next."},
        {P, 6, "High Scores File", "Where the top scores are kept."},
    };
    tabs[1] = {
        {C, 7, "Fullscreen", "Start the game in fullscreen or in a window."},
        {C, 8, "Widescreen", "Render the game in widescreen."},
        {C, 9, "Filter", "How to upscale the game's visuals."},
        {N, 10, "Window Size", "The size of the window when not fullscreen."},
        {C, 11, "Smoothing", "Whether to enable smoothing for the game's visuals."},
        {C, 12, "Radar", "Whether survivors flash on the radar. If using smoothing, Steady will look better."},
    };
    tabs[2] = {
        {C, 13, "Sound", "Whether to enable sound."},
        {N, 14, "Volume", "The volume level."},
        {C, 15, "All Sound Effects", "Plays sound effects the original game drops sometimes during gameplay."},
        {C, 16, "All Monster Sounds", "Plays monster sounds the original game skips on some levels."},
    };
    tabs[3] = {
        {C, 17, "Controllers", "Whether controllers are enabled."},
        {C, 18, "Twin Stick", "Whether twin stick controls are enabled."},
        {N, 19, "Deadzone", "How far a stick moves before it registers as a percentage of its travel."},
        {C, 20, "Move Stick", "The stick that steers."},
        {C, 21, "Aim Stick", "The stick that aims when twin stick is on."},
        {H, 0, "Buttons", PAD_BUTTONS},
    };
    // The controller tab adds up to 5 settings, 3 headings, 12 buttons, 4 cycle rows and 5
    // hotkeys, which is 29 rows.
    for (const auto& r : buttons(G, 1, PAD_BUTTONS)) tabs[3].push_back(r);
    tabs[3].push_back({H, 0, "Weapons and items", PAD_CYCLE});
    // Cycle rows form group 2, written in hex. For example, 0x200 is 2 * 256 + slot 0.
    tabs[3].push_back({G, 0x200, "Next Weapon", PAD_CYCLE});
    tabs[3].push_back({G, 0x201, "Previous Weapon", PAD_CYCLE});
    tabs[3].push_back({G, 0x202, "Next Item", PAD_CYCLE});
    tabs[3].push_back({G, 0x203, "Previous Item", PAD_CYCLE});
    tabs[3].push_back({H, 0, "Hotkeys", PAD_HOTKEYS});
    for (const auto& r : hotkeys(G, 3)) tabs[3].push_back(r);

    // The keyboard tab has 3 headings, two sets of 12 buttons (groups 4 and 5) and 5 hotkeys
    // (group 6), which is 32 rows.
    tabs[4].push_back({H, 0, "Player 1", P1});
    for (const auto& r : buttons(K, 4, P1)) tabs[4].push_back(r);
    tabs[4].push_back({H, 0, "Player 2", P2});
    for (const auto& r : buttons(K, 5, P2)) tabs[4].push_back(r);
    tabs[4].push_back({H, 0, "Hotkeys", KEY_HOTKEYS});
    for (const auto& r : hotkeys(K, 6)) tabs[4].push_back(r);

    // Infinite Lives (code 25) is drawn above Infinite Ammo (code 24). The shown order is checked,
    // not code order.
    tabs[5] = {
        {H, 0, "Cheats", "Each off unless turned on here. While any is on, the top scores are read and not written."},
        {C, 22, "Invincibility", "Nothing hurts a player."},
        {C, 23, "Invincible Neighbors", "Nothing hurts a neighbor."},
        {C, 25, "Infinite Lives", "Dying does not cost a life."},
        {C, 24, "Infinite Ammo / Uses", "Weapons and items never consume ammo or uses."},
        {C, 26, "Give All Weapons / Items", "Grants every weapon and every item (999 / 99 uses respectively)."},
        {C, 27, "Always Run", "Grants the running shoes effect always."},
    };
    return tabs;
}

// Fields a row's kind does not use must stay empty: no choices unless it is a choice row, and a
// zero range unless it is a number row. A stray value left in an unused field also fails. The
// total of 85 is 7 + 6 + 4 + 29 + 32 + 7.
TEST_F(RowsTest, TablesHoldEveryRowInOrder)
{
    const auto tabs = expected_tabs();
    const int counts[] = {7, 6, 4, 29, 32, 7};
    const char* names[] = {"Game", "Video", "Audio", "Controller", "Keyboard", "Cheats"};
    int total = 0;
    for (int t = 0; t < TAB_COUNT; t++) {
        EXPECT_STREQ(tab_names[t], names[t]);
        // These are assertions rather than expectations, so a count mismatch stops the tab before
        // the loop indexes past the end of either table.
        ASSERT_EQ(tab_rows[t].count, counts[t]) << names[t];
        ASSERT_EQ(static_cast<int>(tabs[t].size()), counts[t]) << names[t];
        for (int i = 0; i < counts[t]; i++) {
            const Row& row = tab_rows[t].rows[i];
            const ExpectedRow& want = tabs[t][i];
            SCOPED_TRACE(std::string(names[t]) + " row " + std::to_string(i));
            EXPECT_EQ(row.kind, want.kind);
            EXPECT_EQ(row.code, want.code);
            EXPECT_STREQ(row.label, want.label);
            EXPECT_STREQ(row.description, want.description);
            if (row.kind != ROW_CHOICE) {
                EXPECT_EQ(row.choices, nullptr);
                EXPECT_EQ(row.choice_count, 0);
            }
            if (row.kind != ROW_NUMBER) {
                EXPECT_EQ(row.min, 0);
                EXPECT_EQ(row.max, 0);
                EXPECT_EQ(row.step, 0);
                EXPECT_FALSE(row.slider);
            }
        }
        total += tab_rows[t].count;
    }
    EXPECT_EQ(total, 85);
}

// The tables are already built when each test starts. Building them again must leave the counts as
// they were, so a rebuild replaces rows rather than adding to them.
TEST_F(RowsTest, BuildingTwiceGivesTheSameTables)
{
    build_rows();
    EXPECT_EQ(tab_rows[TAB_KEYBOARD].count, 32);
    EXPECT_EQ(tab_rows[TAB_CHEATS].count, 7);
}

// Each pair is a stored value and its shown name, in on-screen order. The stick rows offer Left
// (1), Right (2), Off (0), so a choice's position is not its value.
TEST_F(RowsTest, ChoicesInTheirOfferedOrder)
{
    const struct {
        int tab, row;
        std::vector<std::pair<int, std::string>> choices;
    } cases[] = {
        {TAB_GAME, 1, {{0, "Off"}, {1, "On"}}},
        {TAB_GAME, 4, {{0, "Purple"}, {1, "Red"}}},
        {TAB_VIDEO, 1, {{0, "Off"}, {1, "16:9"}, {2, "16:10"}, {3, "21:9"}, {4, "Auto"}}},
        {TAB_VIDEO, 2, {{0, "Sharp"}, {1, "Integer"}, {2, "Linear"}}},
        {TAB_VIDEO, 5, {{0, "Steady"}, {1, "Flashing"}}},
        {TAB_CONTROLLER, 3, {{1, "Left"}, {2, "Right"}, {0, "Off"}}},
        {TAB_CONTROLLER, 4, {{1, "Left"}, {2, "Right"}, {0, "Off"}}},
        {TAB_CHEATS, 6, {{0, "Off"}, {1, "On"}}},
    };
    for (const auto& c : cases) {
        const Row& row = tab_rows[c.tab].rows[c.row];
        SCOPED_TRACE(row.label);
        ASSERT_EQ(row.choice_count, static_cast<int>(c.choices.size()));
        for (int i = 0; i < row.choice_count; i++) {
            EXPECT_EQ(row.choices[i].value, c.choices[i].first);
            EXPECT_EQ(row.choices[i].name, c.choices[i].second);
        }
    }
}

// Starting Level is not a slider and reaches down to -1, its off value. Hitbox, Volume and
// Deadzone are sliders. For example, Hitbox covers 100 to 200 in steps of 5, which is 21
// positions.
TEST_F(RowsTest, NumberRanges)
{
    const struct {
        int tab, row, min, max, step;
        bool slider;
    } cases[] = {
        {TAB_GAME, 2, -1, 55, 1, false}, {TAB_GAME, 3, 100, 200, 5, true},    {TAB_VIDEO, 3, 1, 8, 1, false},
        {TAB_AUDIO, 1, 0, 100, 5, true}, {TAB_CONTROLLER, 2, 5, 90, 1, true},
    };
    for (const auto& c : cases) {
        const Row& row = tab_rows[c.tab].rows[c.row];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.kind, ROW_NUMBER);
        EXPECT_EQ(row.min, c.min);
        EXPECT_EQ(row.max, c.max);
        EXPECT_EQ(row.step, c.step);
        EXPECT_EQ(row.slider, c.slider);
    }
}

// Labels and descriptions are checked in footer index order, from Defaults to Play.
TEST_F(RowsTest, FooterButtons)
{
    const char* labels[] = {"Defaults", "Save", "Quit", "Play"};
    const char* descriptions[] = {
        "Put this tab back to its defaults. Nothing is written until Save or Play.",
        "Write these settings to the file. Ctrl+S.",
        "Close the launcher. Escape.",
        "Save, then start the game. Ctrl+Enter or F5, or Start on a controller.",
    };
    for (int b = 0; b < FOOTER_BUTTON_COUNT; b++) {
        EXPECT_STREQ(footer_labels[b], labels[b]);
        EXPECT_STREQ(footer_descriptions[b], descriptions[b]);
    }
}

// The keyboard and cheats tabs open with a heading, so their first selectable row is 1. The other
// four tabs start with an editable row.
TEST_F(RowsTest, FirstSelectableRowAndRowAt)
{
    const int first[] = {0, 0, 0, 0, 1, 1};
    for (int t = 0; t < TAB_COUNT; t++) {
        state.current_tab = Tab(t);
        EXPECT_EQ(first_selectable_row(), first[t]) << tab_names[t];
        // row_at gives null for every index outside 0 to count - 1. That includes MAX_ROWS_PER_TAB
        // - 1, which lies inside the rows array but past the tab's count.
        EXPECT_EQ(row_at(-1), nullptr);
        EXPECT_EQ(row_at(tab_rows[t].count), nullptr);
        EXPECT_EQ(row_at(MAX_ROWS_PER_TAB - 1), nullptr);
        EXPECT_EQ(row_at(tab_rows[t].count - 1), &tab_rows[t].rows[tab_rows[t].count - 1]);
    }
}

TEST_F(RowsTest, LauncherStateStartsWithNothingOpen)
{
    // Every field checked below away from its starting value (the record holds the chooser's
    // strings and lists, so it is no longer filled bytewise).
    state.current_tab = TAB_CHEATS;
    state.footer_focus = true;
    state.footer_button = FOOTER_SAVE;
    state.scroll = 90;
    state.hover_row = 3;
    state.editing = true;
    state.capturing = true;
    state.chord_state = CHORD_FIRST_HELD;
    state.slider_drag_row = 4;
    state.browse_press_row = 5;
    state.show_rom_missing = true;
    state.dropdown_row = 6;
    set_status("left over");
    state.pad_style = PAD_STYLE_XBOX;
    state.held_direction = DIRECTION_LEFT;
    state.stick_x = 300;
    state.stick_y = -300;
    state.chooser.open = true;
    state.chooser.folder = "/somewhere/";
    // One call must put back every field, including the chooser's strings. The footer goes back to
    // Play. The row indexes go back to -1, an index for which row_at returns null.
    reset_launcher_state();
    EXPECT_EQ(state.current_tab, 0);
    EXPECT_FALSE(state.footer_focus);
    EXPECT_EQ(state.footer_button, FOOTER_PLAY);
    EXPECT_EQ(state.scroll, 0);
    EXPECT_EQ(state.hover_row, -1);
    EXPECT_FALSE(state.editing);
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(state.chord_state, 0);
    EXPECT_EQ(state.slider_drag_row, -1);
    EXPECT_EQ(state.browse_press_row, -1);
    EXPECT_FALSE(state.show_rom_missing);
    EXPECT_EQ(state.dropdown_row, -1);
    EXPECT_STREQ(state.status_message, "");
    EXPECT_EQ(state.pad_style, 0);
    EXPECT_EQ(state.held_direction, 0);
    EXPECT_EQ(state.stick_x, 0);
    EXPECT_EQ(state.stick_y, 0);
    EXPECT_FALSE(state.chooser.open);
    EXPECT_EQ(state.chooser.folder, "");
    EXPECT_EQ(state.chooser.hover, -1);
}

// read_back differs from written where the setter folds a value. Blood, radar and cheats hold any
// nonzero value as 1, for example 7, -4, 2 or 255. Number fields such as level 49 or deadzone 61
// keep exactly what was written.
TEST_F(RowsTest, SettingValueReadsAndWritesTheNamedField)
{
    // Each code with the field it must reach; the value written is one no other field holds.
    Settings& s = settings;
    const struct {
        int code;
        int written;
        int read_back;
        std::function<int()> field;
    } cases[] = {
        {1, 1, 1, [&] { return s.skip_intro; }},
        {2, 49, 49, [&] { return s.level; }},
        {3, 185, 185, [&] { return s.hitbox; }},
        {4, 7, 1, [&] { return s.blood; }},
        {5, 0, 0, [&] { return s.high_scores; }},
        {7, 0, 0, [&] { return s.fullscreen; }},
        {8, 3, 3, [&] { return s.widescreen; }},
        {9, 2, 2, [&] { return s.filter; }},
        {10, 6, 6, [&] { return s.window_scale; }},
        {11, 0, 0, [&] { return s.smoothing; }},
        {12, -4, 1, [&] { return s.radar; }},
        {13, 0, 0, [&] { return s.audio_enabled; }},
        {14, 35, 35, [&] { return s.volume; }},
        {15, 0, 0, [&] { return s.effect_overlay; }},
        {16, 0, 0, [&] { return s.all_monster_sounds; }},
        {17, 0, 0, [&] { return s.controller_enabled; }},
        {18, 0, 0, [&] { return s.twin_stick; }},
        {19, 61, 61, [&] { return s.deadzone; }},
        {20, 0, 0, [&] { return s.move_stick; }},
        {21, 1, 1, [&] { return s.aim_stick; }},
        {22, 1, 1, [&] { return s.cheats[CHEAT_INVINCIBLE]; }},
        {23, 2, 1, [&] { return s.cheats[CHEAT_INVINCIBLE_NEIGHBORS]; }},
        {24, 1, 1, [&] { return s.cheats[CHEAT_INFINITE_AMMO]; }},
        {25, 1, 1, [&] { return s.cheats[CHEAT_INFINITE_LIVES]; }},
        {26, 1, 1, [&] { return s.cheats[CHEAT_GIVE_ALL]; }},
        {27, 255, 1, [&] { return s.cheats[CHEAT_ALWAYS_RUN]; }},
    };
    for (const auto& c : cases) {
        // Each case starts from defaults, so one case's write cannot make another case pass or
        // fail.
        reset_settings(s);
        Settings before = s;
        set_setting_value(s, c.code, c.written);
        EXPECT_EQ(c.field(), c.read_back) << "code " << c.code;
        EXPECT_EQ(setting_value(s, c.code), c.read_back) << "code " << c.code;
        // Nothing but that field changed.
        set_setting_value(s, c.code, setting_value(before, c.code));
        EXPECT_TRUE(before == s) << "code " << c.code;
    }
}

// Spot checks on the lookup from setting code to its section and key. The last code,
// SETTING_CODE_COUNT - 1, is Always Run, code 27 in the cheats tab.
TEST_F(RowsTest, EachSettingCodeNamesItsEntryOfTheSettingsTable)
{
    const struct {
        int code;
        const char* section;
        const char* key;
    } cases[] = {
        {SET_ROM, "game", "rom"},
        {SET_HIGH_SCORES_FILE, "game", "high_scores_file"},
        {SET_RADAR, "video", "radar"},
        {SET_AUDIO_ENABLED, "audio", "enabled"},
        {SET_CONTROLLER_ENABLED, "controller", "enabled"},
        {SET_AIM_STICK, "controller", "aim_stick"},
        {SET_CHEAT_INVINCIBLE, "cheats", "invincible"},
        {SET_CHEAT_INFINITE_LIVES, "cheats", "infinite_lives"},
        {SETTING_CODE_COUNT - 1, "cheats", "always_run"},
    };
    for (const auto& c : cases) {
        const SettingInfo* info = setting_info(c.code);
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_STREQ(config_sections[info->section].name, c.section);
        EXPECT_STREQ(info->key, c.key);
    }
    // Codes just below and just above the valid range must both give null.
    EXPECT_EQ(setting_info(-1), nullptr);
    EXPECT_EQ(setting_info(SETTING_CODE_COUNT), nullptr);
}

// What a row offers, held against what its entry of the settings table accepts.
void expect_row_agrees(const Row& row, const SettingInfo& info)
{
    Settings& s = settings;
    switch (row.kind) {
    case ROW_PATH:
        EXPECT_EQ(info.kind, SETTING_PATH);
        if (info.kind == SETTING_PATH) {
            EXPECT_EQ(&path_setting(s, row.code), &setting_text(s, info));
        }
        break;
    case ROW_CHOICE: {
        // Words are matched case-insensitively, so a stored word such as a lower-case key still
        // matches its capitalised on-screen name.
        EXPECT_TRUE(info.kind == SETTING_ON_OFF || info.kind == SETTING_WORD) << info.kind;
        // Each value that has a word is offered once, under that word.
        std::set<int32_t> coded, offered;
        for (int i = 0; i < info.word_count; i++) coded.insert(info.words[i].code);
        for (int i = 0; i < row.choice_count; i++) {
            const Choice& c = row.choices[i];
            EXPECT_TRUE(offered.insert(c.value).second) << "offered twice: " << c.value;
            const char* word = setting_word(info, c.value);
            ASSERT_NE(word, nullptr) << "no word for " << c.value;
            EXPECT_EQ(SDL_strcasecmp(c.name, word), 0) << c.name << " against " << word;
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c.name[0])) ||
                        !std::isalpha(static_cast<unsigned char>(c.name[0])))
                << c.name;
        }
        EXPECT_EQ(offered, coded);
        break;
    }
    case ROW_NUMBER: {
        EXPECT_EQ(info.kind, SETTING_NUMBER);
        // Every value offered is one the file can hold, and the ends of the range are offered.
        std::vector<int32_t> values;
        const ValueList list = value_list(row);
        // A slider has no value list, so its positions are rebuilt here from min by step up to
        // max. For example, Hitbox gives 100, 105, …, 200.
        if (row.slider) {
            ASSERT_GT(row.step, 0);
            // For example, Hitbox gives (200 - 100) % 5 = 0 and Volume gives 100 % 5 = 0. A
            // remainder would mean the walk stops short of max and never offers the top end.
            EXPECT_EQ((row.max - row.min) % row.step, 0) << "the top is off the slider's steps";
            for (int32_t v = row.min; v <= row.max; v += row.step) values.push_back(v);
        } else {
            values.assign(list.values, list.values + list.count);
        }
        for (int32_t v : values) {
            // A value outside lowest to highest is allowed only when the entry has a word for it,
            // such as an off value below the range.
            EXPECT_TRUE((v >= info.lowest && v <= info.highest) || setting_word(info, v)) << "offers " << v;
        }
        const std::set<int32_t> offered(values.begin(), values.end());
        for (int32_t end : {info.lowest, info.highest}) EXPECT_EQ(offered.count(end), 1u) << "never offers " << end;
        for (int i = 0; i < info.word_count; i++)
            EXPECT_EQ(offered.count(info.words[i].code), 1u) << "never offers " << info.words[i].text;
        break;
    }
    default: ADD_FAILURE() << "not a setting row";
    }
}

// Every row that edits something reaches one entry of the settings table of its kind, and
// every entry is edited by exactly one row: all 78 settings are on the screen, none twice.
TEST_F(RowsTest, RowsAndTheSettingsTableAgree)
{
    // Binding rows carry group-and-slot codes rather than setting codes. So their entry is found
    // by comparing each table entry's field address with the list action_list returns. Every other
    // row goes through setting_info and the per-kind checks above.
    Settings& s = settings;
    // Keyed by field address, so two rows that edit one setting collide here even if their codes
    // differ.
    std::map<const void*, std::string> edited_by;  // an entry's field -> the row that edits it
    for (int t = 0; t < TAB_COUNT; t++) {
        for (int i = 0; i < tab_rows[t].count; i++) {
            const Row& row = tab_rows[t].rows[i];
            if (row.kind == ROW_HEADING) continue;
            const std::string where = std::string(tab_names[t]) + " row " + std::to_string(i) + " " + row.label;
            SCOPED_TRACE(where);
            const void* field = nullptr;
            if (row.kind == ROW_KEY_BINDING || row.kind == ROW_PAD_BINDING) {
                const BindingList* list = action_list(s, row.code);
                ASSERT_NE(list, nullptr);
                const SettingKind kind = row.kind == ROW_KEY_BINDING ? SETTING_KEY_LIST : SETTING_PAD_LIST;
                const SettingInfo* info = nullptr;
                for (const SettingInfo& e : setting_table)
                    if (e.field(s) == list) info = &e;
                ASSERT_NE(info, nullptr) << "no entry holds this list";
                EXPECT_EQ(info->kind, kind);
                field = list;
            } else {
                const SettingInfo* info = setting_info(row.code);
                ASSERT_NE(info, nullptr);
                expect_row_agrees(row, *info);
                field = info->field(s);
            }
            // emplace fails when the field is already in the map, and the message then names the
            // row that got there first.
            EXPECT_TRUE(edited_by.emplace(field, where).second) << "also edited by " << edited_by[field];
        }
    }
    // No entry is left off the screen on purpose; one that is must be named here with its reason.
    const std::set<std::string> not_shown = {};
    for (const SettingInfo& info : setting_table) {
        const std::string name = std::string(config_sections[info.section].name) + "." + info.key;
        EXPECT_EQ(edited_by.count(info.field(s)) == 0, not_shown.count(name) == 1) << name;
    }
    // There are 28 setting codes (0 to 27) plus 50 binding rows (12 + 4 + 5 controller, 12 + 12 +
    // 5 keyboard), which is 78.
    EXPECT_EQ(edited_by.size(), static_cast<size_t>(SETTING_COUNT));
}

// The off value comes first, then each level exactly once. The set's first and last elements show
// the levels span 0 to LEVEL_COUNT - 1 with no gaps, given the set's size.
TEST_F(RowsTest, StartingLevelOffersOffAndEachLevelOnceWithATitle)
{
    state.current_tab = TAB_GAME;
    const ValueList list = value_list(*row_at(2));
    ASSERT_EQ(list.count, LEVEL_COUNT + 1);
    EXPECT_EQ(list.values[0], LEVEL_OFF);
    std::set<int32_t> levels(list.values + 1, list.values + list.count);
    EXPECT_EQ(levels.size(), static_cast<size_t>(LEVEL_COUNT));
    EXPECT_EQ(*levels.begin(), 0);
    EXPECT_EQ(*levels.rbegin(), LEVEL_COUNT - 1);
    for (int level = 0; level < LEVEL_COUNT; level++) {
        ASSERT_NE(level_titles[level], nullptr) << level;
        EXPECT_GT(std::strlen(level_titles[level]), 0u) << level;
    }
    // Numbered levels first, then the credits, then the bonus rooms.
    for (int i = 2; i < list.count; i++)
        EXPECT_LE(level_kind(list.values[i - 1]), level_kind(list.values[i])) << "at " << i;
}

// Codes 0 and 6 are the two path rows, which this interface does not read or write as numbers. -1
// and 28 fall outside the codes. 256 and 0x104 are binding-style codes. All of them write nothing
// and read 0.
TEST_F(RowsTest, PathAndUnknownCodesReadZeroAndChangeNothing)
{
    for (int code : {0, 6, -1, 28, 256, 0x104}) {
        Settings before = settings;
        set_setting_value(settings, code, 5);
        EXPECT_TRUE(before == settings) << "code " << code;
        EXPECT_EQ(setting_value(settings, code), 0) << "code " << code;
    }
    // A flag holding something other than 0 or 1 still reads as a flag.
    settings.smoothing = 9;
    EXPECT_EQ(setting_value(settings, SET_SMOOTHING), 1);
    // Level is a number, not a flag, so -1 comes back unchanged instead of being folded to 1.
    settings.level = -1;
    EXPECT_EQ(setting_value(settings, SET_LEVEL), -1);
}

// A code decodes as group in the high byte and slot in the low byte. Each null case runs one past
// a group's slots: 0x20C is past the 4 cycle slots, 0x305 past the 5 hotkeys, and 0x40C past the
// 12 buttons. The others name a group with no lists (7 or 0) or are negative.
TEST_F(RowsTest, ActionListFindsTheListOfEachGroup)
{
    Settings& s = settings;
    const struct {
        ActionCode code;
        BindingList* list;
    } cases[] = {
        {0x104, &s.pad_buttons[SNES_UP]},
        {0x203, &s.pad_cycle[CYCLE_PREVIOUS_ITEM]},
        {0x300, &s.pad_hotkeys[HOTKEY_QUIT]},
        {0x40B, &s.key_buttons[0][SNES_R]},
        {0x502, &s.key_buttons[1][SNES_SELECT]},
        {0x604, &s.key_hotkeys[HOTKEY_FULLSCREEN]},
        {0x20C, nullptr},
        {0x305, nullptr},
        {0x40C, nullptr},
        {0x700, nullptr},
        {0x000, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(action_list(s, c.code), c.list) << std::hex << c.code;
}

TEST_F(RowsTest, ValueLists)
{
    // The 57 values are -1 (off), then 1 to 49 at positions 1 to 49, then level 0 at position 50,
    // then 50 to 55 at positions 51 to 56. That is 1 + 49 + 1 + 6.
    state.current_tab = TAB_GAME;
    const ValueList level = value_list(*row_at(2));
    ASSERT_EQ(level.count, 57);
    EXPECT_EQ(level.values[0], -1);
    EXPECT_EQ(level.values[1], 1);
    EXPECT_EQ(level.values[48], 48);
    EXPECT_EQ(level.values[49], 49);
    EXPECT_EQ(level.values[50], 0);
    EXPECT_EQ(level.values[51], 50);
    EXPECT_EQ(level.values[56], 55);
    // Path rows and sliders give empty lists. A slider is walked by its step instead.
    EXPECT_EQ(value_list(*row_at(0)).count, 0);  // path
    EXPECT_EQ(value_list(*row_at(3)).count, 0);  // slider

    // The stick list keeps the offered order, so 1 (Left) comes first and 0 (Off) last.
    const ValueList sticks = value_list(tab_rows[TAB_CONTROLLER].rows[3]);
    ASSERT_EQ(sticks.count, 3);
    EXPECT_EQ(sticks.values[0], 1);
    EXPECT_EQ(sticks.values[2], 0);

    const ValueList window = value_list(tab_rows[TAB_VIDEO].rows[3]);
    ASSERT_EQ(window.count, 8);
    EXPECT_EQ(window.values[0], 1);
    EXPECT_EQ(window.values[7], 8);

    // A stepped list longer than the buffer stops at 64 values.
    Row wide{ROW_NUMBER, SET_VOLUME, "", "", nullptr, 0, 0, 1000, 1, false};
    const ValueList capped = value_list(wide);
    EXPECT_EQ(capped.count, MAX_VALUE_LIST);
    EXPECT_EQ(capped.values[63], 63);
    // A heading and a key binding row have no values to list.
    EXPECT_EQ(value_list(tab_rows[TAB_KEYBOARD].rows[0]).count, 0);
    EXPECT_EQ(value_list(tab_rows[TAB_KEYBOARD].rows[1]).count, 0);
}

// Layout in unscaled units is 10 of top padding, 58 per heading and 44 per other row, all
// multiplied by ui_scale. row_top holds one entry past the last row. For the keyboard, row_top[32]
// is 10 + 174 + 1276 + 10 = 1470, including 10 of bottom padding.
TEST_F(RowsTest, LayoutRowsAtScaleOneAndTwo)
{
    state.current_tab = TAB_KEYBOARD;
    for (float s : {1.0f, 2.0f}) {
        ui_scale = s;
        layout_rows();
        EXPECT_FLOAT_EQ(row_top[0], 10 * s);
        EXPECT_FLOAT_EQ(row_top[1], 68 * s);   // under the 58-high heading
        EXPECT_FLOAT_EQ(row_top[2], 112 * s);  // under a 44-high row
        EXPECT_FLOAT_EQ(row_top[14], (10 + 2 * 58 + 12 * 44) * s);
        EXPECT_FLOAT_EQ(row_top[32], (10 + 3 * 58 + 29 * 44 + 10) * s);
        EXPECT_FLOAT_EQ(list_top(), 170 * s);
        // At scale 1 the list is 691 - 326 = 365 high. At scale 2 it is 691 - 652 = 39.
        EXPECT_FLOAT_EQ(list_height(), 691 - 326 * s);
    }
    // The audio tab's 4 rows end at 10 + 176 + 10 = 196, which fits inside the 365-high list.
    // max_scroll then comes out below zero rather than being held at zero.
    state.current_tab = TAB_AUDIO;
    ui_scale = 1;
    layout_rows();
    EXPECT_FLOAT_EQ(row_top[4], 10 + 4 * 44 + 10);
    EXPECT_LT(max_scroll(), 0);
}

}  // namespace
