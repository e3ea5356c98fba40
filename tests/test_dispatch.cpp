// Event dispatch by mode: made-up SDL events go through dispatch_event against the hit
// regions of a really drawn frame, and the state they leave is checked.
#include "config/config_reader.h"
#include "input/dispatch.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "shell/carry_out.h"
#include "shell/display_scale.h"
#include "shell/main_loop.h"
#include "support/test_support.h"
#include "support/test_world.h"
#include "test_draw_fixture.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// Game tab rows.
constexpr int CARTRIDGE_ROW = 0;
constexpr int SKIP_INTRO_ROW = 1;
constexpr int LEVEL_ROW = 2;
constexpr int HITBOX_ROW = 3;
constexpr int HIGH_SCORES_ROW = 6;

class Dispatch : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        config_dir[0] = '\0';
        draw();
    }
    void TearDown() override
    {
        if (state.editing) SDL_StopTextInput();
        DrawTest::TearDown();
    }

    static SDL_Event key_event(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    // Dispatches the event, keeping whether it asked for a frame in redrawn.
    static Request send(const SDL_Event& e)
    {
        const EventResult result = dispatch_event(e, SDL_GetTicks());
        redrawn = result.redraw;
        return result.request;
    }
    static Request key(SDL_Keycode k, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        return send(key_event(k, mod, repeat));
    }
    static Request mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return send(e);
    }
    static Request press(SDL_Point p, Uint8 button = SDL_BUTTON_LEFT)
    {
        return mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y, button);
    }
    static Request release(SDL_Point p, Uint8 button = SDL_BUTTON_LEFT)
    {
        return mouse(SDL_MOUSEBUTTONUP, p.x, p.y, button);
    }
    static Request move(SDL_Point p) { return mouse(SDL_MOUSEMOTION, p.x, p.y); }
    static Request wheel(int y, SDL_Point pointer = {0, 0})
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.mouseX = pointer.x;
        e.wheel.mouseY = pointer.y;
        return send(e);
    }

    // The middle of the newest region of that kind in the last frame.
    static SDL_Point centre_of(HitType type, int val, int val2 = 0)
    {
        for (int i = hit_regions.count - 1; i >= 0; i--) {
            const HitRegion& r = hit_regions.regions[i];
            if (r.type == type && r.val == val && r.val2 == val2) return {r.x + r.w / 2, r.y + r.h / 2};
        }
        ADD_FAILURE() << "no region of type " << type << " for " << val << "/" << val2;
        return {-1, -1};
    }
    // A point no region covers: the logo band's right end.
    static SDL_Point nowhere() { return {frame_width - 2, 2}; }

    // Without a dialog program, what Browse asks for is the chooser drawn in the window.
    static bool asked_for_dialog() { return state.chooser.open; }

    NoHelperPrograms no_helpers;
    static inline bool redrawn = false;
};

// --- keys by mode ----------------------------------------------------------------------

TEST_F(Dispatch, EscapeMeansSomethingDifferentInEachMode)
{
    const int jump_row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_A));
    const int pad_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_BUTTON, SNES_A));
    struct Case {
        const char* name;
        void (*setup)(int row);
        int row;
        Request request;
    };
    const Case cases[] = {
        {"normal screen quits", [](int) {}, -1, REQUEST_QUIT},
        {"closes an open list", [](int) { open_dropdown(SKIP_INTRO_ROW); }, -1, REQUEST_NONE},
        {"cancels a text edit", [](int) { key(SDLK_RETURN); }, -1, REQUEST_NONE},
        {"cancels a pad capture",
         [](int row) {
             switch_tab(TAB_CONTROLLER);
             start_capture(row, SDL_GetTicks());
         },
         pad_row, REQUEST_NONE},
        {"is bound in a key capture",
         [](int row) {
             switch_tab(TAB_KEYBOARD);
             start_capture(row, SDL_GetTicks());
         },
         jump_row, REQUEST_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        reset_settings(settings);
        settings.rom = "kept.sfc";
        c.setup(c.row);
        EXPECT_EQ(key(SDLK_ESCAPE), c.request);
        EXPECT_FALSE(state.capturing);
        EXPECT_FALSE(state.editing);
        EXPECT_EQ(state.dropdown_row, -1);
        EXPECT_EQ(settings.rom, "kept.sfc");
    }
    // The pad row got nothing, the key row got Escape.
    EXPECT_EQ(binding_count(settings.pad_buttons[SNES_A], NO_PAD_INPUT),
              binding_count(default_settings.pad_buttons[SNES_A], NO_PAD_INPUT));
    const BindingList& keys = settings.key_buttons[0][SNES_A];
    EXPECT_EQ(keys.slots[binding_count(keys, NO_KEY) - 1], SDLK_ESCAPE);
}

