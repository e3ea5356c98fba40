// Key and pad input names in the configuration file, both ways: names and aliases to codes,
// codes to names (and whether the file can hold them), cut texts, and pad chords.
#include "config/input_names.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Matching ignores case, both letter cases give the lowercase code ('Z' and 'z' are both 'z'), and
// 0 means no key.
TEST(KeyFromName, NamesAndAliases)
{
    const struct {
        const char* name;
        Binding key;
    } cases[] = {
        {"Return", SDLK_RETURN},
        {"enter", SDLK_RETURN},
        {"ENTER", SDLK_RETURN},
        {"Esc", SDLK_ESCAPE},
        {"PgDn", SDLK_PAGEDOWN},
        {"page up", SDLK_PAGEUP},
        {"RShift", SDLK_RSHIFT},
        {"Right Shift", SDLK_RSHIFT},
        {"lalt", SDLK_LALT},
        {"Comma", ','},
        {"SEMICOLON", ';'},
        {"Hash", '#'},
        {"Backslash", '\\'},
        {"Left Bracket", '['},
        {"Right Bracket", ']'},
        {"Backquote", '`'},
        {",", ','},
        {"Z", 'z'},
        {"z", 'z'},
        {"F5", SDLK_F5},
        {"Keypad 1", SDLK_KP_1},
        {"Space", SDLK_SPACE},
        // Aliases match whole names only.
        {"Enterx", 0},
        {"Comma ", 0},
        {"NoSuchKey", 0},
        {"", 0},
    };
    // The name is quoted in the message so that a trailing space, as in "Comma ", can be seen.
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << '"' << c.name << '"';
}

// The bool says whether the written name would read back as the same code; the buffer is filled
// even when it is false, as the "\n" and "Keypad ," cases show.
TEST(KeyName, NameAndWhetherTheFileCanHoldIt)
{
    const struct {
        Binding key;
        const char* name;
        bool storable;
    } cases[] = {
        {',', "Comma", true},
        {';', "Semicolon", true},
        {'#', "Hash", true},
        {'a', "A", true},
        {SDLK_RSHIFT, "Right Shift", true},
        {SDLK_RETURN, "Return", true},
        {SDLK_F11, "F11", true},
        {SDLK_KP_PLUS, "Keypad +", true},
        {SDLK_KP_COMMA, "Keypad ,", false},  // a comma would split the list
        {'A', "A", false},                   // reads back as 'a', another code
        {'\n', "\n", false},                 // would break the line it stands on
        {'\v', "\v", false},                 // would be trimmed away
        {NO_KEY, "", false},
        {SDLK_SCANCODE_MASK | 400, "", false},  // no scancode of that number
    };
    for (const auto& c : cases) {
        char buffer[64];
        EXPECT_EQ(key_name(c.key, buffer, sizeof buffer), c.storable) << c.name;
        EXPECT_STREQ(buffer, c.name);
    }
}

TEST(KeyName, CutToTheBufferWithoutChangingTheVerdict)
{
    // Six bytes hold "Right" and its NUL. The name is cut, but the verdict still describes the
    // key, not the buffer.
    char buffer[6];
    EXPECT_TRUE(key_name(SDLK_RSHIFT, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Right");
}

// Buttons are numbered 0 to 20 and the triggers are 100 and 101. A name matches whole, so a
// trailing space makes "south " fail with -1.
TEST(PadInputFromName, TableSdlNamesAndNormalisation)
{
    const struct {
        const char* name;
        PadInput input;
    } cases[] = {
        {"south", 0},
        {"Cross", 0},
        {"A", 0},
        {"b", 1},
        {"CIRCLE", 1},
        {"x", 2},
        {"Triangle", 3},
        {"y", 3},
        {"LB", 9},
        {"leftshoulder", 9},
        {"rb", 10},
        {"lefttrigger", 100},
        {"RT", 101},
        {"options", 6},
        {"Start", 6},
        {"share", 4},
        {"back", 4},
        {"ps", 5},
        {"guide", 5},
        {"capture", 15},
        {"misc1", 15},
        {"DPUP", 11},
        {"dpright", 14},
        {"paddle3", 18},
        {"touchpad", 20},
        {"leftstick", 7},
        {"r3", 8},
        // Normalised to left_trigger / left_shoulder, which SDL does not know.
        {"left trigger", -1},
        {"Left-Shoulder", -1},
        {"", -1},
        {"south ", -1},
        {"bogus", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(pad_input_from_name(c.name), c.input) << '"' << c.name << '"';
}

TEST(PadIniName, EveryNamedInputReadsBack)
{
    int named = 0;
    // From -2 to 110 covers the values below 0, the gap from 21 to 99, and the values past 101.
    // There are 21 buttons plus 2 triggers, 23 named codes in all; every other code gets "?".
    for (PadInput code = -2; code <= 110; code++) {
        const char* name = pad_ini_name(code);
        bool real = (code >= 0 && code <= 20) || code == 100 || code == 101;
        if (!real) {
            EXPECT_STREQ(name, "?") << code;
            continue;
        }
        named++;
        // Each name written for the file must read back as the code it came from.
        EXPECT_EQ(pad_input_from_name(name), code) << name;
    }
    EXPECT_EQ(named, 23);
    EXPECT_STREQ(pad_ini_name(0), "south");
    EXPECT_STREQ(pad_ini_name(7), "l3");
    EXPECT_STREQ(pad_ini_name(100), "l2");
    EXPECT_STREQ(pad_ini_name(101), "r2");
}

TEST(PadBindingText, SinglesAndChords)
{
    const struct {
        Binding binding;
        const char* text;
    } cases[] = {
        {0, "south"},
        {20, "touchpad"},
        {101, "r2"},
        {21, ""},
        {NO_PAD_INPUT, ""},
        {0x4304, "start+select"},
        {chord_code(4, 6), "start+select"},
        {chord_code(100, 101), "r2+l2"},
        {chord_code(0, 21), ""},  // a part without a name
        {chord_code(99, 9), ""},
    };
    for (const auto& c : cases) {
        char buffer[32];
        pad_binding_text(c.binding, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.binding;
    }
    char small[4];
    // A four-byte buffer keeps three characters, "sta", and the NUL.
    pad_binding_text(0x4304, small, sizeof small);
    EXPECT_STREQ(small, "sta");
}

}  // namespace
