// The settings record: its defaults, the settings table's ranges and words, chords and
// adding to a binding list.
#include "config/settings.h"

#include "config/setting_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the first slots against expected in order, then checks that every later slot up to
// MAX_BINDINGS holds the empty marker. For example, expected {5} means slot 0 must be 5 and every
// other slot must be empty.
void expect_list(const BindingList& list, std::initializer_list<Binding> expected, Binding empty)
{
    int i = 0;
    // The message reports i - 1 because the post-increment in the index has already advanced i.
    for (Binding b : expected) EXPECT_EQ(list.slots[i++], b) << "slot " << i - 1;
    for (; i < MAX_BINDINGS; i++) EXPECT_EQ(list.slots[i], empty) << "slot " << i;
}

// Every field away from anything a reset gives.
void scribble(Settings& s)
{
    // Walks the settings table rather than the struct, so every field the table describes is
    // scribbled. List kinds fill every slot, paths get text, and every other kind is set as a
    // number.
    for (const SettingInfo& info : setting_table) {
        switch (info.kind) {
        case SETTING_KEY_LIST:
        case SETTING_PAD_LIST:
            for (Binding& b : setting_list(s, info).slots) b = 0x5A5A;
            break;
        case SETTING_PATH: setting_text(s, info) = "scribbled"; break;
        default: set_setting_number(s, info, 0x5A); break;
        }
    }
    // ini_path and bad_lines are written directly, so the scalar test also checks that a reset
    // clears them.
    std::memset(s.ini_path, 0x5A, sizeof s.ini_path);
    s.bad_lines = 0x5A;
}

TEST(ResetSettings, ScalarDefaults)
{
    Settings s;
    // Scribbling first makes each expectation prove that reset_settings writes the field, rather
    // than that a fresh Settings happened to hold the value.
    scribble(s);
    reset_settings(s);
    EXPECT_EQ(s.rom, "Quellmire (USA).sfc");
    EXPECT_EQ(s.level, -1);
    EXPECT_EQ(s.hitbox, 150);
    EXPECT_EQ(s.blood, 0);
    EXPECT_EQ(s.high_scores, 1);
    EXPECT_EQ(s.high_scores_file, "");
    EXPECT_EQ(s.fullscreen, 1);
    EXPECT_EQ(s.widescreen, 0);
    EXPECT_EQ(s.filter, 0);
    EXPECT_EQ(s.window_scale, 1);
    EXPECT_EQ(s.smoothing, 1);
    EXPECT_EQ(s.radar, 0);
    EXPECT_EQ(s.audio_enabled, 1);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(s.effect_overlay, 1);
    EXPECT_EQ(s.all_monster_sounds, 1);
    EXPECT_EQ(s.controller_enabled, 1);
    EXPECT_EQ(s.twin_stick, 1);
    EXPECT_EQ(s.deadzone, 24);
    EXPECT_EQ(s.move_stick, 1);
    EXPECT_EQ(s.aim_stick, 2);
    for (uint8_t c : s.cheats) EXPECT_EQ(c, 0);
    EXPECT_STREQ(s.ini_path, "");
    EXPECT_EQ(s.bad_lines, 0);
}

TEST(ResetSettings, PadLists)
{
    Settings s;
    reset_settings(s);
    const struct {
        int button;
        Binding input;
    } singles[] = {
        {SNES_B, 0}, {SNES_A, 1},   {SNES_Y, 2},     {SNES_X, 3},     {SNES_SELECT, 4}, {SNES_START, 6},
        {SNES_R, 7}, {SNES_UP, 11}, {SNES_DOWN, 12}, {SNES_LEFT, 13}, {SNES_RIGHT, 14}, {SNES_L, 20},
    };
    // Each of these buttons holds exactly its one input, and the rest of its list is NO_PAD_INPUT.
    for (const auto& c : singles) expect_list(s.pad_buttons[c.button], {c.input}, NO_PAD_INPUT);
    expect_list(s.pad_cycle[CYCLE_NEXT_WEAPON], {101}, NO_PAD_INPUT);
    expect_list(s.pad_cycle[CYCLE_PREVIOUS_WEAPON], {100}, NO_PAD_INPUT);
    expect_list(s.pad_cycle[CYCLE_NEXT_ITEM], {10}, NO_PAD_INPUT);
    expect_list(s.pad_cycle[CYCLE_PREVIOUS_ITEM], {9}, NO_PAD_INPUT);
    // The quit hotkey defaults to a chord: 0x4304 is chord_code(4, 6), as the Chord test shows.
    // Here 4 and 6 are the inputs for SNES_SELECT and SNES_START.
    expect_list(s.pad_hotkeys[HOTKEY_QUIT], {0x4304}, NO_PAD_INPUT);
    for (int h = 1; h < HOTKEY_COUNT; h++) expect_list(s.pad_hotkeys[h], {}, NO_PAD_INPUT);
}