TEST_F(Dispatch, ScreenKeysOnTheNormalScreen)
{
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        int tab, row;
        bool footer;
        int skip_intro;  // the Game tab's Skip Intro setting after the key
        int dropdown;
    };
    // From the Game tab with Skip Intro (Off) selected.
    const Case cases[] = {
        {"Down", SDLK_DOWN, 0, TAB_GAME, LEVEL_ROW, false, 0, -1},
        {"Up", SDLK_UP, 0, TAB_GAME, CARTRIDGE_ROW, false, 0, -1},
        {"Right steps", SDLK_RIGHT, 0, TAB_GAME, SKIP_INTRO_ROW, false, 1, -1},
        {"Left steps (and wraps)", SDLK_LEFT, 0, TAB_GAME, SKIP_INTRO_ROW, false, 1, -1},
        {"Ctrl+Right is Right", SDLK_RIGHT, KMOD_LCTRL, TAB_GAME, SKIP_INTRO_ROW, false, 1, -1},
        {"Tab", SDLK_TAB, 0, TAB_VIDEO, 0, false, 0, -1},
        {"Ctrl+Tab is Tab", SDLK_TAB, KMOD_RCTRL, TAB_VIDEO, 0, false, 0, -1},
        {"Shift+Tab from Game is Cheats", SDLK_TAB, KMOD_RSHIFT, TAB_CHEATS, 1, false, 0, -1},
        {"End focuses the footer", SDLK_END, 0, TAB_GAME, SKIP_INTRO_ROW, true, 0, -1},
        {"Home", SDLK_HOME, 0, TAB_GAME, CARTRIDGE_ROW, false, 0, -1},
        {"Return opens the list", SDLK_RETURN, 0, TAB_GAME, SKIP_INTRO_ROW, false, 0, SKIP_INTRO_ROW},
        {"Keypad Enter opens the list", SDLK_KP_ENTER, 0, TAB_GAME, SKIP_INTRO_ROW, false, 0, SKIP_INTRO_ROW},
        {"Ctrl+Space is Space", SDLK_SPACE, KMOD_LCTRL, TAB_GAME, SKIP_INTRO_ROW, false, 0, SKIP_INTRO_ROW},
        {"other keys do nothing", SDLK_q, 0, TAB_GAME, SKIP_INTRO_ROW, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        reset_launcher_state();
        state.selected_row = SKIP_INTRO_ROW;
        EXPECT_EQ(key(c.key, c.mod), REQUEST_NONE);
        EXPECT_TRUE(redrawn);
        EXPECT_EQ(state.current_tab, c.tab);
        EXPECT_EQ(state.selected_row, c.row);
        EXPECT_EQ(state.footer_focus, c.footer);
        EXPECT_EQ(settings.skip_intro, c.skip_intro);
        EXPECT_EQ(state.dropdown_row, c.dropdown);
    }
}

TEST_F(Dispatch, ReturnOnAPathRowStartsATextEdit)
{
    state.selected_row = HIGH_SCORES_ROW;
    key(SDLK_RETURN);
    EXPECT_TRUE(state.editing);
    EXPECT_EQ(state.edit_row, HIGH_SCORES_ROW);
    EXPECT_FALSE(asked_for_dialog());
}

TEST_F(Dispatch, BackspaceAndDeleteTakeTheLastBindingUnlessTheFooterIsFocused)
{
    switch_tab(TAB_KEYBOARD);
    const int row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_START));
    BindingList& list = settings.key_buttons[0][SNES_START];
    list = {{SDLK_RETURN, SDLK_p, SDLK_SPACE, NO_KEY}};
    state.selected_row = row;
    key(SDLK_BACKSPACE);
    EXPECT_EQ(binding_count(list, NO_KEY), 2);
    key(SDLK_DELETE);
    EXPECT_EQ(binding_count(list, NO_KEY), 1);
    EXPECT_EQ(list.slots[0], SDLK_RETURN);
    state.footer_focus = true;
    key(SDLK_BACKSPACE);
    key(SDLK_DELETE);
    EXPECT_EQ(binding_count(list, NO_KEY), 1);
}

// Whether row i of the current tab lies wholly inside the list area at the current scroll.
bool wholly_shown(int i)
{
    layout_rows();
    const float top = list_top() + row_top[i] - state.scroll;
    const float bottom = top + row_height(tab_rows[state.current_tab].rows[i]);
    return top >= list_top() && bottom <= list_top() + list_height();
}

SDL_Event pad_button(Uint8 button)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = -1;  // no such pad: its style stays
    e.cbutton.button = button;
    return e;
}

TEST_F(Dispatch, WhatActsOnTheSelectedRowFirstScrollsItIntoView)
{
    // The selection stays put while Page Down or the wheel move the list away from it; what
    // then acts on the row brings it back into view before it acts, never on a hidden row.
    BindingList& up = settings.key_buttons[0][SNES_UP];
    struct Case {
        const char* name;
        SDL_Event event;
        std::function<bool()> acted;
    } cases[] = {
        {"Return starts a capture", key_event(SDLK_RETURN), [] { return state.capturing; }},
        {"Space starts a capture", key_event(SDLK_SPACE), [] { return state.capturing; }},
        {"pad A starts a capture", pad_button(SDL_CONTROLLER_BUTTON_A), [] { return state.capturing; }},
        {"Backspace removes a key", key_event(SDLK_BACKSPACE), [&] { return binding_count(up, NO_KEY) == 1; }},
        {"Delete removes a key", key_event(SDLK_DELETE), [&] { return binding_count(up, NO_KEY) == 1; }},
        {"pad X removes a key", pad_button(SDL_CONTROLLER_BUTTON_X), [&] { return binding_count(up, NO_KEY) == 1; }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.capturing = false;
        up = {{SDLK_UP, SDLK_w, NO_KEY, NO_KEY}};
        switch_tab(TAB_KEYBOARD);
        const int row = state.selected_row;  // player 1's Up, at the top
        draw();
        key(SDLK_PAGEDOWN);
        key(SDLK_PAGEDOWN);
        ASSERT_FALSE(wholly_shown(row));
        dispatch_event(c.event, SDL_GetTicks());
        EXPECT_EQ(state.selected_row, row);
        EXPECT_TRUE(wholly_shown(row));
        EXPECT_TRUE(c.acted());
    }
}

SDL_Event left_stick(Sint16 x)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = -1;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = x;
    return e;
}

