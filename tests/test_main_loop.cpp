// The main loop's timers driven by a supplied clock, its wait times, and the message for a
// game's exit code.
#include "config/settings.h"
#include "screen/dropdown.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MainLoop : public testing::Test {
protected:
    void SetUp() override
    {
        build_rows();
        reset_settings(settings);
        reset_launcher_state();
        state.selected_row = first_selectable_row();
    }
};

// The Game tab's Skip Intro row: an Off/On choice.
int skip_intro_row()
{
    for (int i = 0; i < tab_rows[TAB_GAME].count; ++i)
        if (tab_rows[TAB_GAME].rows[i].kind == ROW_CHOICE && tab_rows[TAB_GAME].rows[i].code == SET_SKIP_INTRO) return i;
    return -1;
}

}  // namespace

TEST_F(MainLoop, WaitTimeDependsOnWhatIsInMotion)
{
    struct Case {
        int held_direction;
        bool capturing;
        uint32_t timeout;
    } cases[] = {{0, false, 1000}, {0, true, 100}, {2, false, 16}, {3, true, 16}};
    for (const Case& c : cases) {
        state.held_direction = c.held_direction;
        state.capturing = c.capturing;
        EXPECT_EQ(main_loop_timeout(), c.timeout) << c.held_direction << " " << c.capturing;
    }
}

TEST_F(MainLoop, NothingInMotionDrawsNothing)
{
    Settings before = settings;
    EXPECT_FALSE(run_timers(123456));
    EXPECT_EQ(state.selected_row, first_selectable_row());
    EXPECT_TRUE(before == settings);
}

TEST_F(MainLoop, CaptureCountdown)
{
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
    for (const Case& c : cases) {
        state.capturing = true;
        state.capture_deadline = c.deadline;
        state.capture_seconds_shown = c.shown;
        EXPECT_EQ(run_timers(c.now), c.redraw) << c.name;
        EXPECT_EQ(state.capturing, c.still_capturing) << c.name;
    }
}

TEST_F(MainLoop, HeldDirectionStepsWhenItsTimeHasCome)
{
    const int first = state.selected_row;
    state.held_direction = 2;
    state.repeat_at = 1000;
    EXPECT_FALSE(run_timers(999));
    EXPECT_EQ(state.selected_row, first);

    EXPECT_TRUE(run_timers(1000));
    EXPECT_GT(state.selected_row, first);
    EXPECT_EQ(state.repeat_at, 1070u);

    // Right steps the selected row's value.
    int row = skip_intro_row();
    ASSERT_GE(row, 0);
    state.selected_row = row;
    state.held_direction = 4;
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
    open_dropdown(row);
    ASSERT_EQ(state.dropdown_row, row);
    const int highlight = state.dropdown_highlight;

    state.held_direction = 3;
    state.repeat_at = 0;
    EXPECT_TRUE(run_timers(0));
    EXPECT_EQ(state.dropdown_highlight, highlight);
    EXPECT_EQ(settings.skip_intro, 0);
    EXPECT_EQ(state.selected_row, row);

    state.held_direction = 2;
    EXPECT_TRUE(run_timers(state.repeat_at));
    EXPECT_EQ(state.dropdown_highlight, highlight + 1);
    EXPECT_EQ(state.selected_row, row);
}

TEST_F(MainLoop, GameExitMessage)
{
    struct Case {
        uint32_t code;
        unsigned long error;
        const char* status;
    } cases[] = {
        {0, 0, "earlier message"},
        {3, 0, "The game stopped with exit code 3."},
        {137, 0, "The game stopped with exit code 137."},
        {0xC0000005u, 0, "The game stopped with exit code -1073741819."},
        {0xFFFFFFFFu, 0, "The game stopped with exit code -1."},
        // A code that could not be read is never taken for a clean exit.
        {0, 6, "The game stopped, but its exit code could not be read (error 6)."},
    };
    for (const Case& c : cases) {
        set_status("earlier message");
        report_game_exit(c.code, c.error);
        EXPECT_STREQ(state.status_message, c.status) << c.code;
    }
}
