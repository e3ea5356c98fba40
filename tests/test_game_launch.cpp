// Play: the order of its checks, saving before the start, the game's arguments and working
// folder, why a start failed, hiding while it runs, pads that come and go meanwhile, coming back
// with how it ended, and --play. In-process for the state it leaves, and end to end through a
// copy of the launcher with the stand-in game as quel.exe.
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/settings.h"
#include "draw/fonts.h"
#include "draw/render_context.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/selection.h"
#include "shell/carry_out.h"
#include "shell/game_launch.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/virtual_pad.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// place_cartridge writes this name into the configuration folder, not into app or elsewhere. Tests
// that leave settings.rom alone therefore rely on a relative cartridge path being looked up beside
// quel.ini.
const char* const CARTRIDGE = "Quellmire (USA).sfc";  // the default cartridge path, relative

// A launcher folder with the stand-in game as quel.exe, a folder for quel.ini, and another
// folder to start from.
struct Folders {
    // root must be declared first: the member initializers below call root.file, so it has to be
    // built before them.
    TempDir root;
    // These are three sibling folders under one temporary root. Tests start the launcher from
    // elsewhere, so nothing is found just because it sits in the working folder.
    std::string app = root.file("app"), cfg = root.file("cfg"), elsewhere = root.file("elsewhere");
    // config is only a path here and is never created. file_exists(config) therefore tells a test
    // whether the launcher saved.
    std::string game = app + "/quel.exe", config = cfg + "/quel.ini";
    Folders()
    {
        // The folders are created before the copy because copy_file needs app to exist.
        for (const std::string& d : {app, cfg, elsewhere}) fs::create_directory(d);
        fs::copy_file(QUEL_TEST_GAME_PATH, game);
    }
    void place_cartridge() const { write_file(cfg + "/" + CARTRIDGE, "cartridge"); }
    void set_exit_code(int code) const { write_file(app + "/exit-code.txt", std::to_string(code)); }
    // This is what record.txt must hold after a start. It lists the game's own path, the --config
    // argument with quel.ini's full path, and app as the working folder even when the launcher ran
    // from elsewhere. The last entry says quel.ini existed when the game started, so it was saved
    // first.
    std::string expected_record() const
    {
        return game + "\n--config\n" + config + "\ncwd: " + app + "\nconfig: present\n";
    }
};

class GameLaunch : public testing::Test {
protected:
    // SDL, a hidden window, a software renderer, the fonts and the rows are created once for the
    // whole suite; ui_scale is set before build_fonts and build_rows run.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        font_regular = load_font_file(false);
        font_bold_face = load_font_file(true);
        ui_scale = 1.0f;
        build_fonts();
        build_rows();
    }
    // shut_down releases what SetUpTestSuite created.
    static void TearDownTestSuite() { shut_down(); }
    void SetUp() override
    {
        // This check runs in every test, so each test fails here if the suite setup left no
        // renderer.
        ASSERT_NE(renderer, nullptr);
        // The trailing slash matches the "in <app>/" text that OrderOfChecks expects in the
        // missing-quel.exe message.
        std::snprintf(launcher_dir, sizeof launcher_dir, "%s/", f.app.c_str());
        load_config(f.config.c_str(), launcher_dir);
        // Resetting the state and the process record keeps a selection, dropdown, message or game
        // from an earlier test out of this one.
        reset_launcher_state();
        state.selected_row = first_selectable_row();
        game_process = GameProcess{};
        // The window starts out shown, so tests can see the launcher hide it while the game runs
        // and show it again afterwards.
        SDL_ShowWindow(window);
    }
    void TearDown() override
    {
        // Never leave a game behind for the next test.
        GameEnd end;
        // This polls up to 3000 times at 10 ms, about 30 seconds. It stops as soon as
        // platform_poll_game reports that the game has ended.
        for (int i = 0; i < 3000 && game_process.running && !platform_poll_game(game_process, end); ++i) SDL_Delay(10);
    }
    static bool window_shown() { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }
    Folders f;
};

}  // namespace