TEST_F(Dispatch, WhatChangesTheSelectedRowsValueFirstScrollsItIntoView)
{
    // In a list of three and a half rows the wheel moves the selected row out of sight; a
    // key, button, stick or held direction that then changes its value shows it first.
    open(921, 480, 1.0f);
    struct Case {
        const char* name;
        int row;
        std::function<void()> act;
        std::function<bool()> changed;
    };
    const auto skip_intro_on = [] { return settings.skip_intro == 1; };
    const auto hitbox_moved = [] { return settings.hitbox != default_settings.hitbox; };
    const auto sent = [](SDL_Event e) { return [e] { dispatch_event(e, SDL_GetTicks()); }; };
    const Case cases[] = {
        {"Left", SKIP_INTRO_ROW, sent(key_event(SDLK_LEFT)), skip_intro_on},
        {"Right", SKIP_INTRO_ROW, sent(key_event(SDLK_RIGHT)), skip_intro_on},
        {"Ctrl+Left", HITBOX_ROW, sent(key_event(SDLK_LEFT, KMOD_LCTRL)), hitbox_moved},
        {"D-pad left", SKIP_INTRO_ROW, sent(pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)), skip_intro_on},
        {"D-pad right", HITBOX_ROW, sent(pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)), hitbox_moved},
        {"stick left", HITBOX_ROW, sent(left_stick(-30000)), hitbox_moved},
        {"stick right", SKIP_INTRO_ROW, sent(left_stick(30000)), skip_intro_on},
        {"a held direction's repeat", HITBOX_ROW,
         [] {
             state.held_direction = DIRECTION_RIGHT;
             state.repeat_at = 5000;
             run_timers(5000);
         },
         hitbox_moved},
        {"a pad button that stores the edited path", CARTRIDGE_ROW,
         [] {
             // The edit began while the field showed; the wheel moved it away since.
             state.editing = false;
             start_text_edit(CARTRIDGE_ROW);
             std::strcpy(state.edit_text, "moved.sfc");
             wheel(-5);
             ASSERT_FALSE(wholly_shown(CARTRIDGE_ROW));
             dispatch_event(pad_button(SDL_CONTROLLER_BUTTON_Y), SDL_GetTicks());
         },
         [] { return settings.rom == "moved.sfc"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        reset_launcher_state();
        state.selected_row = c.row;
        draw();
        wheel(-5);
        ASSERT_FALSE(wholly_shown(c.row));
        c.act();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(state.selected_row, c.row);
        EXPECT_TRUE(wholly_shown(c.row));
    }
}

TEST_F(Dispatch, TypingIntoAPathFieldKeepsItInView)
{
    open(921, 480, 1.0f);  // a list of three and a half rows
    state.selected_row = CARTRIDGE_ROW;
    key(SDLK_RETURN);
    ASSERT_TRUE(state.editing);
    for (std::function<void()> type : std::initializer_list<std::function<void()>>{[] {
                                                                                       SDL_Event text{};
                                                                                       text.type = SDL_TEXTINPUT;
                                                                                       std::strcpy(text.text.text, "x");
                                                                                       dispatch_event(text,
                                                                                                      SDL_GetTicks());
                                                                                   },
                                                                                   [] { key(SDLK_BACKSPACE); }}) {
        draw();
        wheel(-5);  // the list moves on under the field being typed into
        ASSERT_FALSE(wholly_shown(CARTRIDGE_ROW));
        type();
        EXPECT_TRUE(wholly_shown(CARTRIDGE_ROW));
    }
    EXPECT_TRUE(state.editing);
}

TEST_F(Dispatch, AWindowMadeSmallerKeepsTheSelectedRowWhole)
{
    // The last row that shows whole at full height is cut at the list's lower edge once the
    // window shrinks; the list follows it.
    switch_tab(TAB_KEYBOARD);
    draw();
    int row = state.selected_row;
    while (true) {
        int next = row;
        for (int i = row + 1; i < tab_rows[TAB_KEYBOARD].count; i++)
            if (tab_rows[TAB_KEYBOARD].rows[i].kind != ROW_HEADING) {
                next = i;
                break;
            }
        if (next == row || !wholly_shown(next)) break;
        row = next;
    }
    state.selected_row = row;
    open(921, 600, 1.0f);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    frame_height = 691;  // as the last frame measured it, before the window shrank
    ASSERT_FALSE(handle_event(resized, SDL_GetTicks()).quit);
    draw();
    EXPECT_TRUE(wholly_shown(row));
    EXPECT_GT(state.scroll, 0.0f);
}

