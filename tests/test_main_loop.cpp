// The main loop's timers driven by a supplied clock, its wait times, and the message for how
// the game ended.
#include "config/settings.h"
#include "screen/dropdown.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "shell/game_messages.h"
#include "shell/main_loop.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Each test starts from reset_world(), so a case needs to set only the fields of state and
// settings that it depends on.
class MainLoop : public testing::Test {
protected:
    void SetUp() override { reset_world(); }
};

// The Game tab's Skip Intro row: an Off/On choice.
int skip_intro_row()
{
    // The search runs over the Game tab's rows. A row matches only if it is a choice row and its
    // code is SET_SKIP_INTRO.
    for (int i = 0; i < tab_rows[TAB_GAME].count; ++i)
        if (tab_rows[TAB_GAME].rows[i].kind == ROW_CHOICE && tab_rows[TAB_GAME].rows[i].code == SET_SKIP_INTRO)
            return i;
    // No such row gives -1. Every caller asserts the result is not negative before using it as an
    // index.
    return -1;
}

}  // namespace

TEST_F(MainLoop, WaitTimeDependsOnWhatIsInMotion)
{
    // Idle, with held_direction 0 and no capture, the wait is 1000. A capture alone cuts it to
    // 100. Any nonzero held direction cuts it to 16, even during a capture.
    struct Case {
        int held_direction;
        bool capturing;
        uint32_t timeout;
    } cases[] = {{0, false, 1000}, {0, true, 100}, {2, false, 16}, {3, true, 16}};
    for (const Case& c : cases) {
        state.held_direction = Direction(c.held_direction);
        state.capturing = c.capturing;
        // Both inputs are streamed into the failure message, so a failing case can be identified.
        EXPECT_EQ(main_loop_timeout(), c.timeout) << c.held_direction << " " << c.capturing;
    }
}

TEST_F(MainLoop, NothingInMotionDrawsNothing)
{
    Settings before = settings;
    // A large tick with nothing in motion must ask for no redraw. It must also leave the selection
    // and a whole-struct copy of settings unchanged.
    EXPECT_FALSE(run_timers(123456));
    EXPECT_EQ(state.selected_row, first_selectable_row());
    EXPECT_TRUE(before == settings);
}

TEST_F(MainLoop, CaptureCountdown)
{
    // The redraw flag follows the whole seconds left. With a deadline of 10000, now = 9000 leaves
    // 1000 ticks, which is still one second, matching shown = 1. Now = 8999 leaves 1001, which
    // counts as two seconds, so the number on screen must change.
    struct Case {
        const char* name;
        uint32_t deadline, now;
        int shown;
        bool still_capturing, redraw;
    } cases[] = {
        {"deadline reached", 10000, 10000, 1, false, true},
        {"deadline passed", 10000, 12000, 1, false, true},
        {"last second, shown", 10000, 9999, 1, true, false},
        {"a full second left", 10000, 9000, 1, true, false},
        {"two seconds begin", 10000, 8999, 1, true, true},
        {"five seconds shown", 10000, 5000, 5, true, false},
        {"before the tick counter wraps", 5, 0xFFFFFFF0u, 1, true, false},
        {"after the tick counter wraps", 0xFFFFFFF0u, 5, 1, false, true},
    };
    // The last two cases test wraparound with unsigned differences. Deadline 5 at now 0xFFFFFFF0
    // is 21 ticks ahead, so the capture goes on. Deadline 0xFFFFFFF0 at now 5 passed 21 ticks ago,
    // so it ends.
    for (const Case& c : cases) {
        // capturing is set again for each case because the case before it may have ended the
        // capture.
        state.capturing = true;
        state.capture_deadline = c.deadline;
        state.capture_seconds_shown = c.shown;
        EXPECT_EQ(run_timers(c.now), c.redraw) << c.name;
        EXPECT_EQ(state.capturing, c.still_capturing) << c.name;
    }
}

