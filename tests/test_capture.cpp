// Binding capture on the screen model: starting and ending a capture, what a key or pad input
// binds and where, taking a binding off, the key actions' search order and their names, the
// conflict warning, and the countdown's whole seconds.
#include "config/settings.h"
#include "screen/binding_conflict.h"
#include "screen/capture.h"
#include "screen/launcher_state.h"
#include "screen/pad_names.h"
#include "screen/rows.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Keyboard tab rows: player 1's buttons are rows 1..12, player 2's 14..25, hotkeys 27..31,
// each group in the order Up, Down, Left, Right, B, A, Y, X, L, R, Start, Select.
constexpr int KEY_P1_UP = 1, KEY_P1_B = 5, KEY_P1_START = 11, KEY_P1_SELECT = 12, KEY_P2_UP = 14, KEY_P2_Y = 20;
// Row 13 is the heading between the two players' groups and 31 is the last hotkey; the tests use
// row 32, after it, as no row at all.
constexpr int KEY_HEADING = 13, KEY_QUIT = 31;
// Controller tab rows.
constexpr int PAD_TWIN_STICK = 1, PAD_HEADING = 5, PAD_UP = 6, PAD_A = 11, PAD_NEXT_WEAPON = 19, PAD_NEXT_ITEM = 21,
              PAD_QUICK_SAVE = 24, PAD_QUIT = 28;
constexpr Binding UNNAMED_KEY = 0x40000190;  // a scan code SDL has no name for
constexpr PadInput UNNAMED_PAD_INPUT = 50;
constexpr Binding START_SELECT = 0x4304;
// E marks an empty pad slot. Pad lists spell out all four slots because a slot left at zero would
// hold input 0, a real input, as the south case below shows.
constexpr Binding E = NO_PAD_INPUT;

class CaptureTest : public ::testing::Test {
protected:
    // Every test starts from default settings and a fresh launcher state, since both are globals
    // shared by all the tests.
    void SetUp() override { reset_world(); }

    // The row's code picks the binding list out of settings; the pointer is used unchecked, so
    // only rows that bind something may be passed.
    static BindingList& list_of(int tab, int row) { return *action_list(settings, tab_rows[tab].rows[row].code); }
};

// All MAX_BINDINGS slots are compared, empty ones too, so a list with a stray entry after its last
// filled slot fails.
void expect_list(const BindingList& list, const BindingList& want)
{
    for (int i = 0; i < MAX_BINDINGS; i++) EXPECT_EQ(list.slots[i], want.slots[i]) << "slot " << i;
}