TEST_F(Dispatch, TheSmallestWindowFollowsTheScale)
{
    // The dummy display is 1024 x 768 at 96 DPI: scale 1. A --scale stands in for a display
    // of another scale, as the scale is all the window's minimum follows.
    struct RealWindow {
        RealWindow() { window = SDL_CreateWindow("quel", 0, 0, 700, 500, SDL_WINDOW_HIDDEN); }
        ~RealWindow()
        {
            SDL_DestroyWindow(window);
            window = nullptr;
            scale_choice = ScaleChoice{};
        }
    } real_window;
    ASSERT_NE(window, nullptr);
    const auto changed = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return handle_event(e, SDL_GetTicks()).quit;
    };
    const auto minimum = [] {
        SDL_Point size{0, 0};
        SDL_GetWindowMinimumSize(window, &size.x, &size.y);
        return std::pair(size.x, size.y);
    };
    const auto size = [] {
        SDL_Point size{0, 0};
        SDL_GetWindowSize(window, &size.x, &size.y);
        return std::pair(size.x, size.y);
    };

    // Opened at 1.5 (minimum 960 x 720), moved to the display of scale 1: the minimum shrinks
    // and the window keeps its size.
    open(921, 691, 1.5f);
    SDL_SetWindowMinimumSize(window, 960, 720);
    SDL_SetWindowSize(window, 1000, 740);
    ASSERT_FALSE(changed(SDL_WINDOWEVENT_DISPLAY_CHANGED));
    EXPECT_FLOAT_EQ(ui_scale, 1.0f);
    EXPECT_EQ(minimum(), std::pair(640, 480));
    EXPECT_EQ(size(), std::pair(1000, 740));

    // Made small, then moved to a display of scale 1.5: the minimum and the window grow. At
    // 2 the minimum would be 1280 x 960; the usable area caps it.
    SDL_SetWindowSize(window, 700, 500);
    scale_choice.chosen = 1.5f;
    ASSERT_FALSE(changed(SDL_WINDOWEVENT_DISPLAY_CHANGED));
    EXPECT_FLOAT_EQ(ui_scale, 1.5f);
    EXPECT_EQ(minimum(), std::pair(960, 720));
    EXPECT_EQ(size(), std::pair(960, 720));
    scale_choice.chosen = 2.0f;
    ASSERT_FALSE(changed(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(minimum(), std::pair(1024, 768));

    // A resize at an unchanged scale leaves the minimum alone, however it was set.
    SDL_SetWindowMinimumSize(window, 1000, 700);
    ASSERT_FALSE(changed(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(minimum(), std::pair(1000, 700));
}

TEST_F(Dispatch, AChosenScaleThatDoesNotFitIsLoweredAndSaidOnce)
{
    // The dummy display is 1024 x 768: the smallest window fits up to scale 1.6.
    struct RealWindow {
        RealWindow() { window = SDL_CreateWindow("quel", 0, 0, 921, 691, SDL_WINDOW_HIDDEN); }
        ~RealWindow()
        {
            SDL_DestroyWindow(window);
            window = nullptr;
            scale_choice = ScaleChoice{};
        }
    } real_window;
    ASSERT_NE(window, nullptr);
    const auto resized = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        return handle_event(e, SDL_GetTicks()).quit;
    };

    // What the status line said before stays in front of the notice.
    scale_choice.chosen = 3.0f;
    set_status("2 lines of quel.ini could not be read.");
    ASSERT_FALSE(resized());
    EXPECT_FLOAT_EQ(ui_scale, 1.6f);
    EXPECT_STREQ(state.status_message,
                 "2 lines of quel.ini could not be read. Scale 3 does not fit this screen; using 1.6.");
    // Said once: the next measure at the same scale says nothing.
    clear_status();
    ASSERT_FALSE(resized());
    EXPECT_FLOAT_EQ(ui_scale, 1.6f);
    EXPECT_STREQ(state.status_message, "");

    // A scale that fits is used as it is, without a word.
    scale_choice = ScaleChoice{1.5f};
    ASSERT_FALSE(resized());
    EXPECT_FLOAT_EQ(ui_scale, 1.5f);
    EXPECT_STREQ(state.status_message, "");
    scale_choice = ScaleChoice{2.25f};
    ASSERT_FALSE(resized());
    EXPECT_STREQ(state.status_message, "Scale 2.25 does not fit this screen; using 1.6.");
}

TEST_F(Dispatch, CtrlOOpensTheSelectedPathRowsDialogWithoutAnEdit)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows dialog waits for a person";
#endif
    // Without a dialog program the chooser in the window opens instead.
    for (int row : {CARTRIDGE_ROW, HIGH_SCORES_ROW}) {
        state.selected_row = row;
        key(SDLK_o, KMOD_LCTRL);
        EXPECT_TRUE(asked_for_dialog()) << row;
        EXPECT_FALSE(state.editing);
        key(SDLK_ESCAPE);
        EXPECT_FALSE(state.chooser.open) << "Escape closes it";
    }
    state.selected_row = SKIP_INTRO_ROW;  // no dialog for other rows, or with the footer focused
    key(SDLK_o, KMOD_LCTRL);
    state.selected_row = CARTRIDGE_ROW;
    state.footer_focus = true;
    key(SDLK_o, KMOD_LCTRL);
    state.footer_focus = false;
    key(SDLK_o);  // the plain key means nothing
    EXPECT_FALSE(asked_for_dialog());
    EXPECT_FALSE(state.editing);
}

TEST_F(Dispatch, PageDownMovesFourFifthsOfTheList)
{
    open(921, 720, 1.0f);
    switch_tab(TAB_KEYBOARD);
    draw();
    key(SDLK_PAGEDOWN);
    EXPECT_FLOAT_EQ(state.scroll, 315.2f);
    key(SDLK_PAGEUP);
    EXPECT_FLOAT_EQ(state.scroll, 0.0f);
    key(SDLK_PAGEUP);  // never above the top
    EXPECT_FLOAT_EQ(state.scroll, 0.0f);
}

TEST_F(Dispatch, PagesAndTheWheelRightAfterATabSwitchMeasureTheShownTab)
{
    // The Game tab is the one drawn last and fits its list; the Keyboard tab does not. With no
    // frame in between, the scroll must still be limited by the Keyboard tab's rows.
    struct Case {
        const char* name;
        std::function<void()> then;
        float scroll;
    };
    const Case cases[] = {
        {"Page Down", [] { key(SDLK_PAGEDOWN); }, 292.0f},  // 0.8 x (691 - 326)
        {"two Page Downs",
         [] {
             key(SDLK_PAGEDOWN);
             key(SDLK_PAGEDOWN);
         },
         584.0f},
        {"a wheel notch", [] { wheel(-1); }, 66.0f},
        {"Page Down, Page Up",
         [] {
             key(SDLK_PAGEDOWN);
             key(SDLK_PAGEUP);
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch_tab(TAB_GAME);
        draw();
        for (int i = 0; i < 4; i++) key(SDLK_TAB);
        ASSERT_EQ(state.current_tab, TAB_KEYBOARD);
        c.then();
        EXPECT_FLOAT_EQ(state.scroll, c.scroll);
    }
}

TEST_F(Dispatch, CtrlSSavesOnlyOnTheNormalScreen)
{
    TempDir dir;
    std::string file = dir.file("quel.ini");
    std::snprintf(config_file, sizeof config_file, "%s", file.c_str());
    std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s", file.c_str());

    open_dropdown(SKIP_INTRO_ROW);
    key(SDLK_s, KMOD_LCTRL);
    EXPECT_FALSE(file_exists(file)) << "with a list open";
    key(SDLK_ESCAPE);
    state.selected_row = CARTRIDGE_ROW;
    key(SDLK_RETURN);
    ASSERT_TRUE(state.editing);
    key(SDLK_s, KMOD_LCTRL);
    EXPECT_FALSE(file_exists(file)) << "while editing";
    key(SDLK_ESCAPE);

    settings.skip_intro = 1;
    key(SDLK_s, KMOD_RCTRL);
    ASSERT_TRUE(file_exists(file));
    EXPECT_NE(read_file(file).find("skip_intro"), std::string::npos);
}

TEST_F(Dispatch, OpenListKeys)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        int highlight;  // -1: the list is closed
        int level;      // the Starting Level setting after the key
    };
    // Starting Level at 30: entry 30 of 57 (off, 1..48, 49, 0, 50..55).
    const Case cases[] = {
        {SDLK_DOWN, 0, 31, 30},
        {SDLK_UP, 0, 29, 30},
        {SDLK_PAGEDOWN, 0, 39, 30},
        {SDLK_PAGEUP, 0, 21, 30},
        {SDLK_END, 0, 56, 30},
        {SDLK_HOME, 0, 0, 30},
        {SDLK_TAB, 0, -1, 30},
        {SDLK_ESCAPE, 0, -1, 30},
        {SDLK_F5, 0, 30, 30},
        {SDLK_LEFT, 0, 30, 30},
        {SDLK_RETURN, KMOD_LCTRL, -1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        reset_launcher_state();
        settings.level = 30;
        open_dropdown(LEVEL_ROW);
        ASSERT_EQ(state.dropdown_highlight, 30);
        EXPECT_EQ(key(c.key, c.mod), REQUEST_NONE);
        EXPECT_EQ(state.dropdown_row, c.highlight < 0 ? -1 : LEVEL_ROW);
        if (c.highlight >= 0) {
            EXPECT_EQ(state.dropdown_highlight, c.highlight);
        }
        EXPECT_EQ(settings.level, c.level);
    }
    // Return, Space and Keypad Enter commit the highlight.
    for (SDL_Keycode commit : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) {
        reset_launcher_state();
        settings.level = 30;
        open_dropdown(LEVEL_ROW);
        key(SDLK_DOWN);
        key(commit);
        EXPECT_EQ(state.dropdown_row, -1);
        EXPECT_EQ(settings.level, 31);
    }
}

TEST_F(Dispatch, PadButtonsWithAListOpen)
{
    // The list takes the pad's A, B and directions; Start and the shoulders reach past it to
    // the screen, and buttons that mean nothing to a list leave it open.
    struct Case {
        const char* name;
        Uint8 button;
        Request request;
        bool open;  // the list afterwards
        int tab;
        int level;
    };
    // Starting Level at 30, its list open with 30 highlighted, moved down to 31.
    const Case cases[] = {
        {"A chooses", SDL_CONTROLLER_BUTTON_A, REQUEST_NONE, false, TAB_GAME, 31},
        {"B closes", SDL_CONTROLLER_BUTTON_B, REQUEST_NONE, false, TAB_GAME, 30},
        {"Back does nothing", SDL_CONTROLLER_BUTTON_BACK, REQUEST_NONE, true, TAB_GAME, 30},
        {"X does nothing", SDL_CONTROLLER_BUTTON_X, REQUEST_NONE, true, TAB_GAME, 30},
        {"Y does nothing", SDL_CONTROLLER_BUTTON_Y, REQUEST_NONE, true, TAB_GAME, 30},
        {"D-pad left does nothing", SDL_CONTROLLER_BUTTON_DPAD_LEFT, REQUEST_NONE, true, TAB_GAME, 30},
        {"Start plays", SDL_CONTROLLER_BUTTON_START, REQUEST_PLAY, true, TAB_GAME, 30},
        {"the right shoulder changes the tab", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, REQUEST_NONE, false, TAB_VIDEO, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        settings.level = 30;
        open_dropdown(LEVEL_ROW);
        key(SDLK_DOWN);
        EXPECT_EQ(send(pad_button(c.button)), c.request);
        EXPECT_EQ(state.dropdown_row >= 0, c.open);
        EXPECT_EQ(state.current_tab, c.tab);
        EXPECT_EQ(settings.level, c.level);
        if (c.open) {
            EXPECT_EQ(state.dropdown_highlight, 31);
        }
    }
}

TEST_F(Dispatch, EditingKeysGoToTheField)
{
    settings.high_scores_file = "abc";
    state.selected_row = HIGH_SCORES_ROW;
    key(SDLK_RETURN);
    ASSERT_TRUE(state.editing);

    struct Step {
        SDL_Keycode key;
        Uint16 mod;
        const char* text;
        int caret;
    };
    const Step steps[] = {
        {SDLK_LEFT, 0, "abc", 2}, {SDLK_BACKSPACE, 0, "ac", 1}, {SDLK_DELETE, 0, "a", 1},    {SDLK_HOME, 0, "a", 0},
        {SDLK_END, 0, "a", 1},    {SDLK_RIGHT, 0, "a", 1},      {SDLK_a, 0, "a", 1},         {SDLK_F5, 0, "a", 1},
        {SDLK_DOWN, 0, "a", 1},   {SDLK_s, KMOD_LCTRL, "a", 1}, {SDLK_a, KMOD_RCTRL, "", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(SDL_GetKeyName(step.key));
        EXPECT_EQ(key(step.key, step.mod), REQUEST_NONE);
        EXPECT_TRUE(state.editing);
        EXPECT_STREQ(state.edit_text, step.text);
        EXPECT_EQ(state.edit_cursor, step.caret);
    }
    EXPECT_EQ(state.selected_row, HIGH_SCORES_ROW);

    SDL_SetClipboardText("top.hiscore\nsecond line");
    key(SDLK_v, KMOD_LCTRL);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "!");
    dispatch_event(text, SDL_GetTicks());
    EXPECT_STREQ(state.edit_text, "top.hiscore!");
    key(SDLK_TAB);
    EXPECT_FALSE(state.editing);
    EXPECT_EQ(settings.high_scores_file, "top.hiscore!");
    EXPECT_EQ(state.current_tab, TAB_GAME) << "Tab commits, it does not switch tabs";

    // Text input outside an edit goes nowhere.
    dispatch_event(text, SDL_GetTicks());
    EXPECT_EQ(settings.high_scores_file, "top.hiscore!");
}

TEST_F(Dispatch, KeyCaptureBindsAHeldKeyOnceAndIgnoresItsRepeats)
{
    switch_tab(TAB_KEYBOARD);
    const int row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_HOTKEY, HOTKEY_QUICK_SAVE));
    BindingList& list = settings.key_hotkeys[HOTKEY_QUICK_SAVE];
    list = {{NO_KEY, NO_KEY, NO_KEY, NO_KEY}};
    state.selected_row = row;
    key(SDLK_RETURN);
    ASSERT_TRUE(state.capturing);

    EXPECT_EQ(key(SDLK_DOWN, 0, 1), REQUEST_NONE);  // a repeat of a key held from before
    EXPECT_TRUE(state.capturing);
    EXPECT_FALSE(redrawn);
    EXPECT_EQ(key(SDLK_F5), REQUEST_NONE);
    EXPECT_FALSE(state.capturing);
    EXPECT_TRUE(redrawn);
    EXPECT_EQ(list.slots[0], SDLK_F5);
    EXPECT_EQ(list.slots[1], NO_KEY);

    // Once the capture has ended, repeats work on the screen as usual.
    key(SDLK_DOWN, 0, 1);
    EXPECT_EQ(state.selected_row, row + 1);
}

TEST_F(Dispatch, PadButtonAbandonsAKeyCapture)
{
    switch_tab(TAB_KEYBOARD);
    const int row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_B));
    const BindingList before = settings.key_buttons[0][SNES_B];
    start_capture(row, SDL_GetTicks());
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_EQ(send(button), REQUEST_NONE);
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(std::memcmp(&before, &settings.key_buttons[0][SNES_B], sizeof before), 0);
}