TEST_F(GameLaunch, OrderOfChecks)
{
    struct Case {
        const char* name;
        bool cartridge, game;
    } cases[] = {
        {"both missing: only the cartridge counts", false, false},
        {"cartridge missing", false, true},
        {"quel.exe missing", true, false},
    };
    // Each case gets its own Folders, with launcher_dir and the config path pointed there.
    // Removing quel.exe in one case therefore cannot affect the next.
    for (const Case& c : cases) {
        Folders folders;
        std::snprintf(launcher_dir, sizeof launcher_dir, "%s/", folders.app.c_str());
        load_config(folders.config.c_str(), launcher_dir);
        if (c.cartridge) folders.place_cartridge();
        if (!c.game) fs::remove(folders.game);
        // Somewhere else on the screen, with a value list open.
        state.current_tab = TAB_AUDIO;
        state.footer_focus = true;
        state.selected_row = 2;
        state.scroll = 40;
        state.dropdown_row = 1;
        state.show_rom_missing = false;
        set_status("an earlier message");

        // launch_game returns false here and also when the game does start (see the next test), so
        // whether it started is read from game_process.running.
        EXPECT_FALSE(launch_game()) << c.name;
        EXPECT_FALSE(game_process.running) << c.name;
        // Both checks come before the save.
        EXPECT_FALSE(file_exists(folders.config)) << c.name << ": nothing may be saved";
        EXPECT_TRUE(window_shown()) << c.name;
        // A missing cartridge decides the outcome even when quel.exe is missing too. It raises the
        // cartridge notice, clears the status, and returns to the Game tab's first selectable row
        // with scroll 0 and no list open (-1).
        if (!c.cartridge) {
            EXPECT_TRUE(state.show_rom_missing) << c.name;
            EXPECT_STREQ(state.status_message, "") << c.name;
            EXPECT_EQ(state.current_tab, TAB_GAME) << c.name;
            EXPECT_FALSE(state.footer_focus) << c.name;
            EXPECT_EQ(state.selected_row, first_selectable_row()) << c.name;
            EXPECT_EQ(state.scroll, 0.0f) << c.name;
            EXPECT_EQ(state.dropdown_row, -1) << c.name;
        } else {
            EXPECT_FALSE(state.show_rom_missing) << c.name;
            EXPECT_EQ(std::string(state.status_message), "quel.exe is not beside the launcher, in " + folders.app + "/")
                << c.name;
        }
    }
}

TEST_F(GameLaunch, SavesStartsHidesAndComesBackWithTheExitCode)
{
    f.place_cartridge();
    f.set_exit_code(3);
    // A held direction and an open list before the start are both cleared by it: held_direction
    // becomes 0 and dropdown_row becomes -1.
    state.held_direction = DIRECTION_DOWN;
    state.dropdown_row = 1;
    EXPECT_FALSE(launch_game());
    ASSERT_TRUE(game_process.running) << state.status_message;
    EXPECT_EQ(state.held_direction, 0);
    EXPECT_EQ(state.dropdown_row, -1);
    EXPECT_FALSE(window_shown());
    EXPECT_TRUE(file_exists(f.config));

    // Each wait returns false because nobody asks to quit. The loop ends once the game's end has
    // been picked up, giving up after 200 calls.
    for (int i = 0; i < 200 && game_process.running; ++i) EXPECT_FALSE(wait_while_game_runs());
    ASSERT_FALSE(game_process.running);
    EXPECT_STREQ(state.status_message, "The game stopped with exit code 3.");
    EXPECT_TRUE(window_shown());
    EXPECT_EQ(read_file(f.app + "/record.txt"), f.expected_record());
}

