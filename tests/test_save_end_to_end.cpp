// Saving through the real launcher (--press ctrl+s): what a save keeps of the user's file and
// what it never writes through. The rules themselves are tested on the platform layer; this
// shows they hold for the program as players run it.
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/settings.h"
#include "platform/platform.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t OTHER_GROUP = 4242;
const std::string OLD_TEXT = "; mine\n[audio]\nvolume = 5\n";

// A save of OLD_TEXT keeps the comment and the value and adds the rest of the settings.
bool saved_from_old(const std::string& text)
{
    return text.rfind("; mine\n[audio]\nvolume = 5\nenabled = on\n", 0) == 0 &&
           text.find("[cheats]\n") != std::string::npos;
}

// Where a symbolic link points; "" when path is no link.
std::string link_target(const std::string& path)
{
    std::error_code error;
    return fs::read_symlink(path, error).string();
}

struct stat status_of(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

}  // namespace

TEST(SaveEndToEnd, TheUsersFileKeepsItsModeOwnerAndLinks)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        std::function<void(const TempDir&)> check;
    } cases[] = {
        {"mode 0640 and another owner and group",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             ASSERT_EQ(chown(d.file("quel.ini").c_str(), NOBODY, OTHER_GROUP), 0);
             ASSERT_EQ(chmod(d.file("quel.ini").c_str(), 0640), 0);
         },
         [](const TempDir& d) {
             struct stat info = status_of(d.file("quel.ini"));
             EXPECT_EQ(info.st_mode & 07777, 0640u);
             EXPECT_EQ(info.st_uid, NOBODY);
             EXPECT_EQ(info.st_gid, OTHER_GROUP);
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
         }},
        {"mode 0600",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             ASSERT_EQ(chmod(d.file("quel.ini").c_str(), 0600), 0);
         },
         [](const TempDir& d) {
             EXPECT_EQ(status_of(d.file("quel.ini")).st_mode & 07777, 0600u);
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
         }},
        {"a link into another folder",
         [](const TempDir& d) {
             fs::create_directory(d.file("dotfiles"));
             write_file(d.file("dotfiles/quel.ini"), OLD_TEXT);
             fs::create_symlink("dotfiles/quel.ini", d.file("quel.ini"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(link_target(d.file("quel.ini")), "dotfiles/quel.ini");
             EXPECT_TRUE(saved_from_old(read_file(d.file("dotfiles/quel.ini"))));
             EXPECT_FALSE(fs::exists(d.file("dotfiles/quel.ini.tmp")));
         }},
        {"a link to a file not made yet",
         [](const TempDir& d) {
             fs::create_directory(d.file("dotfiles"));
             fs::create_symlink("dotfiles/quel.ini", d.file("quel.ini"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(link_target(d.file("quel.ini")), "dotfiles/quel.ini");
             EXPECT_EQ(read_file(d.file("dotfiles/quel.ini")).rfind("; quel.ini -- settings for Quellmire.\r\n", 0),
                       0u);
         }},
        {"a link planted at the temporary name",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             write_file(d.file("victim"), "not a settings file\n");
             fs::create_symlink(d.file("victim"), d.file("quel.ini.tmp"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(read_file(d.file("victim")), "not a settings file\n");
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
             EXPECT_FALSE(fs::exists(fs::symlink_status(d.file("quel.ini.tmp"))));
         }},
        {"a temporary file left by a killed save",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             write_file(d.file("quel.ini.tmp"), "; mine\n[audio]\nvol");
         },
         [](const TempDir& d) {
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
             EXPECT_FALSE(fs::exists(d.file("quel.ini.tmp")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        RunResult r = run_launcher({"--config", "quel.ini", "--press", "ctrl+s", "--screenshot", "s.png"}, dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "");
        c.check(dir);
    }
}

TEST(SaveEndToEnd, AFileTheUserMayNotWriteIsLeftAsItWas)
{
    if (geteuid() != 0) GTEST_SKIP() << "running the launcher as another user needs root";
    TempDir install;
    ASSERT_EQ(chmod(install.path.c_str(), 0755), 0);
    const std::string launcher = copy_launcher_into(install.path);
    const std::string unreachable = why_nobody_cannot_run(launcher);
    if (!unreachable.empty()) GTEST_SKIP() << unreachable;
    // An ordinary user, in a folder of their own: renaming over the file would be allowed.
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        gid_t group;
    } cases[] = {
        {"mode 0444, the user's own", 0444, NOBODY, NOBODY},
        {"root:root 0644", 0644, 0, 0},
        {"root:root 0604", 0604, 0, 0},
        {"root:root 0666, whose owner a save would lose", 0666, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chown(dir.path.c_str(), NOBODY, NOBODY), 0);
        write_file(dir.file("quel.ini"), OLD_TEXT);
        ASSERT_EQ(chown(dir.file("quel.ini").c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(dir.file("quel.ini").c_str(), c.mode), 0);
        RunResult r = run_program("/usr/bin/setpriv",
                                  {"--reuid=65534", "--regid=65534", "--clear-groups", launcher, "--config", "quel.ini",
                                   "--press", "ctrl+s", "--screenshot", "s.png"},
                                  dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(read_file(dir.file("quel.ini")), OLD_TEXT);
        struct stat info = status_of(dir.file("quel.ini"));
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_FALSE(file_exists(dir.file("quel.ini.tmp")));
    }
}

TEST(SaveEndToEnd, ASizeLimitOrAClosedOutputEndsNoSave)
{
    const std::string bad_text = "[audio]\nvolume = 7x\n" + std::string(8192, ';') + "\n";
    {
        // The save would write past the limit: it fails, and the launcher lives on to say so.
        TempDir dir;
        write_file(dir.file("quel.ini"), bad_text);
        RunResult r = run_program(
            "/usr/bin/prlimit",
            {"--fsize=4096", QUEL_LAUNCHER_PATH, "--config", "quel.ini", "--press", "ctrl+s", "--screenshot", "s.png"},
            dir.path);
        // The screenshot is larger than the limit too: a failed write, not a killed process.
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(r.err.find("s.png"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(dir.file("quel.ini")), bad_text);
        EXPECT_FALSE(file_exists(dir.file("quel.ini.tmp")));
    }
    {
        // Nobody reads the reports: the save and the screenshot are made all the same.
        TempDir dir;
        write_file(dir.file("quel.ini"), bad_text);
        std::string script =
            "exec 3>&1; { \"$0\" --config quel.ini --press ctrl+s --screenshot s.png; echo $? >&3; } | true";
        RunResult r = run_program("/bin/sh", {"-c", script, QUEL_LAUNCHER_PATH}, dir.path);
        EXPECT_EQ(r.out, "0\n") << r.err;
        EXPECT_TRUE(file_exists(dir.file("s.png")));
        EXPECT_NE(read_file(dir.file("quel.ini")).find("[audio]\nvolume = 100\n"), std::string::npos);
    }
}

TEST(SaveEndToEnd, TwoLaunchersSavingAtOnceNeverBreakTheFile)
{
    // Two processes each save the same file 200 times, each time with a value of its own.
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, OLD_TEXT);
    auto saver = [&](const char* who) {
        testing::internal::CaptureStdout();
        load_config(path.c_str(), "");
        int failures = 0;
        for (int i = 0; i < 200; i++) {
            settings.rom = std::string(who) + std::to_string(i) + ".sfc";
            ConfigSave result = save_config(config_file, settings);
            // A save that says it is done was done: the file then holds a whole text.
            std::string text = read_file(path);
            bool whole = text.rfind("; mine\n[audio]\nvolume = 5\n", 0) == 0 &&
                         text.find(
                             "[hotkeys]\nquit = Escape\nquick_save = F5\nquick_load = F9\n"
                             "toggle_smoothing = F6\nfullscreen = F11\n") != std::string::npos;
            if (!result.saved || !whole) failures++;
        }
        return failures;
    };
    pid_t first = fork();
    if (first == 0) _exit(saver("a-"));
    pid_t second = fork();
    if (second == 0) _exit(saver("b-"));
    int status_first = 0, status_second = 0;
    waitpid(first, &status_first, 0);
    waitpid(second, &status_second, 0);
    ASSERT_TRUE(WIFEXITED(status_first) && WIFEXITED(status_second));
    EXPECT_EQ(WEXITSTATUS(status_first), 0);
    EXPECT_EQ(WEXITSTATUS(status_second), 0);
    std::string text = read_file(path);
    EXPECT_TRUE(text.find("rom = a-199.sfc\n") != std::string::npos ||
                text.find("rom = b-199.sfc\n") != std::string::npos)
        << text;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"quel.ini"});
}

TEST(SaveEndToEnd, EveryFailureSaysWhy)
{
    if (geteuid() != 0) GTEST_SKIP() << "the saves run as another user, which needs root";
    // Each save runs as nobody, in a folder nobody owns unless the case says otherwise.
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        const char* message;
    } cases[] = {
        {"a read-only file", [](const TempDir& d) { chmod(d.file("quel.ini").c_str(), 0444); },
         "quel.ini is read-only, so it was left as it was."},
        {"another owner",
         [](const TempDir& d) {
             chown(d.file("quel.ini").c_str(), 0, 0);
             chmod(d.file("quel.ini").c_str(), 0666);
         },
         "quel.ini belongs to another user, who would lose it, so it was left as it was."},
        {"a read-only folder", [](const TempDir& d) { chmod(d.path.c_str(), 0555); },
         "Could not write quel.ini (its folder is read-only)."},
        {"a folder at the temporary name", [](const TempDir& d) { mkdir(d.file("quel.ini.tmp").c_str(), 0755); },
         "Could not write quel.ini (a folder stands at its temporary name, quel.ini.tmp)."},
        {"another save under way",
         [](const TempDir& d) {
             // Held by a process that outlives the save's wait: until the folder is gone.
             pid_t holder = fork();
             if (holder == 0) {
                 int quiet = open("/dev/null", O_WRONLY);
                 dup2(quiet, 1);
                 dup2(quiet, 2);
                 SaveLock lock;
                 platform_lock_saves(d.file("quel.ini").c_str(), lock, 0);
                 write_file(d.file("held"), "");
                 for (int i = 0; i < 3000 && access(d.path.c_str(), F_OK) == 0; i++) usleep(10000);
                 _exit(0);
             }
             wait_for_file(d.file("held"));
         },
         "Could not write quel.ini (another save of quel.ini is under way)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_file(dir.file("quel.ini"), OLD_TEXT);
        ASSERT_EQ(chown(dir.file("quel.ini").c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(chown(dir.path.c_str(), NOBODY, NOBODY), 0);
        c.prepare(dir);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t saver = fork();
        if (saver == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(90);
            testing::internal::CaptureStdout();
            load_config(dir.file("quel.ini").c_str(), "");
            ConfigSave result = save_config(config_file, settings);
            std::string said = result.saved ? "saved" : result.message;
            _exit(write(fds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
        }
        close(fds[1]);
        std::string said;
        char piece[512];
        for (ssize_t n; (n = read(fds[0], piece, sizeof piece)) > 0;) said.append(piece, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(saver, &status, 0);
        EXPECT_EQ(said, c.message);
        EXPECT_EQ(read_file(dir.file("quel.ini")), OLD_TEXT);
        chmod(dir.path.c_str(), 0755);
    }
}

TEST(SaveEndToEnd, APipeOrAFolderIsNeitherReadNorWrittenAndNothingHangs)
{
    // Run under timeout: a launcher stuck on the pipe is killed and fails the test.
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> plant;
    } cases[] = {
        {"--config names a pipe", [](const TempDir& d) { mkfifo(d.file("quel.ini").c_str(), 0600); }},
        {"--config names a folder", [](const TempDir& d) { fs::create_directory(d.file("quel.ini")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir);
        fs::file_type before = fs::symlink_status(dir.file("quel.ini")).type();
        RunResult r = run_program(
            "/usr/bin/timeout",
            {"60", QUEL_LAUNCHER_PATH, "--config", "quel.ini", "--press", "ctrl+s", "--screenshot", "s.png"}, dir.path);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(file_exists(dir.file("s.png")));
        EXPECT_EQ(fs::symlink_status(dir.file("quel.ini")).type(), before);
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("quel.ini.tmp"))));
    }
    // A pipe named quel.ini in the current folder: the launcher starts, and nothing is written there.
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("quel.ini").c_str(), 0600), 0);
    RunResult r = run_program("/usr/bin/timeout", {"60", QUEL_LAUNCHER_PATH, "--screenshot", "s.png"}, dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::is_fifo(dir.file("quel.ini")));
}

TEST(SaveEndToEnd, PathsAsTheSystemSeesThemLongLinesAndLongPaths)
{
    TempDir dir;
    // link -> elsewhere/inner: link/.. is elsewhere, as the system opens it, not this folder.
    fs::create_directories(dir.file("elsewhere/inner"));
    fs::create_directory_symlink("elsewhere/inner", dir.file("link"));
    write_file(dir.file("quel.ini"), OLD_TEXT);
    // A line longer than the reader looks at, and a 256 KiB cartridge path that the Game tab
    // shows cut from the left (under a timeout: that drawing once took minutes).
    const std::string long_line = "up = Up," + std::string(1200, ' ') + "W\n";
    const std::string rom_line = "rom = " + std::string(256 * 1024, 'r') + ".sfc\n";
    write_file(dir.file("elsewhere/quel.ini"), "[game]\n" + rom_line + "[keyboard]\n" + long_line);
    RunResult r = run_program(
        "/usr/bin/timeout",
        {"60", QUEL_LAUNCHER_PATH, "--config", "link/../quel.ini", "--press", "ctrl+s,F5", "--screenshot", "s.png"},
        dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(file_exists(dir.file("s.png")));
    EXPECT_EQ(read_file(dir.file("quel.ini")), OLD_TEXT);
    std::string saved = read_file(dir.file("elsewhere/quel.ini"));
    EXPECT_EQ(saved.rfind("[game]\n" + rom_line, 0), 0u);
    EXPECT_NE(saved.find("[keyboard]\n" + long_line), std::string::npos);
    EXPECT_NE(saved.find("[cheats]\n"), std::string::npos);
}

TEST(SaveEndToEnd, SettingsGoWhereTheUserMayWrite)
{
    if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
    // An installed launcher: its folder is root's, with a packaged quel.ini the user may only read.
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    fs::create_directories(dir.file("lib/quellmire"));
    const std::string packaged = "; packaged\n[audio]\nvolume = 44\n";
    write_file(dir.file("lib/quellmire/quel.ini"), packaged);
    fs::create_directories(dir.file("home"));
    ASSERT_EQ(chown(dir.file("home").c_str(), NOBODY, NOBODY), 0);
    const std::string copy = copy_launcher_into(dir.file("lib/quellmire"));
    const std::string unreachable = why_nobody_cannot_run(copy);
    if (!unreachable.empty()) GTEST_SKIP() << unreachable;
    auto run_as_user = [&](const std::string& presses, const std::string& folder = "home") {
        return run_program(
            "/usr/bin/env",
            {"HOME=" + dir.file("home"), "XDG_CONFIG_HOME=", "/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
             "--clear-groups", copy, "--press", presses, "--screenshot", dir.file("home/s.png")},
            dir.file(folder));
    };
    // The packaged values start the user's own file, which the first save makes with its folder.
    RunResult r = run_as_user("ctrl+s");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string own = dir.file("home/.config/quellmire/quel.ini");
    EXPECT_NE(read_file(own).find("volume = 44"), std::string::npos) << read_file(own);
    EXPECT_EQ(read_file(dir.file("lib/quellmire/quel.ini")), packaged);
    // From then on the user's file is read.
    write_file(own, "[audio]\nvolume = 12\n");
    ASSERT_EQ(chown(own.c_str(), NOBODY, NOBODY), 0);
    r = run_as_user("ctrl+s");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(own).rfind("[audio]\nvolume = 12\n", 0), 0u);
    // Started in the launcher's own folder, as a menu entry does, the packaged file there is still
    // the one beside the launcher, not a file in the current folder the user would edit.
    write_file(own, "[audio]\nvolume = 13\n");
    ASSERT_EQ(chown(own.c_str(), NOBODY, NOBODY), 0);
    r = run_as_user("ctrl+s", "lib/quellmire");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(own).rfind("[audio]\nvolume = 13\n", 0), 0u) << read_file(own);
    EXPECT_NE(read_file(own).find("[cheats]"), std::string::npos) << "the save went elsewhere: " << read_file(own);
    EXPECT_EQ(read_file(dir.file("lib/quellmire/quel.ini")), packaged);
    write_file(own, "[audio]\nvolume = 12\n");
    ASSERT_EQ(chown(own.c_str(), NOBODY, NOBODY), 0);
    // Where the user may write the launcher's folder and its quel.ini, that one is used.
    ASSERT_EQ(chown(dir.file("lib/quellmire").c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(chown(dir.file("lib/quellmire/quel.ini").c_str(), NOBODY, NOBODY), 0);
    r = run_as_user("ctrl+s");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(read_file(dir.file("lib/quellmire/quel.ini")).find("[cheats]"), std::string::npos);
    EXPECT_EQ(read_file(own).rfind("[audio]\nvolume = 12\n", 0), 0u);
}