TEST_F(Dispatch, DuringACaptureADropGoesNowhereAndTheQuitRequestGetsThrough)
{
    switch_tab(TAB_KEYBOARD);
    start_capture(row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_B)), SDL_GetTicks());
    settings.rom = "kept.sfc";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/tmp/other.sfc");
    EXPECT_EQ(send(drop), REQUEST_NONE);
    EXPECT_EQ(settings.rom, "kept.sfc");
    EXPECT_TRUE(state.capturing);
    EXPECT_FALSE(redrawn);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(send(quit), REQUEST_QUIT);
}

TEST_F(Dispatch, WindowAndDisplayChangesDuringACaptureTakeEffect)
{
    // Without a window the display counts as 96 DPI: scale 1, so the fonts built at scale 2
    // must be rebuilt; the capture is not the window's business and runs on.
    for (Uint8 change : {Uint8(SDL_WINDOWEVENT_SIZE_CHANGED), Uint8(SDL_WINDOWEVENT_DISPLAY_CHANGED)}) {
        SCOPED_TRACE(int(change));
        open(921, 691, 2.0f);
        const float line_at_2 = font_body.line_height;
        switch_tab(TAB_KEYBOARD);
        start_capture(row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_B)), SDL_GetTicks());
        SDL_Event window_event{};
        window_event.type = SDL_WINDOWEVENT;
        window_event.window.event = change;
        EXPECT_EQ(send(window_event), REQUEST_RESCALE);
        EXPECT_TRUE(state.capturing);
        const Handled handled = handle_event(window_event, SDL_GetTicks());
        EXPECT_FALSE(handled.quit);
        EXPECT_FLOAT_EQ(ui_scale, 1.0f);
        EXPECT_LT(font_body.line_height, line_at_2 * 0.75f);
        EXPECT_TRUE(handled.redraw);
        EXPECT_TRUE(state.capturing);
        state.capturing = false;
    }
}

