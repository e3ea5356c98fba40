// --press: the list is split, its prefixes read and each press dispatched, in-process and
// end to end with the real launcher.
#include "config/config_reader.h"
#include "config/settings.h"
#include "input/dispatch.h"
#include "platform/platform.h"
#include "screen/capture.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/text_edit.h"
#include "shell/carry_out.h"
#include "shell/game_launch.h"
#include "shell/press_list.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#ifndef _WIN32
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

class PressList : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override { reset_world(); }
    // Runs the list and returns what it wrote on standard error.
    static std::string run(const std::string& keys, bool expected_stop)
    {
        testing::internal::CaptureStderr();
        bool stop = apply_press_list(keys.c_str());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(stop, expected_stop) << keys;
        return err;
    }
};

TEST_F(PressList, EachItemIsOneKeyDown)
{
    struct Case {
        const char* keys;
        int tab, row;
        bool footer;
    };
    const Case cases[] = {
        {"Tab,Tab,Down", TAB_AUDIO, 1, false},
        {",,Tab,", TAB_VIDEO, 0, false},
        {"tab,TAB,down", TAB_AUDIO, 1, false},
        {"Shift+Tab", TAB_CHEATS, 1, false},
        {"shift+ctrl+tab", TAB_CHEATS, 1, false},
        {"Ctrl+SHIFT+Shift+Tab", TAB_CHEATS, 1, false},
        {"Down,Down,Down,Down,Down,Down,Down", TAB_GAME, 6, true},
        {"End,Home", TAB_GAME, 0, false},
        {"", TAB_GAME, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        EXPECT_EQ(run(c.keys, false), "");
        EXPECT_EQ(state.current_tab, c.tab);
        EXPECT_EQ(state.selected_row, c.row);
        EXPECT_EQ(state.footer_focus, c.footer);
    }
}

TEST_F(PressList, UnknownNameStopsTheListWithItsNameOnStandardError)
{
    struct Case {
        const char* keys;
        const char* error;
        int tab;  // the presses before the bad name were made
    };
    const Case cases[] = {
        {"Tab, Down,Tab", "error: no key ' Down'\n", TAB_VIDEO},
        {"Tab,Ctrl+", "error: no key ''\n", TAB_VIDEO},
        {"Ctrl+Shift+Nope,Tab", "error: no key 'Nope'\n", TAB_GAME},
        {"Shift+Tab+,Tab", "error: no key 'Tab+'\n", TAB_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        EXPECT_EQ(run(c.keys, true), c.error);
        EXPECT_EQ(state.current_tab, c.tab);
    }
}

TEST_F(PressList, QuittingPressStopsTheList)
{
    EXPECT_EQ(run("Tab,Esc,Tab", true), "");
    EXPECT_EQ(state.current_tab, TAB_VIDEO);
    // Escape only closes an open list, so the list goes on.
    SetUp();
    EXPECT_EQ(run("Down,Return,Escape,Tab", false), "");
    EXPECT_EQ(state.current_tab, TAB_VIDEO);
}

TEST_F(PressList, ListLongerThanItsBufferIsCut)
{
    std::string keys(PRESS_LIST_SIZE - 1, ',');
    EXPECT_EQ(run(keys + "Tab", false), "");
    EXPECT_EQ(state.current_tab, TAB_GAME);
    SetUp();
    EXPECT_EQ(run(keys.substr(4) + "Tab", false), "");
    EXPECT_EQ(state.current_tab, TAB_VIDEO);
}

// "pad:" items are pressed on a pad made for the list, through SDL's game-controller layer.
class PadPressList : public PressList {
protected:
    void SetUp() override
    {
        PressList::SetUp();
        pads_before = SDL_NumJoysticks();
    }
    // After every list: the pad was pulled out, and no direction is left held.
    void TearDown() override
    {
        SDL_PumpEvents();
        EXPECT_EQ(SDL_NumJoysticks(), pads_before);
        EXPECT_EQ(state.held_direction, DIRECTION_NONE);
    }
    int pads_before = 0;
};

TEST_F(PadPressList, EachPadItemIsOnePressOfThatInput)
{
    struct Case {
        const char* keys;
        int tab, row;
        bool footer;
    };
    const Case cases[] = {
        {"pad:dpdown,pad:dpdown", TAB_GAME, 2, false},
        {"pad:rb", TAB_VIDEO, 0, false},
        // Every name quel.ini reads, in any case: its own, the aliases, SDL's.
        {"PAD:R1,Pad:RightShoulder,pad:RB", TAB_CONTROLLER, 0, false},
        {"pad:lb", TAB_CHEATS, 1, false},
        {"pad:l1,pad:rb", TAB_GAME, 0, false},
        // Keys and pad inputs mixed, in order.
        {"Tab,pad:dpdown,Down,pad:dpup", TAB_VIDEO, 1, false},
        {"pad:DPDOWN,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown", TAB_GAME, 6, true},
        // A button without a meaning on the screen, and a trigger outside a capture.
        {"pad:y,pad:north,pad:l2,pad:rt", TAB_GAME, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        EXPECT_EQ(run(c.keys, false), "");
        EXPECT_EQ(state.current_tab, c.tab);
        EXPECT_EQ(state.selected_row, c.row);
        EXPECT_EQ(state.footer_focus, c.footer);
        TearDown();
    }
}

TEST_F(PadPressList, PadInputsChangeValuesAndBindInACapture)
{
    Settings defaults;
    reset_settings(defaults);
    EXPECT_EQ(run("pad:rb,pad:dpright", false), "");
    EXPECT_NE(settings.fullscreen, defaults.fullscreen);
    TearDown();

    // A capture takes the scripted pad's inputs, triggers among them.
    SetUp();
    const int hotkey_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_HOTKEY, HOTKEY_QUICK_SAVE));
    settings.pad_hotkeys[HOTKEY_QUICK_SAVE] = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    state.current_tab = TAB_CONTROLLER;
    start_capture(hotkey_row, SDL_GetTicks());
    EXPECT_EQ(run("pad:l2", false), "");
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(settings.pad_hotkeys[HOTKEY_QUICK_SAVE].slots[0], PAD_LEFT_TRIGGER);
    start_capture(hotkey_row, SDL_GetTicks());
    EXPECT_EQ(run("pad:select", false), "");
    EXPECT_EQ(settings.pad_hotkeys[HOTKEY_QUICK_SAVE].slots[1], SDL_CONTROLLER_BUTTON_BACK);
}

TEST_F(PadPressList, UnknownPadNameStopsTheListAsAnUnknownKeyDoes)
{
    struct Case {
        const char* keys;
        const char* error;
        int tab;  // the presses before the bad name were made
    };
    const Case cases[] = {
        {"pad:rb,pad:nope,pad:rb", "error: no key 'pad:nope'\n", TAB_VIDEO},
        {"pad:", "error: no key 'pad:'\n", TAB_GAME},
        {"pad:rb, pad:rb", "error: no key ' pad:rb'\n", TAB_VIDEO},
        {"pad: rb,pad:rb", "error: no key 'pad: rb'\n", TAB_GAME},
        {"pad:left trigger", "error: no key 'pad:left trigger'\n", TAB_GAME},
        // Modifiers belong to keys; after them comes a key name.
        {"Ctrl+pad:rb", "error: no key 'pad:rb'\n", TAB_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        EXPECT_EQ(run(c.keys, true), c.error);
        EXPECT_EQ(state.current_tab, c.tab);
        TearDown();
    }
}

#ifndef _WIN32
// A stand-in game beside the launcher that notes each start in its working directory.
class GameStart : public PressList {
protected:
    void SetUp() override
    {
        PressList::SetUp();
        std::snprintf(launcher_dir, sizeof launcher_dir, "%s/", dir.path.c_str());
        write_file(dir.file(GAME_PROGRAM), "#!/bin/sh\necho started >> starts\n");
        chmod(dir.file(GAME_PROGRAM).c_str(), 0755);
        write_file(dir.file("q.sfc"), "cartridge");
        settings.rom = dir.file("q.sfc").c_str();
        std::snprintf(config_file, sizeof config_file, "%s", dir.file("quel.ini").c_str());
        std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s", config_file);
        game_process = {};
    }
    // Waits for the stand-in to end and counts its starts.
    int starts()
    {
        for (int i = 0; game_process.running && i < 1000; i++) {
            GameEnd end;
            if (!platform_poll_game(game_process, end)) SDL_Delay(5);
        }
        EXPECT_FALSE(game_process.running);
        std::string text = read_file(dir.file("starts"));
        int count = 0;
        for (char c : text) count += c == '\n';
        return count;
    }
    TempDir dir;
};

TEST_F(GameStart, OnlyTheFirstPressThatStartsTheGameIsDispatched)
{
    struct Case {
        const char* keys;
        int starts;
        int tab;
    };
    const Case cases[] = {
        {"F5,F5", 1, TAB_GAME},
        {"Shift+Ctrl+Return,Tab", 1, TAB_GAME},
        {"Ctrl+Shift+Return,Tab", 1, TAB_GAME},
        {"Tab,ctrl+keypad enter,Tab", 1, TAB_VIDEO},
        {"Shift+F5", 1, TAB_GAME},
        {"Return,F5", 0, TAB_GAME},       // editing the cartridge path
        {"Down,Return,F5", 0, TAB_GAME},  // a list open
        {"pad:start,pad:start,pad:rb", 1, TAB_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        std::remove(dir.file("starts").c_str());
        EXPECT_EQ(run(c.keys, false), "");
        EXPECT_EQ(starts(), c.starts);
        EXPECT_EQ(state.current_tab, c.tab);
        if (state.editing) SDL_StopTextInput();
    }
}

TEST_F(GameStart, PadStartDuringAnEditStoresThePathFirst)
{
    write_file(dir.file("other.sfc"), "cartridge");
    start_text_edit(0);
    std::snprintf(state.edit_text, sizeof state.edit_text, "\"%s\"", dir.file("other.sfc").c_str());
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    EXPECT_FALSE(handle_event(start, SDL_GetTicks()).quit);
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(settings.rom, dir.file("other.sfc"));
    EXPECT_NE(read_file(config_file).find(dir.file("other.sfc")), std::string::npos);
}
#endif

// --- end to end ------------------------------------------------------------------------

class PressListRun : public testing::Test {
protected:
    RunResult launch(const std::string& keys, const std::string& shot = "")
    {
        std::vector<std::string> args = {"--config", ini, "--press", keys};
        if (!shot.empty()) {
            args.push_back("--screenshot");
            args.push_back(dir.file(shot));
        }
        return run_launcher(args, dir.path);
    }
    std::string shot(const std::string& keys, const std::string& name)
    {
        RunResult r = launch(keys, name);
        EXPECT_EQ(r.exit_code, 0) << keys << ": " << r.err;
        return read_file(dir.file(name));
    }
    TempDir dir;
    std::string ini = dir.file("quel.ini");
};

TEST_F(PressListRun, ScreenshotsShowWherePressesLead)
{
    // Two roads to the Audio tab's second row draw the same frame; one press less does not.
    std::string audio = shot("Tab,Tab,Down", "a.png");
    ASSERT_GT(audio.size(), 1000u);
    EXPECT_EQ(shot("Shift+Tab,shift+tab,SHIFT+TAB,Shift+Tab,Down", "b.png"), audio);
    EXPECT_NE(shot("Tab,Tab", "c.png"), audio);
    // ",,Tab," is one press of Tab.
    EXPECT_EQ(shot(",,Tab,", "d.png"), shot("Tab", "e.png"));
}

TEST_F(PressListRun, PageDownRightAfterATabSwitchPagesTheShownTab)
{
    // No frame is drawn between presses: the page must be measured on the Keyboard tab, not on
    // the Game tab that was drawn last. Down,Up lays the Keyboard tab out and selects the same row.
    std::string laid_out = shot("Tab,Tab,Tab,Tab,Down,Up,PageDown", "a.png");
    ASSERT_GT(laid_out.size(), 1000u);
    EXPECT_EQ(shot("Tab,Tab,Tab,Tab,PageDown", "b.png"), laid_out);
    EXPECT_NE(shot("Tab,Tab,Tab,Tab", "c.png"), laid_out) << "the page moved the list";
}

TEST_F(PressListRun, EscapeQuitsAndSkipsTheRest)
{
    RunResult quit = launch("Esc,Tab");
    EXPECT_EQ(quit.exit_code, 0);
    EXPECT_EQ(quit.err, "");
    // With a screenshot the frame is drawn all the same, without the skipped Tab.
    EXPECT_EQ(shot("Esc,Tab", "a.png"), shot("Down,Up", "b.png"));
}

TEST_F(PressListRun, CtrlSSavesTheFile)
{
    Settings defaults;
    reset_settings(defaults);
    RunResult r = launch("Tab,Right,ctrl+s,Esc");  // Fullscreen stepped from its default
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The first "fullscreen = " after "[video]", up to its line end.
    std::string text = read_file(ini);
    size_t at = text.find("fullscreen = ", text.find("[video]"));
    ASSERT_NE(at, std::string::npos) << text;
    at += 13;
    EXPECT_EQ(text.substr(at, text.find_first_of("\r\n", at) - at), defaults.fullscreen ? "off" : "on");

    // Without Ctrl+S nothing is written.
    ini = dir.file("other.ini");
    launch("Tab,Right,s,Esc");
    EXPECT_FALSE(file_exists(ini));
}

TEST_F(PressListRun, APadAloneMovesChangesAValueAndSaves)
{
    Settings defaults;
    reset_settings(defaults);
    // The Video tab's Fullscreen stepped, then down to the footer, left from Play to Save, and
    // on to Quit.
    RunResult r = launch(
        "pad:rb,pad:dpright,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,"
        "pad:dpleft,pad:dpleft,pad:a,pad:dpright,pad:a");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string text = read_file(ini);
    size_t at = text.find("fullscreen = ", text.find("[video]"));
    ASSERT_NE(at, std::string::npos) << text;
    at += 13;
    EXPECT_EQ(text.substr(at, text.find_first_of("\r\n", at) - at), defaults.fullscreen ? "off" : "on");
}

TEST_F(PressListRun, BadNamesEndTheRunWithTheErrorText)
{
    struct Case {
        const char* keys;
        const char* err;
    };
    const Case cases[] = {
        {"Tab, Down", "error: no key ' Down'\n"},
        {"Ctrl+", "error: no key ''\n"},
        {"pad:rb,pad:nope,pad:a", "error: no key 'pad:nope'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunResult r = launch(c.keys);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, c.err);
    }
    // With --screenshot the frame is still written, showing the presses made before.
    RunResult r = launch("Tab, Down", "bad.png");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "error: no key ' Down'\n");
    EXPECT_EQ(read_file(dir.file("bad.png")), shot("Tab", "tab.png"));
}

#ifndef _WIN32
// A scripted Ctrl+O starts the file dialog program found on PATH: here a stand-in that waits
// until it is ended.
class PressListWithDialog : public PressListRun {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        saved_path = path ? path : "";
        setenv("PATH", bin.path.c_str(), 1);
        write_file(dialog, "#!/bin/sh\nwhile :; do /bin/sleep 1; done\n");
        chmod(dialog.c_str(), 0755);
    }
    void TearDown() override
    {
        for (pid_t pid : running_dialogs()) kill(pid, SIGKILL);
        setenv("PATH", saved_path.c_str(), 1);
    }
    // The stand-ins that run now: processes whose command line names it (an ended one that
    // is not reaped yet has none).
    std::vector<pid_t> running_dialogs() const
    {
        std::vector<pid_t> found;
        DIR* proc = opendir("/proc");
        if (!proc) return found;
        while (dirent* entry = readdir(proc)) {
            const pid_t pid = std::atoi(entry->d_name);
            if (pid <= 0) continue;
            const std::string command_line = read_file("/proc/" + std::string(entry->d_name) + "/cmdline");
            if (command_line.find(dialog) != std::string::npos) found.push_back(pid);
        }
        closedir(proc);
        return found;
    }
    // A program told to end is given a moment to do so.
    bool dialogs_all_ended() const
    {
        for (int i = 0; i < 500; i++) {
            if (running_dialogs().empty()) return true;
            usleep(10000);
        }
        return false;
    }
    TempDir bin;
    std::string dialog = bin.file("zenity");
    std::string saved_path;
};

TEST_F(PressListWithDialog, AScriptedEscapeEndsTheDialogAndThePressesAfterItActOnTheScreen)
{
    Settings defaults;
    reset_settings(defaults);
    RunResult r = launch("Ctrl+O,Escape,Tab,Right,Ctrl+S,Escape");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(dialogs_all_ended());
    const std::string text = read_file(ini);
    size_t at = text.find("fullscreen = ", text.find("[video]"));
    ASSERT_NE(at, std::string::npos) << "nothing was saved";
    at += 13;
    EXPECT_EQ(text.substr(at, text.find_first_of("\r\n", at) - at), defaults.fullscreen ? "off" : "on");
}

TEST_F(PressListWithDialog, TheLauncherNeverEndsLeavingItsDialogRunning)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* shot;
        const char* err;
    };
    const Case cases[] = {
        {"a name that is no key stops the list", "Ctrl+O,Nokey", "", "error: no key 'Nokey'\n"},
        {"a screenshot ends the run", "Ctrl+O", "a.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = launch(c.keys, c.shot);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(dialogs_all_ended());
    }
    // Closed like a window while the dialog runs (a stand-in left by a case above would be
    // taken for this run's).
    for (pid_t pid : running_dialogs()) kill(pid, SIGKILL);
    RunResult r =
        run_program(QUEL_LAUNCHER_PATH, {"--config", ini, "--press", "Ctrl+O"}, dir.path, [&](intptr_t launcher) {
            for (int i = 0; i < 3000 && running_dialogs().empty(); i++) usleep(10000);
            ASSERT_FALSE(running_dialogs().empty()) << "the dialog never started";
            request_quit(launcher);
        });
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(dialogs_all_ended());
}
#endif

}  // namespace
