// The Linux file dialogs: which helper program runs, with which arguments, what its answer
// becomes, and the window living on while it runs. Stand-in programs on PATH record their
// arguments and print an answer, some only once the test lets them.
#ifndef _WIN32

#include "config/config_reader.h"
#include "config/settings.h"
#include "input/path_fields.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "shell/main_loop.h"
#include "support/test_support.h"
#include "support/test_world.h"
#include "test_draw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

class FileDialog : public testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        saved_path = path ? path : "";
        setenv("PATH", bin.path.c_str(), 1);
        reset_world();
        // An empty configuration folder; tests that need one copy a path in with strcpy.
        config_dir[0] = '\0';
    }
    void TearDown() override { setenv("PATH", saved_path.c_str(), 1); }

    // A stand-in for zenity or kdialog: records one argument a line, prints answer, exits.
    void install(const char* program, const std::string& answer, int exit_code = 0)
    {
        // The script writes its arguments to "$0.args", beside itself, and prints the answer
        // inside single quotes, so an answer must not contain a single quote.
        std::string script = bin.file(program);
        write_file(script,
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                   "printf '%s' '" +
                       answer + "'\nexit " + std::to_string(exit_code) + "\n");
        // Without the execute bit the program cannot be started; the NOT_RUNNABLE case relies on
        // that by setting 0644.
        chmod(script.c_str(), 0755);
    }
    std::vector<std::string> arguments(const char* program)
    {
        // Splits the .args file at each newline. An argument holding a newline would come back as
        // two entries.
        std::vector<std::string> lines;
        std::string text = read_file(bin.file(program) + ".args");
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // UNAVAILABLE means no dialog was started at all; the other three come from polling a started
    // one.
    enum Outcome { CHOSEN, CANCELLED, FAILED, UNAVAILABLE };
    // Starts the dialog and polls it until it ends, as the main loop does; why it failed goes
    // into failure.
    Outcome run_dialog(FileDialogKind kind, const char* initial_dir, unsigned long owner = 0)
    {
        ::FileDialog dialog;  // the platform's record, not this fixture
        // Cleared first, so a failure text left by an earlier run in the same test cannot be
        // mistaken for this one.
        failure.clear();
        // When the start fails, out and failure are left as they were.
        if (!start_file_dialog_attached(kind, initial_dir, owner, dialog)) return UNAVAILABLE;
        EXPECT_TRUE(dialog.running);
        // Preset to cancelled; polling overwrites it once the program has ended.
        FileDialogResult result = DIALOG_CANCELLED;
        // Polled every millisecond until the program ends; only then are result and out filled.
        while (!platform_poll_file_dialog(dialog, result, out, sizeof out))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(dialog.running);
        failure = dialog.failure;
        return result == DIALOG_CHOSEN ? CHOSEN : result == DIALOG_FAILED ? FAILED : CANCELLED;
    }
    // Browse on a path setting, waited for until its answer is stored.
    static bool browse(int code)
    {
        // A false return means nothing was started, so there is nothing to wait for.
        if (!browse_for_path(code)) return false;
        while (!poll_browse()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    // Serves both as the only PATH entry and as the place where the .args files land.
    TempDir bin;
    std::string saved_path;
    // Starts as "untouched" so a test can see whether a dialog wrote a path into it.
    char out[DIALOG_BUFFER_SIZE] = "untouched";
    std::string failure;
};

using Args = std::vector<std::string>;

TEST_F(FileDialog, ZenityGetsTheTitlesFiltersAndStartingFolder)
{
    struct Case {
        FileDialogKind kind;
        const char* initial_dir;
        Args expected;
    };
    // The open case passes its starting folder through --filename. The save case has an empty
    // starting folder and gets no --filename argument at all.
    const Case cases[] = {
        {DIALOG_OPEN_CARTRIDGE,
         "/home/ada/Quel/",
         {"--file-selection", "--title=The cartridge", "--filename=/home/ada/Quel/",
          "--file-filter=SNES cartridges (*.sfc, *.smc) | *.sfc *.smc *.SFC *.SMC", "--file-filter=All files | *"}},
        {DIALOG_SAVE_HIGH_SCORES,
         "",
         {"--file-selection", "--save", "--title=Where to keep the top scores",
          "--file-filter=Top scores (*.hiscore) | *.hiscore *.HISCORE", "--file-filter=All files | *"}},
    };
    install("zenity", "/x/q.sfc\n");
    // Zenity runs first, so only zenity's .args file is checked.
    install("kdialog", "/not/this\n");  // zenity comes first when both exist
    for (const Case& c : cases) {
        ASSERT_EQ(run_dialog(c.kind, c.initial_dir), CHOSEN);
        EXPECT_EQ(arguments("zenity"), c.expected);
    }
}

TEST_F(FileDialog, KdialogWhenOnlyThatExists)
{
    install("kdialog", "/x/q.sfc\n");
    ASSERT_EQ(run_dialog(DIALOG_OPEN_CARTRIDGE, "/home/ada/"), CHOSEN);
    EXPECT_STREQ(out, "/x/q.sfc");
    // Kdialog takes the title and the starting folder as separate arguments, and each filter as
    // "patterns|label", the reverse of zenity's "label | patterns".
    EXPECT_EQ(arguments("kdialog"), (Args{"--title", "The cartridge", "--getopenfilename", "/home/ada/",
                                          "*.sfc *.smc *.SFC *.SMC|SNES cartridges (*.sfc, *.smc)", "*|All files"}));
}

TEST_F(FileDialog, AnswersBecomePathsOrNothing)
{
    struct Case {
        const char* name;
        FileDialogKind kind;
        std::string answer;
        int exit_code;
        Outcome result;
        const char* path;
    };
    // One slash plus DIALOG_BUFFER_SIZE - 1 characters gives exactly DIALOG_BUFFER_SIZE
    // characters, which leaves no room for the terminating NUL.
    const std::string long_path = "/" + std::string(DIALOG_BUFFER_SIZE - 1, 'p');
    // Exit 1 is a cancel, and exit 5 is a failure even though a path was printed. In both cases
    // out stays untouched. The extension check looks only at the file name: "/x.d/top" still gets
    // ".hiscore".
    const Case cases[] = {
        {"chosen file", DIALOG_OPEN_CARTRIDGE, "/x/Q.SFC\n", 0, CHOSEN, "/x/Q.SFC"},
        {"save without extension gets one", DIALOG_SAVE_HIGH_SCORES, "/x.d/top\n", 0, CHOSEN, "/x.d/top.hiscore"},
        {"save with an extension keeps it", DIALOG_SAVE_HIGH_SCORES, "/x/top.dat\n", 0, CHOSEN, "/x/top.dat"},
        {"open keeps a name without extension", DIALOG_OPEN_CARTRIDGE, "/x/rom\n", 0, CHOSEN, "/x/rom"},
        {"cancelled", DIALOG_OPEN_CARTRIDGE, "", 1, CANCELLED, "untouched"},
        {"failed", DIALOG_OPEN_CARTRIDGE, "/x/q.sfc\n", 5, FAILED, "untouched"},
        {"too long for the buffer", DIALOG_OPEN_CARTRIDGE, long_path + "\n", 0, CANCELLED, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so a path left by the previous case cannot satisfy this one.
        std::strcpy(out, "untouched");
        install("zenity", c.answer, c.exit_code);
        EXPECT_EQ(run_dialog(c.kind, ""), c.result);
        EXPECT_STREQ(out, c.path);
    }
}

TEST_F(FileDialog, StartingFolderIsPassedAsOneArgumentNeverThroughAShell)
{
    TempDir work;
    // The folder contains shell metacharacters. If it reached a shell, touch would create "pwned"
    // or "pwned2" in the working directory.
    std::string dir = work.path + "/a b;touch pwned;$(touch pwned2)/";
    install("zenity", "", 1);
    run_dialog(DIALOG_OPEN_CARTRIDGE, dir.c_str());
    // Index 2 comes after "--file-selection" and the title, and the whole folder must arrive there
    // unchanged.
    EXPECT_EQ(arguments("zenity").at(2), "--filename=" + dir);
    EXPECT_FALSE(file_exists("pwned"));
    EXPECT_FALSE(file_exists("pwned2"));
}

TEST_F(FileDialog, ZenityAndKdialogAreAttachedToTheLaunchersWindow)
{
    install("zenity", "", 1);
    run_dialog(DIALOG_OPEN_CARTRIDGE, "", 0x2a00007);
    // 0x2a00007 is 44040199 in decimal: the window id goes into --attach as a decimal number,
    // right after --file-selection.
    EXPECT_EQ(arguments("zenity").at(1), "--attach=44040199");
    // With owner 0 no --attach is added, so the title moves up to index 1.
    run_dialog(DIALOG_OPEN_CARTRIDGE, "", 0);  // no X11 window (Wayland, headless): no attach
    EXPECT_EQ(arguments("zenity").at(1), "--title=The cartridge");

    // Removing zenity leaves kdialog as the only program found.
    std::remove(bin.file("zenity").c_str());
    install("kdialog", "", 1);
    run_dialog(DIALOG_SAVE_HIGH_SCORES, "", 0x2a00007);
    // For kdialog, a save with no starting folder passes "." in place of a path.
    EXPECT_EQ(arguments("kdialog"),
              (Args{"--attach", "44040199", "--title", "Where to keep the top scores", "--getsavefilename", ".",
                    "*.hiscore *.HISCORE|Top scores (*.hiscore)", "*|All files"}));
}

TEST_F(FileDialog, BrowseStoresThePathBelowTheConfigurationFolder)
{
    struct Case {
        const char* name;
        int code;
        const char* answer;
        const char* stored;
    };
    // File names have case on Linux: /home/ada/QUEL is not the configuration's folder.
    const Case cases[] = {
        {"inside the folder", SET_ROM, "/home/ada/Quel/roms/q.sfc\n", "roms/q.sfc"},
        {"a folder that differs in case", SET_ROM, "/home/ada/QUEL/roms/q.sfc\n", "/home/ada/QUEL/roms/q.sfc"},
        {"elsewhere", SET_HIGH_SCORES_FILE, "/srv/top.hiscore\n", "/srv/top.hiscore"},
        {"beside the file", SET_HIGH_SCORES_FILE, "/home/ada/Quel/top.hiscore\n", "top.hiscore"},
    };
    // A chosen path that starts with this folder, compared with case, is stored relative to it;
    // any other path is stored whole.
    std::strcpy(config_dir, "/home/ada/Quel/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install("zenity", c.answer);
        ASSERT_TRUE(browse(c.code));
        EXPECT_EQ(c.code == SET_ROM ? settings.rom : settings.high_scores_file, c.stored);
    }
    // The last case is a save, so zenity's second argument is "--save".
    EXPECT_EQ(arguments("zenity").at(1), "--save");
}

TEST_F(FileDialog, DialogsStartAtTheCurrentFileInItsFolder)
{
    TempDir work;
    const std::string base = work.path + "/";
    mkdir((base + "roms").c_str(), 0755);
    // Same folder as base, since base is work.path plus a slash.
    mkdir((work.path + "/saves").c_str(), 0755);
    std::strcpy(config_dir, base.c_str());
    // base plus this name is longer than the dialog's buffer, so the dialog starts at base alone.
    const std::string long_name(DIALOG_BUFFER_SIZE, 'n');
    struct Case {
        const char* name;
        int code;
        std::string value;
        std::string start;  // what the dialog gets
    } cases[] = {
        {"a cartridge in a folder below", SET_ROM, "roms/q.sfc", base + "roms/q.sfc"},
        {"a cartridge beside the file", SET_ROM, "q.sfc", base + "q.sfc"},
        {"a folder that is gone: the file's folder", SET_ROM, "gone/q.sfc", base + "q.sfc"},
        {"an absolute path", SET_ROM, work.path + "/saves/x.smc", work.path + "/saves/x.smc"},
        {"no cartridge yet", SET_ROM, "", base},
        {"the game's own top-score file", SET_HIGH_SCORES_FILE, "", base + "quel.hiscore"},
        {"a top-score file", SET_HIGH_SCORES_FILE, "saves/top.hiscore", base + "saves/top.hiscore"},
        {"a name too long for the dialog", SET_HIGH_SCORES_FILE, long_name, base},
    };
    // Every dialog here is cancelled (exit 1), so each setting keeps its value and the next case
    // starts from a known state.
    install("zenity", "", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.code == SET_ROM ? settings.rom : settings.high_scores_file) = c.value;
        // A relative value is resolved against config_dir. For a missing folder only the file name
        // is kept ("gone/q.sfc" gives base + "q.sfc"). An empty cartridge gives the folder, and an
        // empty top-score file gives base + "quel.hiscore".
        EXPECT_EQ(dialog_start_path(c.code), c.start);
        ASSERT_TRUE(browse(c.code));
        const Args args = arguments("zenity");
        // Searched anywhere in the arguments, because a save adds "--save" and shifts the position
        // of --filename.
        EXPECT_NE(std::find(args.begin(), args.end(), "--filename=" + c.start), args.end());
        EXPECT_EQ(c.code == SET_ROM ? settings.rom : settings.high_scores_file, c.value);  // cancelled
    }
}

TEST_F(FileDialog, BrowseRefusesAPathWithALineBreak)
{
    settings.rom = "kept.sfc";
    // Once the final newline is dropped, the answer still has a line break inside it, so the
    // setting keeps its old value.
    install("zenity", "/x/evil\n[cheats].sfc\n");
    ASSERT_TRUE(browse(SET_ROM));
    EXPECT_EQ(settings.rom, "kept.sfc");
    EXPECT_STREQ(state.status_message, "That path has a line break in it, so it was not used.");
}

TEST_F(FileDialog, AProgramThatFailsIsNoCancelAndTheNextOneIsTried)
{
    enum Stand { ABSENT, CHOOSES, CANCELS, EXITS_255, KILLED, NOT_RUNNABLE, NO_INTERPRETER };
    struct Case {
        const char* name;
        Stand zenity, kdialog;
        Outcome outcome;
        const char* failure;
        bool kdialog_ran;
    };
    // Only exit 1 counts as a cancel and stops the search. Every other ending moves on to kdialog,
    // and the reasons are joined with "; ". The first case shows that kdialog never runs after a
    // zenity cancel.
    const Case cases[] = {
        {"a cancel is the user's answer", CANCELS, CHOOSES, CANCELLED, "", false},
        {"zenity fails, kdialog chooses", EXITS_255, CHOOSES, CHOSEN, "", true},
        {"zenity fails, kdialog cancels", EXITS_255, CANCELS, CANCELLED, "", true},
        {"zenity fails, no kdialog", EXITS_255, ABSENT, FAILED,
         "zenity ended with exit code 255; kdialog is not installed", false},
        {"both fail", EXITS_255, EXITS_255, FAILED, "zenity ended with exit code 255; kdialog ended with exit code 255",
         true},
        {"zenity killed", KILLED, ABSENT, FAILED, "zenity was ended by signal 9 (Killed); kdialog is not installed",
         false},
        {"zenity cannot run, kdialog chooses", NOT_RUNNABLE, CHOOSES, CHOSEN, "", true},
        {"zenity cannot run, no kdialog", NOT_RUNNABLE, ABSENT, FAILED,
         "zenity could not be started (permission denied); kdialog is not installed", false},
        {"kdialog's interpreter is missing", ABSENT, NO_INTERPRETER, FAILED,
         "zenity is not installed; kdialog could not be started (a file it needs is missing)", false},
    };
    auto stand_in = [&](const char* program, Stand stand) {
        const std::string script = bin.file(program);
        // The old script and its .args file are removed, so a kdialog.args file can only come from
        // this case's run.
        std::remove(script.c_str());
        std::remove((script + ".args").c_str());
        switch (stand) {
        case ABSENT: break;
        case CHOOSES: install(program, std::string("/") + program + ".sfc\n"); break;
        case CANCELS: install(program, "", 1); break;
        case EXITS_255: install(program, "", 255); break;
        case KILLED:
            // The shell kills itself with signal 9, which is reported by number and name.
            write_file(script, "#!/bin/sh\nkill -9 $$\n");
            chmod(script.c_str(), 0755);
            break;
        case NOT_RUNNABLE:
            install(program, "/x.sfc\n");
            // Mode 0644 makes starting the program fail with "permission denied".
            chmod(script.c_str(), 0644);
            break;
        case NO_INTERPRETER:
            // The interpreter path does not exist, so the start fails and is reported as a missing
            // file.
            write_file(script, "#!/nonexistent/sh\nexit 0\n");
            chmod(script.c_str(), 0755);
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand_in("zenity", c.zenity);
        stand_in("kdialog", c.kdialog);
        std::strcpy(out, "untouched");
        EXPECT_EQ(run_dialog(DIALOG_OPEN_CARTRIDGE, "/home/ada/"), c.outcome);
        EXPECT_EQ(failure, c.failure);
        // In the cases that choose, only kdialog ever chooses, so "/kdialog.sfc" is the only path
        // that can appear.
        EXPECT_STREQ(out, c.outcome == CHOSEN ? "/kdialog.sfc" : "untouched");
        // A kdialog whose interpreter is missing never runs its script, so it leaves no .args
        // file.
        EXPECT_EQ(file_exists(bin.file("kdialog.args")), c.kdialog_ran);
    }
}

TEST_F(FileDialog, AFailedDialogSaysWhichProgramFailedAndWhy)
{
    settings.rom = "kept.sfc";
    // The program prints a path but exits with 255, so the path is ignored and the run counts as a
    // failure.
    install("zenity", "/x/q.sfc\n", 255);
    ASSERT_TRUE(browse(SET_ROM));
    EXPECT_FALSE(file_dialog.running);
    EXPECT_EQ(settings.rom, "kept.sfc");
    // The chooser in the window takes over.
    EXPECT_TRUE(state.chooser.open);
    EXPECT_EQ(state.chooser.code, SET_ROM);
    // The failure text from the dialog is placed inside the status message.
    EXPECT_STREQ(state.status_message,
                 "The file dialog did not work (zenity ended with exit code 255; kdialog is not "
                 "installed), so the launcher's own file chooser opened instead.");
    close_file_chooser();
}

TEST_F(FileDialog, WithoutADialogProgramTheChooserInTheWindowOpens)
{
    settings.rom = "kept.sfc";
    set_status("said before");
    EXPECT_EQ(run_dialog(DIALOG_OPEN_CARTRIDGE, ""), UNAVAILABLE);
    // Even with no dialog program, browsing succeeds by opening the in-window chooser on the same
    // setting.
    EXPECT_TRUE(browse_for_path(SET_ROM));
    EXPECT_FALSE(file_dialog.running);
    EXPECT_TRUE(state.chooser.open);
    EXPECT_EQ(state.chooser.code, SET_ROM);
    EXPECT_EQ(settings.rom, "kept.sfc");
    EXPECT_STREQ(state.status_message, "said before") << "the dialog's hint goes again";
    close_file_chooser();
}

// The window drawn and the main loop running while a dialog is open. The stand-in dialog
// waits until the test creates its "go" file.
class DialogBesideTheWindow : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        const char* path = std::getenv("PATH");
        saved_path = path ? path : "";
        setenv("PATH", bin.path.c_str(), 1);
        config_dir[0] = '\0';
        std::string script = bin.file("zenity");
        // The script polls every 10 ms for "$0.go" and prints its answer only once that file
        // exists.
        write_file(script, "#!/bin/sh\nwhile [ ! -e \"$0.go\" ]; do sleep 0.01; done\nprintf '/roms/new.sfc\\n'\n");
        chmod(script.c_str(), 0755);
        settings.rom = "old.sfc";
        // Events left over from earlier tests are flushed so they cannot reach
        // wait_while_dialog_runs.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        // Any dialog still running is ended before PATH and the window are torn down.
        close_browse();
        setenv("PATH", saved_path.c_str(), 1);
        DrawTest::TearDown();
    }
    void let_the_dialog_answer() { write_file(bin.file("zenity.go"), ""); }
    // The launcher has reaped the program: no zombie of it is left to wait for.
    static bool reaped(pid_t pid)
    {
        // errno is cleared first, so any ECHILD seen comes from this waitpid call. A child that is
        // still running, or a zombie, would give 0 or its pid instead of -1.
        errno = 0;
        return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
    }
    static void push_key(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    TempDir bin;
    std::string saved_path;
};

TEST_F(DialogBesideTheWindow, OnlyAQuitGetsThroughUntilTheAnswerIsStored)
{
    ASSERT_TRUE(browse_for_path(SET_ROM));
    ASSERT_TRUE(file_dialog.running);

    // Keys that would move, act or play are dropped; the loop goes on drawing.
    for (SDL_Keycode key : {SDLK_RETURN, SDLK_DOWN, SDLK_F5}) push_key(key);
    int row = state.selected_row;
    // A false return means the loop is not quitting; the three keys are taken from the queue and
    // have no effect.
    EXPECT_FALSE(wait_while_dialog_runs());
    SDL_Event left;
    // An empty queue shows the keys were consumed, not left waiting for after the dialog.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    EXPECT_EQ(state.selected_row, row);
    EXPECT_TRUE(file_dialog.running);
    EXPECT_EQ(settings.rom, "old.sfc");

    let_the_dialog_answer();
    while (file_dialog.running) EXPECT_FALSE(wait_while_dialog_runs());
    EXPECT_EQ(settings.rom, "/roms/new.sfc");
    EXPECT_TRUE(state.show_rom_missing);
}

TEST_F(DialogBesideTheWindow, EscapeOrPadBOrBackCancelsItFromTheLauncher)
{
    struct Case {
        const char* name;
        SDL_Event event;
    } cases[3] = {{"Escape", {}}, {"pad B", {}}, {"pad Back", {}}};
    cases[0].event.type = SDL_KEYDOWN;
    cases[0].event.key.keysym.sym = SDLK_ESCAPE;
    cases[1].event.type = cases[2].event.type = SDL_CONTROLLERBUTTONDOWN;
    cases[1].event.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    cases[2].event.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message is set beforehand, to check that the dialog's hint replaces it and that it
        // returns after the cancel.
        set_status("%s", "2 lines of quel.ini could not be read.");
        ASSERT_TRUE(browse_for_path(SET_ROM));
        // Meanwhile the window says what is going on, and how to get out of it.
        EXPECT_STREQ(state.status_message, DIALOG_HINT);
        // The pid is taken while the dialog runs, so it can be checked for reaping after the
        // dialog has ended.
        pid_t dialog = pid_t(file_dialog.process);
        SDL_PushEvent(&c.event);
        EXPECT_FALSE(wait_while_dialog_runs());
        EXPECT_FALSE(file_dialog.running);
        EXPECT_TRUE(reaped(dialog));
        EXPECT_EQ(settings.rom, "old.sfc");
        EXPECT_STREQ(state.status_message, "2 lines of quel.ini could not be read.");
    }
}

TEST_F(DialogBesideTheWindow, AQuitRequestEndsTheDialogAndTheLauncher)
{
    ASSERT_TRUE(browse_for_path(SET_ROM));
    pid_t dialog = pid_t(file_dialog.process);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // True means the launcher should quit; the dialog is ended and reaped on the way.
    EXPECT_TRUE(wait_while_dialog_runs());
    EXPECT_FALSE(file_dialog.running);
    EXPECT_TRUE(reaped(dialog));
    EXPECT_EQ(settings.rom, "old.sfc");
}

TEST_F(DialogBesideTheWindow, TheDialogProgramIsReapedHoweverItEnds)
{
    struct Case {
        const char* name;
        const char* script;  // the stand-in dialog program
        bool closed;         // ended from the launcher, else by itself
    } cases[] = {
        {"cancelled in the dialog", "#!/bin/sh\nexit 1\n", false},
        {"closed from the launcher", "#!/bin/sh\nwhile :; do sleep 0.01; done\n", true},
        {"closed, deaf to SIGTERM", "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 0.01; done\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(bin.file("zenity"), c.script);
        ASSERT_TRUE(browse_for_path(SET_ROM));
        const pid_t dialog = pid_t(file_dialog.process);
        if (c.closed)
            close_browse();
        else
            while (file_dialog.running) EXPECT_FALSE(wait_while_dialog_runs());
        EXPECT_FALSE(file_dialog.running);
        EXPECT_TRUE(reaped(dialog));
        EXPECT_EQ(settings.rom, "old.sfc");
    }
}

TEST_F(DialogBesideTheWindow, APadDirectionHeldWhenTheDialogOpensStops)
{
    // A direction held when the dialog opens is cleared, so no movement continues while the dialog
    // is open.
    state.held_direction = DIRECTION_DOWN;
    ASSERT_TRUE(browse_for_path(SET_ROM));
    EXPECT_EQ(state.held_direction, 0);
}

}  // namespace

#endif  // _WIN32