// --- mouse -----------------------------------------------------------------------------

// Play and quit are asked of the shell, which carries them out; the dispatcher itself starts
// nothing, so a missing cartridge does not turn the screen to the Game tab here.
TEST_F(Dispatch, PlayAndQuitAreRequestsForTheShell)
{
    struct Case {
        const char* name;
        SDL_Event event;
        Request request;
    };
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {"F5", key_event(SDLK_F5, KMOD_NONE, 0), REQUEST_PLAY},
        {"Shift+F5", key_event(SDLK_F5, KMOD_LSHIFT, 0), REQUEST_PLAY},
        {"Ctrl+Return", key_event(SDLK_RETURN, KMOD_LCTRL, 0), REQUEST_PLAY},
        {"Ctrl+Keypad Enter", key_event(SDLK_KP_ENTER, KMOD_RCTRL, 0), REQUEST_PLAY},
        {"pad Start", start, REQUEST_PLAY},
        {"Escape", key_event(SDLK_ESCAPE, KMOD_NONE, 0), REQUEST_QUIT},
        {"window closed", quit, REQUEST_QUIT},
        {"Down", key_event(SDLK_DOWN, KMOD_NONE, 0), REQUEST_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        switch_tab(TAB_VIDEO);
        EXPECT_EQ(send(c.event), c.request);
        EXPECT_EQ(state.current_tab, TAB_VIDEO);
        EXPECT_FALSE(state.show_rom_missing);
    }
    // The footer's Play, clicked or focused and activated.
    reset_launcher_state();
    switch_tab(TAB_VIDEO);
    draw();
    EXPECT_EQ(send(key_event(SDLK_END, KMOD_NONE, 0)), REQUEST_NONE);
    EXPECT_EQ(send(key_event(SDLK_RETURN, KMOD_NONE, 0)), REQUEST_PLAY);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    const SDL_Point play = centre_of(HIT_FOOTER_BUTTON, -1, FOOTER_PLAY);
    click.button.x = play.x;
    click.button.y = play.y;
    EXPECT_EQ(send(click), REQUEST_PLAY);
    EXPECT_EQ(state.current_tab, TAB_VIDEO);
}

TEST_F(Dispatch, ClickDuringACaptureOnlyCancelsIt)
{
    switch_tab(TAB_KEYBOARD);
    draw();
    const int row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_B));
    start_capture(row, SDL_GetTicks());
    const BindingList before = settings.key_buttons[0][SNES_B];
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        start_capture(row, SDL_GetTicks());
        EXPECT_EQ(press(centre_of(HIT_FOOTER_BUTTON, -1, FOOTER_QUIT), button), REQUEST_NONE);
        EXPECT_FALSE(state.capturing);
        EXPECT_TRUE(redrawn);
        EXPECT_FALSE(state.footer_focus);
        start_capture(row, SDL_GetTicks());
        press(centre_of(HIT_TAB, -1, TAB_GAME), button);
        EXPECT_EQ(state.current_tab, TAB_KEYBOARD);
    }
    EXPECT_EQ(std::memcmp(&before, &settings.key_buttons[0][SNES_B], sizeof before), 0);
}