TEST_F(MainLoop, InputWaitingWhenTheCaptureTimeRunsOutGoesToTheCapture)
{
    // A key can reach the queue just after the loop last looked and just before the time is
    // up: it was pressed while the prompt showed, so the capture takes it, rather than the
    // capture ending with nothing bound and the key acting on the screen behind it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Each row is found by its action code. A keyboard capture fills the quick-save hotkey list,
    // and a controller capture fills the SNES_B button list.
    const int key_row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_HOTKEY, HOTKEY_QUICK_SAVE));
    const int pad_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_BUTTON, SNES_B));
    // A nonzero repeat marks an auto-repeated key-down. The repeat case expects such an event to
    // bind nothing.
    auto key = [](SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    };
    SDL_Event pad_x{};
    pad_x.type = SDL_CONTROLLERBUTTONDOWN;
    pad_x.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    struct Case {
        const char* name;
        int tab, row;
        std::vector<SDL_Event> waiting;
        uint32_t now;   // the deadline is 10000
        Binding bound;  // slot 0 afterwards
        bool still_capturing;
        int left_waiting;  // key-downs the screen still gets
    };
    // Escape at 10040, past the deadline, is still taken by the capture. With two keys, only the
    // first is bound and the second stays queued. Before the deadline, nothing is consumed.
    const Case cases[] = {
        {"a key pressed in the last moment", TAB_KEYBOARD, key_row, {key(SDLK_F5)}, 10000, SDLK_F5, false, 0},
        {"Escape too, which the screen would take for quit",
         TAB_KEYBOARD,
         key_row,
         {key(SDLK_ESCAPE)},
         10040,
         SDLK_ESCAPE,
         false,
         0},
        {"two keys: the second is the screen's",
         TAB_KEYBOARD,
         key_row,
         {key(SDLK_F5), key(SDLK_F6)},
         10000,
         SDLK_F5,
         false,
         1},
        {"a repeat of a key held from before", TAB_KEYBOARD, key_row, {key(SDLK_DOWN, 1)}, 10000, NO_KEY, false, 0},
        {"nothing waiting", TAB_KEYBOARD, key_row, {}, 10000, NO_KEY, false, 0},
        {"time not yet up: the key waits for the loop", TAB_KEYBOARD, key_row, {key(SDLK_F5)}, 9990, NO_KEY, true, 1},
        {"a pad button for a pad row", TAB_CONTROLLER, pad_row, {pad_x}, 10000, SDL_CONTROLLER_BUTTON_X, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The real SDL queue is emptied first, so events a previous case left behind cannot be
        // counted or bound.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Every slot is cleared, so slot 0 afterwards shows only what this run bound. Slot 1 must
        // stay empty, which means a capture binds at most one input.
        settings.key_hotkeys[HOTKEY_QUICK_SAVE] = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
        settings.pad_buttons[SNES_B] = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
        state.current_tab = Tab(c.tab);
        state.capturing = true;
        state.capture_row = c.row;
        state.chord_state = CHORD_NOTHING_HELD;
        state.capture_deadline = 10000;
        state.capture_seconds_shown = 1;
        // SDL_PushEvent returns 1 when the event was queued. Anything else means the case could
        // not be set up.
        for (SDL_Event e : c.waiting) ASSERT_EQ(SDL_PushEvent(&e), 1);
        run_timers(c.now);
        EXPECT_EQ(state.capturing, c.still_capturing);
        const BindingList& list =
            c.tab == TAB_KEYBOARD ? settings.key_hotkeys[HOTKEY_QUICK_SAVE] : settings.pad_buttons[SNES_B];
        EXPECT_EQ(list.slots[0], c.bound);
        EXPECT_EQ(list.slots[1], c.tab == TAB_KEYBOARD ? NO_KEY : NO_PAD_INPUT);
        // Peeking with no buffer counts the queued key-downs without removing them. The pad event
        // is not a key-down, so it never shows in this count.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), c.left_waiting);
    }
    // Flushing and SDL_Quit leave no video subsystem or queued events for later tests.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Quit();
}

TEST_F(MainLoop, HeldDirectionStepsWhenItsTimeHasCome)
{
    const int first = state.selected_row;
    state.held_direction = DIRECTION_DOWN;
    state.repeat_at = 1000;
    // One tick before repeat_at nothing moves and no redraw is asked for.
    EXPECT_FALSE(run_timers(999));
    EXPECT_EQ(state.selected_row, first);

    EXPECT_TRUE(run_timers(1000));
    EXPECT_GT(state.selected_row, first);
    // A step that is due moves the selection and schedules the next step 70 ticks later: 1000
    // becomes 1070, and below 1070 becomes 1140.
    EXPECT_EQ(state.repeat_at, 1070u);

    // Right steps the selected row's value.
    int row = skip_intro_row();
    ASSERT_GE(row, 0);
    state.selected_row = row;
    state.held_direction = DIRECTION_RIGHT;
    uint8_t skip_intro = settings.skip_intro;
    EXPECT_TRUE(run_timers(1070));
    EXPECT_NE(settings.skip_intro, skip_intro);
    EXPECT_EQ(state.repeat_at, 1140u);
}