TEST_F(CaptureTest, StartCapture)
{
    const struct {
        const char* name;
        int tab, row;
        BindingList list;
        bool starts;
        const char* status;
    } cases[] = {
        {"a list of four is refused",
         TAB_KEYBOARD,
         KEY_P1_UP,
         {{SDLK_UP, SDLK_a, SDLK_b, SDLK_c}},
         false,
         "Four at most. Take one off first."},
        {"a list of three starts", TAB_KEYBOARD, KEY_P1_UP, {{SDLK_UP, SDLK_a, SDLK_b, NO_KEY}}, true, ""},
        {"a pad list of four is refused",
         TAB_CONTROLLER,
         PAD_UP,
         {{0, 1, 2, 3}},
         false,
         "Four at most. Take one off first."},
        {"south alone is one input, not an empty list", TAB_CONTROLLER, PAD_UP, {{0, E, E, E}}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh state so that one case's open capture cannot carry into
        // the next; settings are not reset, but every case sets its own list.
        reset_launcher_state();
        state.current_tab = Tab(c.tab);
        set_status("an older message");
        list_of(c.tab, c.row) = c.list;
        // The capture runs 5000 ms from the time given: 70000 gives a deadline of 75000. Starting
        // clears the older message; refusing replaces it.
        start_capture(c.row, 70000);
        EXPECT_EQ(state.capturing, c.starts);
        EXPECT_STREQ(state.status_message, c.status);
        if (c.starts) {
            EXPECT_EQ(state.capture_row, c.row);
            EXPECT_EQ(state.chord_state, 0);
            EXPECT_EQ(state.capture_deadline, 75000u);
        }
    }
}

// Headings, the twin-stick row, the Game tab and rows -1 and 32 start no capture and leave the
// status message as it was.
TEST_F(CaptureTest, StartCaptureOnRowsThatBindNothing)
{
    const struct {
        int tab, row;
    } cases[] = {
        {TAB_KEYBOARD, KEY_HEADING},
        {TAB_CONTROLLER, PAD_HEADING},
        {TAB_CONTROLLER, PAD_TWIN_STICK},
        {TAB_GAME, 0},
        {TAB_KEYBOARD, -1},
        {TAB_KEYBOARD, 32},
    };
    for (const auto& c : cases) {
        reset_launcher_state();
        state.current_tab = Tab(c.tab);
        set_status("kept");
        start_capture(c.row, SDL_GetTicks());
        EXPECT_FALSE(state.capturing) << c.tab << "/" << c.row;
        EXPECT_STREQ(state.status_message, "kept");
    }
}

TEST_F(CaptureTest, BindKey)
{
    const struct {
        const char* name;
        int row;
        BindingList list;
        Binding key;
        BindingList want;
        const char* status;
    } cases[] = {
        {"Escape is bindable", KEY_P1_UP, {{SDLK_UP}}, SDLK_ESCAPE, {{SDLK_UP, SDLK_ESCAPE}}, ""},
        {"Return is bindable", KEY_P1_UP, {{SDLK_UP}}, SDLK_RETURN, {{SDLK_UP, SDLK_RETURN}}, ""},
        {"F5 is bindable though a hotkey has it", KEY_P2_UP, {{}}, SDLK_F5, {{SDLK_F5}}, ""},
        {"a modifier is a key of its own", KEY_P1_UP, {{SDLK_UP}}, SDLK_LSHIFT, {{SDLK_UP, SDLK_LSHIFT}}, ""},
        {"the comma has a name of its own", KEY_P1_UP, {{SDLK_UP}}, SDLK_COMMA, {{SDLK_UP, SDLK_COMMA}}, ""},
        {"a key already there changes nothing",
         KEY_P1_SELECT,
         {{SDLK_RSHIFT, SDLK_BACKSPACE}},
         SDLK_BACKSPACE,
         {{SDLK_RSHIFT, SDLK_BACKSPACE}},
         ""},
        {"the fourth fills the list",
         KEY_P1_UP,
         {{SDLK_UP, SDLK_a, SDLK_b}},
         SDLK_c,
         {{SDLK_UP, SDLK_a, SDLK_b, SDLK_c}},
         ""},
        {"a key the file cannot name",
         KEY_P1_UP,
         {{SDLK_UP}},
         UNNAMED_KEY,
         {{SDLK_UP}},
         "That key has no name quel.ini can hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        state.current_tab = TAB_KEYBOARD;
        list_of(TAB_KEYBOARD, c.row) = c.list;
        start_capture(c.row, SDL_GetTicks());
        ASSERT_TRUE(state.capturing);
        // Each case gives one key to an open capture, and the capture ends whether the key was
        // added, already there or refused.
        bind_key(c.key);
        EXPECT_FALSE(state.capturing);
        expect_list(list_of(TAB_KEYBOARD, c.row), c.want);
        // Only a key that quel.ini cannot name sets a message; a duplicate is dropped silently.
        EXPECT_STREQ(state.status_message, c.status);
    }
}

// Button and cycling rows bind the first press at once. Hotkey rows wait: a release of the held
// input binds it alone, a second, different press binds the chord, and the same input pressed
// again (a trigger repeating) is still one input.
TEST_F(CaptureTest, PadCapture)
{
    struct Event {
        bool press;
        PadInput input;
    };
    const struct {
        const char* name;
        int row;
        std::vector<Event> events;
        BindingList want;
        bool still_capturing;
    } cases[] = {
        {"start held, then select: the chord",
         PAD_QUICK_SAVE,
         {{true, 6}, {true, 4}},
         {{START_SELECT, E, E, E}},
         false},
        {"select held, then start: the same chord",
         PAD_QUICK_SAVE,
         {{true, 4}, {true, 6}},
         {{START_SELECT, E, E, E}},
         false},
        {"a chord already there changes nothing", PAD_QUIT, {{true, 4}, {true, 6}}, {{START_SELECT, E, E, E}}, false},
        {"start pressed and released alone", PAD_QUICK_SAVE, {{true, 6}, {false, 6}}, {{6, E, E, E}}, false},
        {"a trigger reported again and again, then let go",
         PAD_QUICK_SAVE,
         {{true, 101}, {true, 101}, {true, 101}, {false, 101}},
         {{101, E, E, E}},
         false},
        {"a release of another input waits on", PAD_QUICK_SAVE, {{true, 6}, {false, 4}}, {{E, E, E, E}}, true},
        {"a chord with an unnamed input binds nothing",
         PAD_QUICK_SAVE,
         {{true, 6}, {true, UNNAMED_PAD_INPUT}},
         {{E, E, E, E}},
         false},
        {"a button row binds the first press", PAD_UP, {{true, 0}, {true, 1}}, {{11, 0, E, E}}, false},
        {"a cycling row binds the first press", PAD_NEXT_WEAPON, {{true, 100}}, {{101, 100, E, E}}, false},
        {"an input already there", PAD_UP, {{true, 11}}, {{11, E, E, E}}, false},
        {"an unnamed input binds nothing", PAD_UP, {{true, UNNAMED_PAD_INPUT}}, {{11, E, E, E}}, false},
        {"a release alone on a button row", PAD_UP, {{false, 0}}, {{11, E, E, E}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are reset for each case because the wanted lists are the defaults plus the new
        // input: PAD_UP starts as {11}, so its first press is added after 11.
        reset_settings(settings);
        reset_launcher_state();
        state.current_tab = TAB_CONTROLLER;
        start_capture(c.row, SDL_GetTicks());
        ASSERT_TRUE(state.capturing);
        // Presses and releases go in the listed order; a release of an input that was never
        // pressed leaves the capture open.
        for (const Event& e : c.events) {
            if (e.press)
                capture_pad_press(e.input);
            else
                capture_pad_release(e.input);
        }
        expect_list(list_of(TAB_CONTROLLER, c.row), c.want);
        EXPECT_EQ(state.capturing, c.still_capturing);
        // Pad capture never sets a message, even when an unnamed input binds nothing, unlike the
        // unnamed key in BindKey.
        EXPECT_STREQ(state.status_message, "");
    }
}

// A pad input during a keyboard capture ends the capture without touching the key list.
TEST_F(CaptureTest, PadInputsDoNotReachAKeyboardCapture)
{
    state.current_tab = TAB_KEYBOARD;
    start_capture(KEY_P1_UP, SDL_GetTicks());
    bind_pad_input(0);
    EXPECT_FALSE(state.capturing);
    expect_list(list_of(TAB_KEYBOARD, KEY_P1_UP), {{SDLK_UP}});
}

// Slot -1 takes off the last filled entry, and any other slot moves the later ones forward; slots
// past the filled ones or below -1 change nothing.
TEST_F(CaptureTest, RemoveBinding)
{
    const struct {
        const char* name;
        int tab, row, slot;
        BindingList list;
        BindingList want;
    } cases[] = {
        {"-1 empties the last of three", TAB_KEYBOARD, KEY_P1_UP, -1, {{SDLK_a, SDLK_b, SDLK_c}}, {{SDLK_a, SDLK_b}}},
        {"slot 0 moves the others forward", TAB_KEYBOARD, KEY_P1_UP, 0, {{SDLK_a, SDLK_b, SDLK_c}}, {{SDLK_b, SDLK_c}}},
        {"a middle slot of four",
         TAB_KEYBOARD,
         KEY_P1_UP,
         1,
         {{SDLK_a, SDLK_b, SDLK_c, SDLK_d}},
         {{SDLK_a, SDLK_c, SDLK_d}}},
        {"an empty list", TAB_KEYBOARD, KEY_P1_UP, -1, {{}}, {{}}},
        {"a slot past the filled ones", TAB_KEYBOARD, KEY_P1_UP, 2, {{SDLK_a, SDLK_b}}, {{SDLK_a, SDLK_b}}},
        {"a slot below -1", TAB_KEYBOARD, KEY_P1_UP, -2, {{SDLK_a, SDLK_b}}, {{SDLK_a, SDLK_b}}},
        {"a pad list empties with -1, not 0", TAB_CONTROLLER, PAD_UP, 0, {{0, 1, 2, E}}, {{1, 2, E, E}}},
        {"south is removed like any input", TAB_CONTROLLER, PAD_UP, -1, {{11, 0, E, E}}, {{11, E, E, E}}},
        {"an empty pad list", TAB_CONTROLLER, PAD_QUICK_SAVE, -1, {{E, E, E, E}}, {{E, E, E, E}}},
    };
    // Nothing is reset between cases: each one overwrites its row's whole list before removing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.current_tab = Tab(c.tab);
        list_of(c.tab, c.row) = c.list;
        remove_binding(c.row, c.slot);
        expect_list(list_of(c.tab, c.row), c.want);
    }
}

TEST_F(CaptureTest, RemoveBindingOutsideBindingRows)
{
    state.current_tab = TAB_KEYBOARD;
    const Settings before = settings;
    // Row 64 is far past the end as well; the whole settings struct is compared, so no list
    // anywhere may change.
    for (int row : {-1, KEY_HEADING, 32, 64}) remove_binding(row, 0);
    state.current_tab = TAB_CONTROLLER;
    remove_binding(PAD_TWIN_STICK, 0);
    EXPECT_TRUE(before == settings);
}

// When a key has two actions, the one found first is given: z is both the quick save hotkey and
// player 1's B, and it gives the hotkey's 0x601; x, also player 2's Y after this setup, does not
// give player 2's Y (0x501).
TEST_F(CaptureTest, KeyActionSearchOrder)
{
    settings.key_hotkeys[HOTKEY_QUICK_SAVE].slots[1] = SDLK_z;  // z is also player 1's B
    settings.key_buttons[1][SNES_Y].slots[0] = SDLK_x;          // x is also player 1's A
    settings.key_buttons[1][SNES_L].slots[0] = SDLK_k;
    const struct {
        Binding key;
        ActionCode want;
    } cases[] = {
        {SDLK_ESCAPE, 0x600}, {SDLK_F9, 0x602}, {SDLK_z, 0x601}, {SDLK_BACKSPACE, 0x402},
        {SDLK_x, 0x408},      {SDLK_k, 0x50A},  {SDLK_j, 0},     {NO_KEY, 0},
    };
    // Keys bound nowhere, and NO_KEY itself, give 0.
    for (const auto& c : cases) EXPECT_EQ(key_action(c.key), c.want) << SDL_GetKeyName(c.key);
}

// Two codes, 0x601 and 0x301, get the same words, and any code without a name, 0 included, gives
// "something else".
TEST_F(CaptureTest, DescribeAction)
{
    const struct {
        ActionCode code;
        const char* words;
    } cases[] = {
        {0x601, "the quick Save hotkey"},
        {0x301, "the quick Save hotkey"},
        {0x604, "the fullscreen hotkey"},
        {0x400, "player 1's B (Change Weapon)"},
        {0x501, "player 2's Y (Fire)"},
        {0x202, "next Item"},
        {0x108, "a (Change Item)"},
        {0x20C, "something else"},
        {0, "something else"},
        {17, "something else"},
    };
    for (const auto& c : cases) {
        char words[ACTION_WORDS_SIZE];
        describe_action(c.code, words, sizeof words);
        EXPECT_STREQ(words, c.words) << std::hex << c.code;
    }
}

// The setup plants one conflict of each kind: a key shared across players, a key shared with a
// hotkey, two hotkeys in one list, and a pad input shared with a cycling action; start, shared by
// a pad hotkey and a button, is expected to give no message.
TEST_F(CaptureTest, BindingConflict)
{
    settings.key_buttons[1][SNES_Y] = {{SDLK_z}};            // player 1's B has z
    settings.key_buttons[0][SNES_START].slots[1] = SDLK_F5;  // the quick save hotkey has F5
    settings.key_buttons[0][SNES_UP].slots[1] = SDLK_F9;     // two conflicts: the first is named
    settings.key_buttons[0][SNES_UP].slots[2] = SDLK_ESCAPE;
    settings.pad_buttons[SNES_A].slots[1] = 10;            // next Item has right shoulder
    settings.pad_hotkeys[HOTKEY_QUICK_SAVE].slots[0] = 6;  // start is also a button: no message
    const std::string shoulder = pad_input_name(10);
    const struct {
        const char* name;
        int tab, row;
        std::string message;  // empty: none
    } cases[] = {
        {"player 2's row names player 1's action", TAB_KEYBOARD, KEY_P2_Y,
         "Z is player 1's B (Change Weapon) as well, and only does that."},
        {"player 1's row has precedence", TAB_KEYBOARD, KEY_P1_B, ""},
        {"a hotkey comes first", TAB_KEYBOARD, KEY_P1_START,
         "F5 is the quick Save hotkey as well, and only does that."},
        {"the first conflicting slot only", TAB_KEYBOARD, KEY_P1_UP,
         "F9 is the quick Load hotkey as well, and only does that."},
        {"the hotkey row itself", TAB_KEYBOARD, KEY_QUIT, ""},
        {"a default list", TAB_KEYBOARD, KEY_P1_SELECT, ""},
        {"a button row names the cycling action", TAB_CONTROLLER, PAD_A,
         shoulder + " is next Item as well, and only does that."},
        {"the cycling row has none", TAB_CONTROLLER, PAD_NEXT_ITEM, ""},
        {"pad hotkeys have none", TAB_CONTROLLER, PAD_QUICK_SAVE, ""},
        {"a pad row without overlap", TAB_CONTROLLER, PAD_UP, ""},
        {"a heading", TAB_KEYBOARD, KEY_HEADING, ""},
        {"no row", TAB_KEYBOARD, 40, ""},
    };
    // State is not reset between cases, so the setup above holds for all of them. Rows whose
    // binding takes precedence (player 1's, the hotkeys, the cycling row) expect no message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.current_tab = Tab(c.tab);
        // The buffer is preset, but it is only checked when a conflict is found; with none, only
        // the false return is checked.
        char message[STATUS_MESSAGE_SIZE] = "untouched";
        const bool found = binding_conflict(c.row, message, sizeof message);
        EXPECT_EQ(found, !c.message.empty());
        if (found) {
            EXPECT_EQ(message, c.message);
        }
    }
}

// Rounded up: 15000 − 10001 leaves 4999 ms, which shows 5, and 4000 ms left shows 4. At or past
// the deadline it is 0.
TEST(CaptureCountdown, WholeSecondsRoundedUp)
{
    const struct {
        uint32_t deadline, now;
        int seconds;
    } cases[] = {
        {15000, 10000, 5}, {15000, 10001, 5}, {15000, 10999, 5}, {15000, 11000, 4},      {15000, 14000, 1},
        {15000, 14999, 1}, {15000, 15000, 0}, {15000, 15200, 0}, {3000, 0xFFFFFC18u, 4},  // 1000 ms before the counter wrapped
    };
    // The last case is 4000 ms before its deadline across the 32-bit tick counter's wrap, and it
    // must still give 4.
    for (const auto& c : cases) EXPECT_EQ(capture_seconds_left(c.deadline, c.now), c.seconds) << c.now;
}

}  // namespace