TEST_F(Dispatch, ClickOutsideAnOpenListOnlyClosesIt)
{
    open_dropdown(SKIP_INTRO_ROW);
    draw();
    press(centre_of(HIT_ROW, HITBOX_ROW));
    EXPECT_EQ(state.dropdown_row, -1);
    EXPECT_EQ(state.selected_row, SKIP_INTRO_ROW);
    EXPECT_EQ(settings.skip_intro, 0);

    open_dropdown(SKIP_INTRO_ROW);
    draw();
    press(nowhere());
    EXPECT_EQ(state.dropdown_row, -1);

    open_dropdown(SKIP_INTRO_ROW);
    draw();
    press(centre_of(HIT_DROPDOWN_ITEM, SKIP_INTRO_ROW, 1));  // "On"
    EXPECT_EQ(state.dropdown_row, -1);
    EXPECT_EQ(settings.skip_intro, 1);
}

TEST_F(Dispatch, ClicksActByWhatTheyHit)
{
    // A click on a value box opens its list and selects the row.
    press(centre_of(HIT_DROPDOWN, LEVEL_ROW));
    EXPECT_EQ(state.dropdown_row, LEVEL_ROW);
    EXPECT_EQ(state.selected_row, LEVEL_ROW);
    press(nowhere());

    // A tab switches; a footer button focuses it and acts; Quit quits.
    draw();
    press(centre_of(HIT_TAB, -1, TAB_AUDIO));
    EXPECT_EQ(state.current_tab, TAB_AUDIO);
    draw();
    EXPECT_EQ(press(centre_of(HIT_FOOTER_BUTTON, -1, FOOTER_DEFAULTS)), REQUEST_NONE);
    EXPECT_TRUE(state.footer_focus);
    EXPECT_EQ(state.footer_button, FOOTER_DEFAULTS);
    EXPECT_EQ(press(centre_of(HIT_FOOTER_BUTTON, -1, FOOTER_QUIT)), REQUEST_QUIT);

    // A chip's remove mark and the add square.
    switch_tab(TAB_KEYBOARD);
    const int row = row_with_code(TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_START));
    settings.key_buttons[0][SNES_START] = {{SDLK_RETURN, SDLK_p, NO_KEY, NO_KEY}};
    ensure_row_visible(row);
    draw();
    press(centre_of(HIT_CHIP, row, 0));
    EXPECT_EQ(settings.key_buttons[0][SNES_START].slots[0], SDLK_p);
    EXPECT_EQ(state.selected_row, row);
    EXPECT_FALSE(state.footer_focus);
    draw();
    press(centre_of(HIT_ADD_BINDING, row));
    EXPECT_TRUE(state.capturing);
    EXPECT_EQ(state.capture_row, row);

    // Buttons other than the left one do nothing but redraw.
    state.capturing = false;
    draw();
    EXPECT_EQ(press(centre_of(HIT_TAB, -1, TAB_GAME), SDL_BUTTON_RIGHT), REQUEST_NONE);
    EXPECT_TRUE(redrawn);
    EXPECT_EQ(state.current_tab, TAB_KEYBOARD);
}

TEST_F(Dispatch, ClicksInThePathFields)
{
    settings.rom = "a.sfc";
    settings.high_scores_file = "b.hiscore";
    press(centre_of(HIT_PATH_FIELD, CARTRIDGE_ROW));
    ASSERT_TRUE(state.editing);
    EXPECT_EQ(state.edit_row, CARTRIDGE_ROW);
    key(SDLK_END);
    key(SDLK_BACKSPACE);

    draw();
    press(centre_of(HIT_PATH_FIELD, CARTRIDGE_ROW));  // inside the field being edited
    EXPECT_TRUE(state.editing);
    EXPECT_STREQ(state.edit_text, "a.sf");
    EXPECT_EQ(settings.rom, "a.sfc");

    draw();
    press(centre_of(HIT_PATH_FIELD, HIGH_SCORES_ROW));  // the other field
    EXPECT_EQ(settings.rom, "a.sf");
    EXPECT_TRUE(state.editing);
    EXPECT_EQ(state.edit_row, HIGH_SCORES_ROW);
    EXPECT_STREQ(state.edit_text, "b.hiscore");

    draw();
    press(centre_of(HIT_ROW, SKIP_INTRO_ROW));  // anywhere else commits
    EXPECT_FALSE(state.editing);
    EXPECT_EQ(state.selected_row, SKIP_INTRO_ROW);
}

TEST_F(Dispatch, BrowseOpensTheDialogOnlyWhenReleasedOnTheSameButton)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows dialog waits for a person";
#endif
    struct Case {
        const char* name;
        bool move_off;
        bool move_back;
        Uint8 button;
        bool dialog;
    };
    const Case cases[] = {
        {"press and release", false, false, SDL_BUTTON_LEFT, true},
        {"moved off, released off", true, false, SDL_BUTTON_LEFT, false},
        {"moved off and back", true, true, SDL_BUTTON_LEFT, true},
        {"right button", false, false, SDL_BUTTON_RIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_file_chooser();
        reset_launcher_state();
        draw();
        SDL_Point browse = centre_of(HIT_BROWSE, CARTRIDGE_ROW);
        SDL_Point off = centre_of(HIT_BROWSE, HIGH_SCORES_ROW);
        press(browse, c.button);
        EXPECT_EQ(state.selected_row, CARTRIDGE_ROW);
        EXPECT_FALSE(asked_for_dialog()) << "the dialog waits for the release";
        SDL_Point at = browse;
        if (c.move_off) move(at = off);
        if (c.move_back) move(at = browse);
        release(at, c.button);
        EXPECT_EQ(asked_for_dialog(), c.dialog);
        EXPECT_EQ(state.browse_press_row, -1);
    }
}

TEST_F(Dispatch, SliderDragFollowsThePointerUntilAnyButtonIsReleased)
{
    settings.hitbox = 150;
    press(centre_of(HIT_SLIDER, HITBOX_ROW));
    EXPECT_EQ(state.slider_drag_row, HITBOX_ROW);
    EXPECT_EQ(state.selected_row, HITBOX_ROW);
    EXPECT_EQ(settings.hitbox, 150);

    move({2, 300});  // far off the slider, to the left
    EXPECT_EQ(settings.hitbox, 100);
    EXPECT_TRUE(redrawn);
    move({frame_width - 2, 5});  // past the right end, above the list
    EXPECT_EQ(settings.hitbox, 200);

    release({frame_width - 2, 5}, SDL_BUTTON_RIGHT);
    EXPECT_EQ(state.slider_drag_row, -1);
    move({2, 300});
    EXPECT_EQ(settings.hitbox, 200);
}

