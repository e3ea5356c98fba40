// Saving through the real launcher (--press ctrl+s): what a save keeps of the user's file and
// what it never writes through. The rules themselves are tested on the platform layer; this
// shows they hold for the program as players run it.
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/settings.h"
#include "platform/platform.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The names in the folder that begin with quel.ini, sorted: the file and what a save left beside it.
std::vector<std::string> only_files(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("quel.ini", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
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
        EXPECT_EQ(only_files(dir), std::vector<std::string>{"quel.ini"});
    }
}

TEST(SaveEndToEnd, ASaveThatChangesNothingWritesNothing)
{
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, OLD_TEXT);
    auto save = [&] {
        return run_launcher({"--config", "quel.ini", "--press", "ctrl+s", "--screenshot", "s.png"}, dir.path);
    };
    ASSERT_EQ(save().exit_code, 0);
    const std::string saved = read_file(path);
    ASSERT_TRUE(saved_from_old(saved));
    struct stat before = status_of(path);
    // Every value is in the file already: the same file stays, not even touched.
    ASSERT_EQ(save().exit_code, 0);
    struct stat after = status_of(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    EXPECT_EQ(read_file(path), saved);
    if (geteuid() != 0) return;
    // Read-only to its user, who runs the launcher: Save succeeds without writing, so its
    // frame is the one of a save with nothing to say.
    ASSERT_EQ(chown(dir.path.c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    auto save_as_nobody = [&](const std::string& presses, const char* shot) {
        return run_program("/usr/bin/setpriv",
                           {"--reuid=65534", "--regid=65534", "--clear-groups", QUEL_LAUNCHER_PATH, "--config",
                            "quel.ini", "--press", presses, "--screenshot", shot},
                           dir.path);
    };
    RunResult unchanged = save_as_nobody("ctrl+s", "unchanged.png");
    ASSERT_EQ(unchanged.exit_code, 0) << unchanged.err;
    EXPECT_EQ(status_of(path).st_ino, before.st_ino);
    EXPECT_EQ(read_file(path), saved);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    RunResult writable = save_as_nobody("ctrl+s", "writable.png");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(read_file(dir.file("unchanged.png")) == read_file(dir.file("writable.png")));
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
        EXPECT_EQ(only_files(dir), std::vector<std::string>{"quel.ini"});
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

namespace {

// A commented CRLF file of about 5 KB that another program keeps a counter in.
std::string counted_text(int counter)
{
    std::string text = "; settings for the test\r\n";
    for (int i = 0; i < 120; i++) text += "; comment line " + std::to_string(i) + " that a save must keep\r\n";
    text += "[audio]\r\nvolume = 5\r\n\r\n[network]\r\nmy_counter = " + std::to_string(counter) + "\r\n";
    return text;
}

int counter_in(const std::string& text)
{
    size_t at = text.find("my_counter = ");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 13);
}

// Another program that sets its counter 1, 2, ... in the file as it is, in place (truncating,
// then writing) or by renaming a file of its own over it. Before each write it
// checks that its last value and every comment are still there; returns how often not.
int rewrite_counter(const std::string& path, bool by_rename, int rounds)
{
    int undone = 0;
    for (int i = 1; i <= rounds; i++) {
        std::string text = read_file(path);
        if (counter_in(text) != i - 1 || text.find("; comment line 119 that a save must keep\r\n") == std::string::npos)
            undone++;
        size_t at = text.find("my_counter = ");
        if (at == std::string::npos) {
            text = counted_text(i);
        } else {
            size_t end = text.find('\r', at);
            text.replace(at, end - at, "my_counter = " + std::to_string(i));
        }
        std::string into = by_rename ? path + ".other" : path;
        int fd = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 1000;
        bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        if (!ok || (by_rename && rename(into.c_str(), path.c_str()) != 0)) return 1000;
        usleep(10000);
    }
    return undone;
}

}  // namespace

TEST(SaveEndToEnd, AnotherProgramWritingDuringSavesLosesNothing)
{
    for (bool by_rename : {false, true}) {
        SCOPED_TRACE(by_rename ? "the other program renames its file over quel.ini" : "it writes quel.ini in place");
        TempDir dir;
        std::string path = dir.file("quel.ini");
        write_file(path, counted_text(0));
        testing::internal::CaptureStdout();
        load_config(path.c_str(), "");
        testing::internal::GetCapturedStdout();
        constexpr int ROUNDS = 300;
        pid_t writer = fork();
        if (writer == 0) _exit(std::min(rewrite_counter(path, by_rename, ROUNDS), 255));
        int saved = 0;
        std::vector<std::string> refused;
        for (int i = 0; i < 200; i++) {
            settings.volume = i % 100;
            ConfigSave result = save_config(config_file, settings);
            if (result.saved)
                saved++;
            else
                refused.push_back(result.message);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "edits of the other program undone, or comments lost";
        EXPECT_GT(saved, 0);
        for (const std::string& message : refused)
            EXPECT_EQ(message,
                      "Could not write quel.ini (another program kept changing it while it was saved), so it was "
                      "left as it was.");
        // Once it has stopped, a save keeps its last value and every comment.
        settings.volume = 77;
        ASSERT_TRUE(save_config(config_file, settings).saved);
        std::string text = read_file(path);
        EXPECT_EQ(counter_in(text), ROUNDS);
        EXPECT_EQ(text.rfind(counted_text(ROUNDS).substr(0, 4000), 0), 0u);
        EXPECT_NE(text.find("volume = 77\r\n"), std::string::npos);
    }
}

TEST(SaveEndToEnd, WithoutAnyLockSavesStillNeverShareAFileAndSaySo)
{
    // Two real launchers on a file system that refuses every lock (as NFS without its lock
    // service does), each saving 60 times, while the file is read all along.
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, OLD_TEXT);
    // Fullscreen stepped before each save, so that every save has something to write.
    std::string presses = "Tab";
    for (int i = 0; i < 60; i++) presses += ",Right,ctrl+s";
    auto start = [&](const char* shot) {
        pid_t child = fork();
        if (child == 0) {
            if (chdir(dir.path.c_str()) != 0) _exit(90);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            setenv("LD_PRELOAD", QUEL_NO_LOCKS_PATH, 1);
            execl(QUEL_LAUNCHER_PATH, QUEL_LAUNCHER_PATH, "--config", "quel.ini", "--press", presses.c_str(),
                  "--screenshot", shot, static_cast<char*>(nullptr));
            _exit(91);
        }
        return child;
    };
    pid_t first = start("first.png"), second = start("second.png");
    int broken = 0, running = 2, status = 0;
    for (int reads = 0; running > 0; reads++) {
        std::string text = read_file(path);
        if (text != OLD_TEXT && !saved_from_old(text)) broken++;
        for (pid_t* child : {&first, &second}) {
            if (*child > 0 && waitpid(*child, &status, WNOHANG) == *child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                *child = 0;
                running--;
            }
        }
    }
    EXPECT_EQ(broken, 0);
    EXPECT_TRUE(saved_from_old(read_file(path)));
    EXPECT_EQ(only_files(dir), std::vector<std::string>{"quel.ini"});
    // The status line says a save went without a lock: the frame differs from a locked one's.
    auto save_once = [&](bool locks, const char* shot) {
        write_file(path, OLD_TEXT);
        return run_program("/usr/bin/env",
                           {locks ? "LD_PRELOAD=" : "LD_PRELOAD=" QUEL_NO_LOCKS_PATH, QUEL_LAUNCHER_PATH, "--config",
                            "quel.ini", "--press", "Tab,Right,ctrl+s", "--screenshot", shot},
                           dir.path);
    };
    ASSERT_EQ(save_once(false, "unlocked.png").exit_code, 0);
    ASSERT_EQ(save_once(true, "locked.png").exit_code, 0);
    EXPECT_TRUE(read_file(dir.file("unlocked.png")) != read_file(dir.file("locked.png")));
}

TEST(SaveEndToEnd, ASaveWithoutTheLockSaysSo)
{
    // Something that cannot be locked stands at the lock's name: the save is made, and says how.
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, OLD_TEXT);
    fs::create_directory(dir.file("quel.ini.lock"));
    testing::internal::CaptureStdout();
    load_config(path.c_str(), "");
    testing::internal::GetCapturedStdout();
    ConfigSave result = save_config(config_file, settings);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.message,
              "quel.ini was saved, but without the lock that keeps two launchers' saves apart (it is a folder).");
    EXPECT_TRUE(saved_from_old(read_file(path)));
    EXPECT_TRUE(fs::is_directory(dir.file("quel.ini.lock")));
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
        {"another save under way",
         [](const TempDir& d) {
             // Held by a process that outlives the save's wait: until the folder is gone.
             pid_t holder = fork();
             if (holder == 0) {
                 // Another launcher of the same user.
                 if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(90);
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