TEST_F(GameLaunch, AReadOnlyFileThatPlayWouldNotChangeStartsTheGame)
{
    // Changing to another user requires root, so the test is skipped otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "playing as another user needs root";
    f.place_cartridge();
    // A file that already holds every value, made read-only by its user.
    ASSERT_TRUE(save_config(config_file, settings).saved);
    const std::string saved = read_file(f.config);
    fs::permissions(f.config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Every entry under root, and root itself, is handed to user and group 65534. The child, once
    // it runs as that user, then owns the read-only file and its folders. lchown changes the
    // entries themselves without following links.
    for (const auto& entry : fs::recursive_directory_iterator(f.root.path))
        ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(f.root.path.c_str(), 65534, 65534), 0);
    // The inode and mode are recorded to show later that the file was neither replaced nor had its
    // mode changed.
    struct stat before {};
    ASSERT_EQ(stat(f.config.c_str(), &before), 0);
    // The forked child's state is not visible to the parent, so its two outcomes travel back
    // through this pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t player = fork();
    if (player == 0) {
        // Groups, then the group id, then the user id are dropped in that order, because setgid is
        // no longer permitted after setuid has given up root. Exit code 90 marks a failed switch.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        testing::internal::CaptureStdout();
        load_config(f.config.c_str(), launcher_dir);
        launch_game();
        // said collects "started" or the status message for each attempt.
        std::string said = game_process.running ? "started" : state.status_message;
        GameEnd end;
        while (game_process.running && !platform_poll_game(game_process, end)) SDL_Delay(10);
        // A change to save: now the file's mode stops Play, which says so first.
        settings.volume = settings.volume == 50 ? 51 : 50;
        launch_game();
        said += "|" + std::string(game_process.running ? "started" : state.status_message);
        // _exit skips the child's destructors for its copies of the test objects. The child exits
        // with 0 only when the whole text reached the pipe.
        _exit(write(fds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    // The parent closes its write end so that read returns 0 once the child has exited.
    close(fds[1]);
    std::string said;
    char piece[512];
    for (ssize_t n; (n = read(fds[0], piece, sizeof piece)) > 0;) said.append(piece, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // The child is reaped here; only the text it sent is checked.
    waitpid(player, &status, 0);
    // With nothing to change, the read-only file does not stop the start. With a change to save,
    // Play refuses and gives this reason.
    EXPECT_EQ(said, "started|The game was not started: quel.ini is read-only, so it was left as it was.");
    EXPECT_EQ(read_file(f.config), saved);
    struct stat after {};
    ASSERT_EQ(stat(f.config.c_str(), &after), 0);
    // The same inode and mode mean the file was neither swapped for a new one nor made writable.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST_F(GameLaunch, AGameThatCannotStartIsReportedWithItsReasonAfterTheSave)
{
    // This text follows the game's path directly, with no "Could not start" prefix and no error
    // number.
    const char* const WINDOWS_PROGRAM =
        " is a Windows program; start it through Wine or Proton, or use the game's Linux build.";
    struct Case {
        const char* name;
        const char* content;  // of quel.exe; nullptr keeps the stand-in game
        fs::perms perms;
        const char* reason;
        // This is the errno value expected in the message; 0 selects the Windows form.
        int error;
    } cases[] = {
        {"not executable", nullptr, fs::perms::owner_read | fs::perms::owner_write, "it is not executable", EACCES},
        {"a script without #!", "echo hello\n", fs::perms::owner_all, "it is not a program this system can run",
         ENOEXEC},
        {"no program format at all",
         "\x7f"
         "ELF but not really",
         fs::perms::owner_all, "it is not a program this system can run", ENOEXEC},
        {"its #! interpreter is missing", "#!/no/such/interpreter\n", fs::perms::owner_all,
         "a program it needs to run (its #! interpreter or loader) is missing", ENOENT},
        // The game's Windows build: what to do instead, whether or not it may be run.
        {"a Windows program", "MZ\x90", fs::perms::owner_all, WINDOWS_PROGRAM, 0},
        {"a Windows program, not executable", "MZ\x90", fs::perms::owner_read, WINDOWS_PROGRAM, 0},
    };
    f.place_cartridge();
    for (const Case& c : cases) {
        // quel.ini is removed each round, so file_exists shows that this particular attempt saved.
        fs::remove(f.config);
        if (c.content) write_file(f.game, c.content);
        // The given permissions replace all bits. The last case removes execute permission and
        // still expects the Windows message.
        fs::permissions(f.game, c.perms);
        EXPECT_FALSE(launch_game()) << c.name;
        EXPECT_FALSE(game_process.running) << c.name;
        // For example, the first case gives "Could not start <game>: it is not executable (error
        // 13)." on Linux, where EACCES is 13.
        const std::string expected =
            c.error ? "Could not start " + f.game + ": " + c.reason + " (error " + std::to_string(c.error) + ")."
                    : f.game + c.reason;
        EXPECT_EQ(std::string(state.status_message), expected) << c.name;
        // The save comes before the start is tried, so the file exists even though the start
        // failed.
        EXPECT_TRUE(file_exists(f.config)) << c.name << ": saved before the start";
        EXPECT_TRUE(window_shown()) << c.name;
    }
}

TEST_F(GameLaunch, HowTheGameEndedIsSaid)
{
    struct Case {
        const char* file;  // beside the stand-in game
        const char* value;
        const char* status;
    } cases[] = {
        {"signal.txt", "11", "The game crashed (segmentation fault)."},
        {"signal.txt", "15", "The game was stopped by a signal (terminated)."},
        {"exit-code.txt", "3", "The game stopped with exit code 3."},
        {"exit-code.txt", "0", "an earlier message"},
    };
    f.place_cartridge();
    for (const Case& c : cases) {
        // signal.txt is removed so the exit-code cases run without one; exit-code.txt needs no
        // removal because each of its cases rewrites it.
        fs::remove(f.app + "/signal.txt");
        write_file(f.app + "/" + c.file, c.value);
        launch_game();
        ASSERT_TRUE(game_process.running) << state.status_message;
        // The message is set after the start. The last case then shows that an exit code of 0
        // leaves the message as it was.
        set_status("an earlier message");
        for (int i = 0; i < 200 && game_process.running; ++i) EXPECT_FALSE(wait_while_game_runs());
        ASSERT_FALSE(game_process.running) << c.file << " " << c.value;
        EXPECT_STREQ(state.status_message, c.status) << c.file << " " << c.value;
        EXPECT_TRUE(window_shown()) << c.file << " " << c.value;
    }
}

TEST_F(GameLaunch, CartridgeIsFoundFromTheConfigurationFolder)
{
    struct Case {
        const char* name;
        std::string rom, file;
        bool starts;
    } cases[] = {
        {"relative, beside quel.ini", "game.sfc", f.cfg + "/game.sfc", true},
        {"relative, in a subfolder", "roms/../game.sfc", f.cfg + "/game.sfc", true},
        {"relative, only in the working folder", "game.sfc", f.elsewhere + "/game.sfc", false},
        {"absolute", f.elsewhere + "/game.sfc", f.elsewhere + "/game.sfc", true},
        {"empty", "", "", false},
    };
    const fs::path previous = fs::current_path();
    // Working from elsewhere lets the third case show that the working folder is not searched; the
    // previous folder is restored after the loop.
    fs::current_path(f.elsewhere);
    for (const Case& c : cases) {
        fs::remove(f.cfg + "/game.sfc");
        fs::remove(f.elsewhere + "/game.sfc");
        fs::remove(f.config);
        fs::create_directory(f.cfg + "/roms");
        // The cartridge is written only where the case says; "empty" writes none.
        if (!c.file.empty()) write_file(c.file, "cartridge");
        settings.rom = c.rom.c_str();
        state.show_rom_missing = false;
        launch_game();
        EXPECT_EQ(game_process.running, c.starts) << c.name << ": " << state.status_message;
        // Every case that does not start is a missing cartridge here, the empty path included.
        EXPECT_EQ(state.show_rom_missing, !c.starts) << c.name;
        // TearDown is called by hand to wait for each started game before the next case removes
        // its files.
        TearDown();
    }
    fs::current_path(previous);
}

namespace {

void push_key(SDL_Keycode key)
{
    // The key-down event has only its key set. SDL_PushEvent queues it for the next
    // wait_and_dispatch.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void push_quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// No key press is left waiting (window events of the hiding and showing may come and go).
bool no_keys_waiting()
{
    // Events are pumped first so that pending system events are queued before counting. Only
    // SDL_KEYDOWN events are counted, and they are left in the queue.
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) == 0;
}

void flush_events()
{
    SDL_PumpEvents();
    // Everything queued is discarded, window events included, so leftovers from earlier steps
    // reach no later dispatch.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace

TEST_F(GameLaunch, EveryWaitingEventIsHandledInOneWait)
{
    const int first = state.selected_row;
    // The expected row comes from three calls to move_selection itself, so rows it skips count the
    // same way. The selection is then put back.
    for (int i = 0; i < 3; ++i) move_selection(+1);
    const int expected = state.selected_row;
    state.selected_row = first;

    flush_events();
    for (int i = 0; i < 3; ++i) push_key(SDLK_DOWN);
    // A single wait_and_dispatch handles all three queued presses, and false means no quit.
    EXPECT_FALSE(wait_and_dispatch());
    EXPECT_EQ(state.selected_row, expected);
    EXPECT_TRUE(no_keys_waiting());

    push_key(SDLK_DOWN);
    // A quit sits between two presses. The call returns true, and the press behind the quit stays
    // in the queue.
    push_quit();
    push_key(SDLK_DOWN);
    EXPECT_TRUE(wait_and_dispatch());
    // Nothing after the quit request is handled.
    EXPECT_FALSE(no_keys_waiting());
    flush_events();
}

TEST_F(GameLaunch, WhileTheGameRunsEventsAreDroppedButAQuitEndsTheLauncher)
{
    f.place_cartridge();
    write_file(f.app + "/hold", "");
    flush_events();
    // F5 starts the game. The two Tabs behind it would change tabs if they reached the screen, but
    // the tab stays Game.
    push_key(SDLK_F5);
    push_key(SDLK_TAB);
    push_key(SDLK_TAB);
    EXPECT_FALSE(wait_and_dispatch());
    ASSERT_TRUE(game_process.running) << state.status_message;
    // The presses after the one that started the game reach nobody.
    EXPECT_EQ(state.current_tab, TAB_GAME);
    EXPECT_FALSE(wait_while_game_runs());
    EXPECT_EQ(state.current_tab, TAB_GAME);
    // wait_while_game_runs has emptied the queue of key presses without acting on them.
    EXPECT_TRUE(no_keys_waiting());

    push_key(SDLK_TAB);
    push_quit();
    EXPECT_TRUE(wait_while_game_runs());
    EXPECT_EQ(state.current_tab, TAB_GAME);
    // The quit ends the launcher's wait while the game keeps holding.
    EXPECT_TRUE(game_process.running);  // neither waited for nor stopped
    // Removing the hold lets the game end, so TearDown can wait for it.
    fs::remove(f.app + "/hold");
}

// End to end: a copy of the launcher that finds its fonts and the stand-in game beside itself.
class PlayEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        // The copy sits in app, so quel.exe is beside it; its font folder is linked in beside it
        // as well.
        fs::copy_file(QUEL_LAUNCHER_PATH, launcher);
        fs::create_directory_symlink(fs::path(QUEL_LAUNCHER_PATH).parent_path() / "quel-launcher-fonts",
                                     f.app + "/quel-launcher-fonts");
    }
    // Runs the launcher with these presses from the other folder; once the game has finished
    // (or, with hold, started), asks the launcher to quit.
    RunResult play(const std::string& presses, bool hold = false)
    {
        // The config path is relative to elsewhere, the working folder. The callback runs while
        // the launcher runs: it waits for released.txt (the game has finished), or for record.txt
        // with hold (the game has started), and then asks the launcher to quit.
        return run_program(launcher, {"--config", "../cfg/quel.ini", "--press", presses}, f.elsewhere,
                           [&](intptr_t process) {
                               if (wait_for_file(f.app + (hold ? "/record.txt" : "/released.txt")))
                                   request_quit(process);
                           });
    }
    Folders f;
    // launcher is declared after f, so f.app is already set when launcher is built from it.
    std::string launcher = f.app + "/quel-launcher";
};

TEST_F(PlayEndToEnd, EveryWayToPlaySavesThenStartsTheGame)
{
    // Each of these three key routes must save and then start.
    for (const char* presses : {"F5", "ctrl+Return", "End,Return"}) {
        f.place_cartridge();
        // The config and the game's files are removed, so each route has to save and the game has
        // to write them afresh.
        fs::remove(f.config);
        fs::remove(f.app + "/record.txt");
        fs::remove(f.app + "/released.txt");
        RunResult r = play(presses);
        EXPECT_EQ(r.exit_code, 0) << presses << ": " << r.err;
        EXPECT_EQ(read_file(f.app + "/record.txt"), f.expected_record()) << presses;
    }
}

TEST_F(PlayEndToEnd, MissingCartridgeStartsAndSavesNothing)
{
    // No callback asks this launcher to quit; it is expected to end with code 0 after the Escape
    // press that follows F5.
    RunResult r = run_program(launcher, {"--config", "../cfg/quel.ini", "--press", "F5,Escape"}, f.elsewhere);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(file_exists(f.app + "/record.txt"));
    EXPECT_FALSE(file_exists(f.config));
}

TEST_F(PlayEndToEnd, QuitWhileTheGameRunsLeavesItRunning)
{
    f.place_cartridge();
    write_file(f.app + "/hold", "");
    // With hold set, quitting is requested as soon as record.txt shows the game has started.
    RunResult r = play("F5", true);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The launcher has ended; the game is still waiting, and goes on once let go.
    EXPECT_TRUE(file_exists(f.app + "/record.txt"));
    // released.txt only appears once the game has been let go, so its absence means the game is
    // still waiting after the launcher ended.
    EXPECT_FALSE(file_exists(f.app + "/released.txt"));
    fs::remove(f.app + "/hold");
    EXPECT_TRUE(wait_for_file(f.app + "/released.txt"));
}

TEST_F(GameLaunch, PadsThatComeOrGoWhileTheGameRunsAreOpenedOrClosedWhenItEnds)
{
    // The controller subsystem runs only in this test and is shut down at its end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    flush_events();
    VirtualPad before;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event, SDL_GetTicks());
    ASSERT_TRUE(before.opened());

    f.place_cartridge();
    write_file(f.app + "/hold", "");
    launch_game();
    ASSERT_TRUE(game_process.running) << state.status_message;
    VirtualPad during;
    // One pad is added and another removed while the game runs.
    before.unplug();
    EXPECT_FALSE(wait_while_game_runs());
    ASSERT_TRUE(game_process.running);
    // Not opened while the game has the pads; the one pulled out is closed.
    EXPECT_FALSE(during.opened());
    EXPECT_FALSE(before.opened());

    fs::remove(f.app + "/hold");
    for (int i = 0; i < 200 && game_process.running; ++i) EXPECT_FALSE(wait_while_game_runs());
    ASSERT_FALSE(game_process.running);
    // Once the game has ended, the pad added meanwhile is opened.
    EXPECT_TRUE(during.opened());

    // The pad is closed before it is unplugged; the events are then flushed and the subsystem
    // stopped, so no pad reaches later tests.
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(during.id));
    during.unplug();
    flush_events();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// --play: the launcher starts the game before showing anything, and ends with it when it ends
// well; otherwise its window comes, with what went wrong.
TEST_F(GameLaunch, PlayAtOnceEndsWithACleanGameAndOtherwiseComesBack)
{
    f.place_cartridge();
    SDL_HideWindow(window);
    set_status("%s", "1 line of quel.ini could not be read (line 2).");
    // A start-up message still pending stops the start, and the message is prefixed with "The game
    // was not started: ".
    EXPECT_FALSE(play_at_once(true));
    EXPECT_FALSE(game_process.running) << "a message from start-up comes first";
    EXPECT_STREQ(state.status_message, "The game was not started: 1 line of quel.ini could not be read (line 2).");

    for (int code : {0, 3}) {
        f.set_exit_code(code);
        SDL_HideWindow(window);
        clear_status();
        // A true result asks the caller to quit the launcher once the game ends well. The flag is
        // passed to wait_while_game_runs and is false afterwards in both rounds, so it covers that
        // one game only.
        bool quit_after_clean_game = play_at_once(false);
        ASSERT_TRUE(game_process.running) << state.status_message;
        EXPECT_TRUE(quit_after_clean_game);
        bool quit = false;
        for (int i = 0; i < 200 && game_process.running; ++i) quit = wait_while_game_runs(quit_after_clean_game);
        ASSERT_FALSE(game_process.running);
        // With exit code 0 the wait reports quit, the window stays hidden and there is no message.
        // With code 3 the window comes back showing the code.
        EXPECT_EQ(quit, code == 0) << code;
        EXPECT_EQ(window_shown(), code != 0) << code;
        EXPECT_STREQ(state.status_message, code == 0 ? "" : "The game stopped with exit code 3.");
        EXPECT_FALSE(quit_after_clean_game) << code;
    }

    // A game started by Play later on comes back even when it ends well.
    f.set_exit_code(0);
    // This is a plain launch_game without the flag.
    launch_game();
    ASSERT_TRUE(game_process.running);
    bool quit = false;
    for (int i = 0; i < 200 && game_process.running; ++i) quit = wait_while_game_runs();
    EXPECT_FALSE(quit);
    EXPECT_TRUE(window_shown());
}

namespace {

// Frames the launcher presented in dir, as SDL's dummy video driver saves them when asked to.
int presented_frames(const std::string& dir)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        count += entry.path().filename().string().rfind("SDL_window", 0) == 0;
    return count;
}

// Waits (half a minute at most) for the process to end by itself, leaving it for run_program to
// reap; asks it to quit when it does not. True when it ended by itself.
bool ends_by_itself(intptr_t process)
{
    const pid_t pid = static_cast<pid_t>(process);
    for (int i = 0; i < 3000; ++i) {
        siginfo_t info{};
        // WNOWAIT only peeks at the ended child and leaves it for run_program to reap. The loop
        // allows 3000 rounds of 10 ms.
        if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return true;
        SDL_Delay(10);
    }
    request_quit(process);
    return false;
}

}  // namespace

class PlayOption : public PlayEndToEnd {
protected:
    void SetUp() override
    {
        PlayEndToEnd::SetUp();
        // The variable is set before run_program, so the launcher started from the test inherits
        // it; TearDown removes it again.
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    }
    void TearDown() override { unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES"); }
    // Runs the launcher with --play; when its window comes (a frame presented), asks it to quit.
    RunResult play_at_once(bool& ended_by_itself)
    {
        ended_by_itself = false;
        // The callback ends in one of three ways. If the launcher ends by itself, the flag is set
        // and it returns. If a frame appears, it asks the launcher to quit. If about 30 seconds
        // pass, it asks the launcher to quit as well.
        return run_program(launcher, {"--config", "../cfg/quel.ini", "--play"}, f.elsewhere, [&](intptr_t process) {
            const pid_t pid = static_cast<pid_t>(process);
            for (int i = 0; i < 3000; ++i) {
                siginfo_t info{};
                if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
                    ended_by_itself = true;
                    return;
                }
                if (presented_frames(f.elsewhere) > 0) break;
                SDL_Delay(10);
            }
            request_quit(process);
        });
    }
};

TEST_F(PlayOption, EndsRightAfterAGameThatEndedWellWithoutShowingAFrame)
{
    f.place_cartridge();
    // ends_by_itself is the callback, so a launcher that shows its window instead of ending gets
    // asked to quit after the wait.
    RunResult r = run_program(launcher, {"--config", "../cfg/quel.ini", "--play"}, f.elsewhere, ends_by_itself);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(f.app + "/record.txt"), f.expected_record());
    EXPECT_EQ(presented_frames(f.elsewhere), 0);
}

TEST_F(PlayOption, ShowsTheWindowWhenPlayStopsShortOrTheGameFails)
{
    struct Case {
        const char* name;
        bool cartridge;
        const char* config;  // the text of quel.ini, nullptr for none
        int exit_code;
        bool starts;
    } cases[] = {
        {"the cartridge is missing", false, nullptr, 0, false},
        {"quel.ini has a bad line", true, "[video]\nwindow_scale = huge\n", 0, false},
        // Save would keep the line, so it would stop every start: it stops none.
        {"quel.ini has a line that is no setting", true, "[video]\nwindow_size = huge\n", 3, true},
        {"the game ends with 3", true, nullptr, 3, true},
    };
    for (const Case& c : cases) {
        // Frames saved by the previous case are removed from elsewhere, so each case counts only
        // its own.
        for (const auto& entry : fs::directory_iterator(f.elsewhere)) fs::remove(entry.path());
        fs::remove(f.app + "/record.txt");
        fs::remove(f.config);
        fs::remove(f.cfg + "/" + CARTRIDGE);
        if (c.cartridge) f.place_cartridge();
        if (c.config) write_file(f.config, c.config);
        f.set_exit_code(c.exit_code);

        // The flag starts out true, so the test sees play_at_once reset it.
        bool ended_by_itself = true;
        RunResult r = play_at_once(ended_by_itself);
        EXPECT_FALSE(ended_by_itself) << c.name;
        EXPECT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
        EXPECT_GT(presented_frames(f.elsewhere), 0) << c.name;
        EXPECT_EQ(file_exists(f.app + "/record.txt"), c.starts) << c.name;
        if (c.config) {
            // A bad line is reported on standard output as "config: <path>:2: " followed by the
            // problem.
            EXPECT_NE(r.out.find("config: " + f.config + ":2: "), std::string::npos) << r.out;
        }
    }
}

TEST(PlayOptionCommandLine, NeitherWithPressesNorWithAScreenshot)
{
    TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--play", "--press", "F5"}, {"--screenshot", "s.png", "--play"}, {"--play", "quel.ini"}}) {
        // Each of these argument sets is refused with exit code 2 and a message on standard error
        // that starts with "usage: ". No screenshot file is written.
        RunResult r = run_launcher(args, dir.path);
        EXPECT_EQ(r.exit_code, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.err.rfind("usage: ", 0), 0u) << r.err;
    }
    EXPECT_FALSE(file_exists(dir.file("s.png")));
}

TEST_F(PlayEndToEnd, ACartridgeOfAnyPathLengthIsFoundAndAFolderIsNoGame)
{
    // A cartridge whose full path is well over 1024 bytes is there: Play saves and starts.
    std::string folder = f.cfg, relative;
    // The cartridge sits six folders of 200 characters deep, so the relative path alone is 1206
    // bytes before g.sfc.
    for (int i = 0; i < 6; i++) {
        std::string part(200, static_cast<char>('a' + i));
        folder += "/" + part;
        relative += part + "/";
        fs::create_directory(folder);
    }
    write_file(folder + "/g.sfc", "cartridge");
    write_file(f.config, "[game]\nrom = " + relative + "g.sfc\n");
    RunResult r = play("F5");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(file_exists(f.app + "/record.txt"));

    // A folder named quel.exe is no game: checked before the save, so nothing is written.
    fs::remove(f.app + "/record.txt");
    fs::remove(f.game);
    // A folder takes quel.exe's place. It is rejected before the save, so the unsaved text is
    // still in the file afterwards and the game never writes its record.
    fs::create_directory(f.game);
    const std::string unsaved = "[game]\nrom = " + relative + "g.sfc\n[audio]\nvolume = loud\n";
    write_file(f.config, unsaved);
    RunResult folder_game =
        run_program(launcher, {"--config", "../cfg/quel.ini", "--press", "F5", "--screenshot", "s.png"}, f.elsewhere);
    EXPECT_EQ(folder_game.exit_code, 0) << folder_game.err;
    EXPECT_EQ(read_file(f.config), unsaved);
    EXPECT_FALSE(file_exists(f.app + "/record.txt"));
}