TEST_F(Dispatch, HoverRedrawsOnlyWhenTheRowUnderThePointerChanges)
{
    SDL_Point row = centre_of(HIT_ROW, LEVEL_ROW);
    struct Step {
        SDL_Point at;
        int hover;
        bool redraw;
    };
    const Step steps[] = {
        {row, LEVEL_ROW, true},
        {{row.x + 3, row.y + 1}, LEVEL_ROW, false},
        {centre_of(HIT_DROPDOWN, LEVEL_ROW), LEVEL_ROW, false},
        {centre_of(HIT_TAB, -1, TAB_VIDEO), -1, true},  // tabs name no row
        {nowhere(), -1, false},
    };
    for (const Step& step : steps) {
        move(step.at);
        EXPECT_EQ(state.hover_row, step.hover);
        EXPECT_EQ(redrawn, step.redraw);
    }
}

TEST_F(Dispatch, HoverOverAnOpenListMovesItsHighlight)
{
    open_dropdown(SKIP_INTRO_ROW);
    draw();
    move(centre_of(HIT_DROPDOWN_ITEM, SKIP_INTRO_ROW, 1));
    EXPECT_EQ(state.dropdown_highlight, 1);
    EXPECT_TRUE(redrawn);
    move(centre_of(HIT_DROPDOWN_ITEM, SKIP_INTRO_ROW, 1));
    EXPECT_FALSE(redrawn);
    move(nowhere());
    EXPECT_EQ(state.dropdown_highlight, 1);
    EXPECT_FALSE(redrawn);
    EXPECT_EQ(state.hover_row, -1);
    key(SDLK_RETURN);
    EXPECT_EQ(settings.skip_intro, 1);
}

TEST_F(Dispatch, WheelScrollsTheListOrTheOpenDropDown)
{
    open(1842, 1382, 2.0f);
    switch_tab(TAB_KEYBOARD);
    draw();
    state.scroll = 200;
    wheel(-1);  // one notch towards the user
    EXPECT_FLOAT_EQ(state.scroll, 332.0f);
    wheel(+3);
    EXPECT_FLOAT_EQ(state.scroll, 0.0f);

    switch_tab(TAB_GAME);
    settings.level = 30;
    open_dropdown(LEVEL_ROW);
    ASSERT_EQ(state.dropdown_first, 25);
    wheel(-2);
    EXPECT_EQ(state.dropdown_first, 31);
    wheel(+20);
    EXPECT_EQ(state.dropdown_first, 0);
    EXPECT_FLOAT_EQ(state.scroll, 0.0f);
}

TEST_F(Dispatch, AfterAWheelScrollTheHoverFollowsTheRestingPointer)
{
    // The pointer rests on a row; the wheel moves other rows under it. The hover must name the
    // row that the next frame puts under the pointer, as a click there would find it.
    struct Case {
        const char* name;
        int scale_percent;
        int row;  // the Keyboard row the pointer rests on before the wheel
        int dy;   // where on it, from its region's top
        int notches;
        float start_scroll;
    };
    const Case cases[] = {
        {"one notch down", 100, 3, 22, -1, 0},
        {"one notch up", 100, 12, 5, +1, 300},
        {"three notches down", 100, 2, 40, -3, 0},
        {"a notch at scale 1.5", 150, 4, 10, -1, 0},
        {"a heading comes under the pointer", 100, 12, 8, -1, 300},
        {"the top already reached", 100, 5, 20, +2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float s = float(c.scale_percent) / 100.0f;
        open(int(921 * s), int(691 * s), s);
        switch_tab(TAB_KEYBOARD);
        state.scroll = c.start_scroll;
        draw();
        SDL_Point pointer = {40, -1};
        for (const HitRegion& r : regions_of(HIT_ROW))
            if (r.val == c.row) pointer.y = r.y + c.dy;
        ASSERT_GE(pointer.y, 0) << "row " << c.row << " is not in view";
        move(pointer);
        ASSERT_EQ(state.hover_row, c.row);

        wheel(c.notches, pointer);
        EXPECT_TRUE(redrawn);
        const int hover = state.hover_row;
        draw();
        const HitRegion* under = hit_test(pointer.x, pointer.y);
        EXPECT_EQ(hover, under && under->val >= 0 ? under->val : -1);
        // And a move that stays where it is finds nothing new to redraw.
        move(pointer);
        EXPECT_EQ(state.hover_row, hover);
        EXPECT_FALSE(redrawn);
    }
}

// --- the rest --------------------------------------------------------------------------

TEST_F(Dispatch, DroppedCartridgeFromAnyTab)
{
    switch_tab(TAB_AUDIO);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/media/roms/Quellmire.SMC");
    EXPECT_EQ(send(drop), REQUEST_NONE);
    EXPECT_EQ(settings.rom, "/media/roms/Quellmire.SMC");
    EXPECT_TRUE(state.show_rom_missing);
}

TEST_F(Dispatch, ScaleChangeRebuildsTheFonts)
{
    // Without a window the display counts as 96 DPI: scale 1.
    open(921, 691, 2.0f);
    const float line_at_2 = font_body.line_height;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(send(resized), REQUEST_RESCALE);
    EXPECT_TRUE(redrawn);
    EXPECT_FLOAT_EQ(ui_scale, 2.0f);  // the dispatcher only asks
    EXPECT_FALSE(handle_event(resized, SDL_GetTicks()).quit);
    EXPECT_FLOAT_EQ(ui_scale, 1.0f);
    EXPECT_LT(font_body.line_height, line_at_2 * 0.75f);
}

TEST_F(Dispatch, EventsWithNoMeaningDoNotRedraw)
{
    for (Uint32 type : {Uint32(SDL_KEYUP), Uint32(SDL_TEXTEDITING), Uint32(SDL_JOYBUTTONDOWN)}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_EQ(send(e), REQUEST_NONE);
        EXPECT_FALSE(redrawn) << type;
    }
}

}  // namespace