TEST(ResetSettings, KeyboardLists)
{
    Settings s;
    reset_settings(s);
    expect_list(s.key_buttons[0][SNES_SELECT], {SDLK_RSHIFT, SDLK_BACKSPACE}, NO_KEY);
    expect_list(s.key_buttons[0][SNES_START], {SDLK_RETURN}, NO_KEY);
    expect_list(s.key_buttons[0][SNES_UP], {SDLK_UP}, NO_KEY);
    expect_list(s.key_buttons[0][SNES_B], {SDLK_z}, NO_KEY);
    expect_list(s.key_buttons[0][SNES_R], {SDLK_w}, NO_KEY);
    // The second keyboard set starts with every list empty.
    for (int b = 0; b < SNES_BUTTON_COUNT; b++) expect_list(s.key_buttons[1][b], {}, NO_KEY);
    const SDL_Keycode hotkeys[] = {SDLK_ESCAPE, SDLK_F5, SDLK_F9, SDLK_F6, SDLK_F11};
    // Assumes hotkeys holds HOTKEY_COUNT entries, in the order of the hotkey indices.
    for (int h = 0; h < HOTKEY_COUNT; h++) expect_list(s.key_hotkeys[h], {hotkeys[h]}, NO_KEY);
}

const SettingInfo& entry(const char* section, const char* key)
{
    // find_setting gives a negative index for an unknown key. The EXPECT records that failure, and
    // entry 0 is returned so the caller still gets a reference.
    int index = find_setting(config_section(section), key);
    EXPECT_GE(index, 0) << section << "." << key;
    return setting_table[index < 0 ? 0 : index];
}

TEST(SettingTable, RangeSpansTheNumbersAndTheWords)
{
    const struct {
        const char* section;
        const char* key;
        int32_t lowest, highest;
    } cases[] = {
        {"game", "level", -1, 55},  // "off" below the levels
        {"game", "hitbox", 100, 200},      {"game", "skip_intro", 0, 1},
        {"game", "blood", 0, 1},                                                // words only, kept in a byte
        {"video", "widescreen", 0, 4},                                          // "4:3" is a second word for 0
        {"controller", "deadzone", 5, 90}, {"controller", "move_stick", 0, 2},  // words listed out of order
        {"cheats", "always_run", 0, 1},
    };
    for (const auto& c : cases) {
        // The range spans both the numeric bounds and the codes of the words. For level, the
        // word's code -1 lies below the numbers, so lowest is -1.
        const SettingRange range = setting_range(entry(c.section, c.key));
        EXPECT_EQ(range.lowest, c.lowest) << c.key;
        EXPECT_EQ(range.highest, c.highest) << c.key;
    }
}

TEST(SettingTable, WordIsTheFirstOneForItsCode)
{
    const struct {
        const char* section;
        const char* key;
        int32_t code;
        const char* word;
    } cases[] = {
        {"video", "widescreen", 0, "off"},                                          // not "4:3"
        {"video", "widescreen", 4, "auto"}, {"controller", "aim_stick", 0, "off"},  // not "none"
        {"game", "level", -1, "off"},       {"game", "level", 7, nullptr},          // a number, written as digits
        {"audio", "enabled", 1, "on"},      {"video", "filter", 3, nullptr},
    };
    for (const auto& c : cases) {
        // When several words share a code, the first one listed is returned. A code with no word
        // gives nullptr, so that value is written as digits.
        const char* word = setting_word(entry(c.section, c.key), c.code);
        if (c.word) {
            EXPECT_STREQ(word, c.word) << c.key << " " << c.code;
        } else {
            EXPECT_EQ(word, nullptr) << c.key << " " << c.code;
        }
    }
}

TEST(Chord, EncodesEitherOrderAndDecodes)
{
    // The argument order does not change the code, and chord_larger and chord_smaller recover the
    // two inputs.
    EXPECT_EQ(chord_code(4, 6), 0x4304);
    EXPECT_EQ(chord_code(6, 4), 0x4304);
    EXPECT_EQ(chord_larger(0x4304), 6);
    EXPECT_EQ(chord_smaller(0x4304), 4);
    EXPECT_EQ(chord_code(101, 100), 0x72E4);
    EXPECT_TRUE(is_chord(chord_code(0, 1)));
    // A plain input such as 101, or 0, is not a chord.
    EXPECT_FALSE(is_chord(101));
    EXPECT_FALSE(is_chord(0));
}

TEST(AddBinding, FillsFromFrontSkipsDuplicatesAndStopsAtFour)
{
    // Starts from a list whose four slots are all empty.
    BindingList l = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    EXPECT_TRUE(add_binding(l, 0, NO_PAD_INPUT));
    // Adding an input already present returns false and leaves the list unchanged.
    EXPECT_FALSE(add_binding(l, 0, NO_PAD_INPUT));
    EXPECT_TRUE(add_binding(l, 5, NO_PAD_INPUT));
    EXPECT_TRUE(add_binding(l, 6, NO_PAD_INPUT));
    EXPECT_TRUE(add_binding(l, 7, NO_PAD_INPUT));
    // Once all four slots are filled, the fifth add fails and 8 is left out.
    EXPECT_FALSE(add_binding(l, 8, NO_PAD_INPUT));
    expect_list(l, {0, 5, 6, 7}, NO_PAD_INPUT);
    // The count equals the four filled slots, with no empty marker among them.
    EXPECT_EQ(binding_count(l, NO_PAD_INPUT), 4);
}

}  // namespace