TEST_F(MainLoop, HeldDirectionMovesAnOpenListOnlyUpAndDown)
{
    int row = skip_intro_row();
    ASSERT_GE(row, 0);
    state.selected_row = row;
    settings.skip_intro = 0;
    // skip_intro is set to 0 first, so the open list has a known highlight. That highlight can
    // then move down by one.
    open_dropdown(row);
    ASSERT_EQ(state.dropdown_row, row);
    const int highlight = state.dropdown_highlight;

    state.held_direction = DIRECTION_LEFT;
    state.repeat_at = 0;
    EXPECT_TRUE(run_timers(0));
    // Left on an open list still returns true, asking for a redraw, but changes neither the
    // highlight, the value nor the row.
    EXPECT_EQ(state.dropdown_highlight, highlight);
    EXPECT_EQ(settings.skip_intro, 0);
    EXPECT_EQ(state.selected_row, row);

    state.held_direction = DIRECTION_DOWN;
    EXPECT_TRUE(run_timers(state.repeat_at));
    EXPECT_EQ(state.dropdown_highlight, highlight + 1);
    EXPECT_EQ(state.selected_row, row);
}

TEST_F(MainLoop, HowTheGameEndedInWords)
{
    // clean is true only for exit code 0 with no signal and no error. Only then is the earlier
    // status kept.
    struct Case {
        GameEnd end;
        const char* status;
        bool clean;
    } cases[] = {
        {{0, 0, 0}, "earlier message", true},
        {{3, 0, 0}, "The game stopped with exit code 3.", false},
        {{137, 0, 0}, "The game stopped with exit code 137.", false},
        {{-1, 0, 0}, "The game stopped with exit code -1.", false},
        // Windows' codes for a program that faulted, read as signed numbers.
        {{int32_t(0xC0000005u), 0, 0}, "The game crashed (access violation, 0xC0000005).", false},
        {{int32_t(0xC00000FDu), 0, 0}, "The game crashed (stack overflow, 0xC00000FD).", false},
        {{int32_t(0xC000001Du), 0, 0}, "The game crashed (illegal instruction, 0xC000001D).", false},
        {{int32_t(0xC0000094u), 0, 0}, "The game crashed (division by zero, 0xC0000094).", false},
        {{int32_t(0xC0000374u), 0, 0}, "The game crashed (heap corruption, 0xC0000374).", false},
        {{int32_t(0xC0000409u), 0, 0}, "The game crashed (it stopped itself on a fatal error, 0xC0000409).", false},
        {{int32_t(0xC0000135u), 0, 0},
         "The game could not start: a DLL it needs is missing or failed (0xC0000135).",
         false},
        {{int32_t(0xC0000142u), 0, 0},
         "The game could not start: a DLL it needs is missing or failed (0xC0000142).",
         false},
        {{int32_t(0xC0000001u), 0, 0}, "The game stopped with exit code -1073741823.", false},
        // A code that could not be read is never taken for a clean exit.
        {{0, 0, 6}, "The game stopped, but its exit code could not be read (error 6).", false},
#ifndef _WIN32
        {{0, SIGSEGV, 0}, "The game crashed (segmentation fault).", false},
        {{0, SIGBUS, 0}, "The game crashed (bus error).", false},
        {{0, SIGILL, 0}, "The game crashed (illegal instruction).", false},
        {{0, SIGFPE, 0}, "The game crashed (arithmetic error).", false},
        {{0, SIGABRT, 0}, "The game crashed (aborted).", false},
        {{0, SIGTRAP, 0}, "The game crashed (trap).", false},
        {{0, SIGSYS, 0}, "The game crashed (bad system call).", false},
        {{0, SIGKILL, 0}, "The game was stopped by a signal (killed).", false},
        {{0, SIGTERM, 0}, "The game was stopped by a signal (terminated).", false},
        {{0, SIGHUP, 0}, "The game was stopped by a signal (hang-up).", false},
        {{0, SIGINT, 0}, "The game was stopped by a signal (interrupted).", false},
        {{0, SIGPIPE, 0}, "The game was stopped by a signal (broken pipe).", false},
#endif
    };
    for (const Case& c : cases) {
        // The status is set before each case, so the clean case can show that report_game_end
        // leaves it alone.
        set_status("earlier message");
        EXPECT_EQ(report_game_end(c.end), c.clean) << c.status;
        EXPECT_STREQ(state.status_message, c.status);
    }
}
