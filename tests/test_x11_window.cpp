// The launcher's window on a real X server (Xvfb, no window manager): the size hints a window
// manager reads, the icon, the scale taken from the desktop's Xft.dpi when the server tells
// SDL no display size, and a file dialog's window kept above it. Read back with xwininfo and
// xprop.
#ifndef _WIN32

#include "platform/platform.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool on_path(const char* program)
{
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// What a shell command prints, run against the display.
std::string output_of(const std::string& display, const std::string& command)
{
    std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return "";
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text;
}

class X11Window : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xprop", "xwininfo"})
            if (!on_path(program)) GTEST_SKIP() << program << " is not installed (tools/setup installs it)";
        // Xvfb picks a free display and writes its number here once it accepts clients. Without
        // -noreset it would forget the root window's resources when xprop disconnects.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1600x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
    }
    void TearDown() override
    {
        if (launcher > 0) {
            kill(launcher, SIGKILL);
            waitpid(launcher, nullptr, 0);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }

    // press: a --press list, or none.
    void start_launcher(const std::string& config, const char* press = nullptr)
    {
        launcher = fork();
        ASSERT_GE(launcher, 0);
        if (launcher == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("GDK_SCALE");
            unsetenv("QT_SCALE_FACTOR");
            // In the sanitizer build: the X11 and D-Bus libraries keep memory to the end of the
            // process, and SDL unloads them before the leak check could name them. The
            // launcher's own leaks are checked by the tests on the dummy driver.
            const char* asan = getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            if (press)
                execl(QUEL_LAUNCHER_PATH, QUEL_LAUNCHER_PATH, "--config", config.c_str(), "--press", press,
                      static_cast<char*>(nullptr));
            else
                execl(QUEL_LAUNCHER_PATH, QUEL_LAUNCHER_PATH, "--config", config.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // The launcher's shown window once its size hints carry a minimum; "" when it never did.
    std::string shown_window()
    {
        for (int i = 0; i < 3000; ++i) {
            std::string tree = output_of(display, "xwininfo -root -tree");
            size_t title = tree.find("\"Quellmire\": (");
            if (title != std::string::npos) {
                size_t start = tree.rfind("0x", title);
                std::string id = tree.substr(start, tree.find(' ', start) - start);
                if (output_of(display, "xprop -id " + id + " WM_NORMAL_HINTS").find("minimum size") !=
                    std::string::npos)
                    return id;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
    void stop_launcher()
    {
        kill(launcher, SIGTERM);  // SDL takes it as a quit request
        int status = 0;
        waitpid(launcher, &status, 0);
        launcher = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The launcher's exit code once it ended by itself (half a minute at most); -1 otherwise.
    int launcher_exit_code()
    {
        for (int i = 0; i < 3000; ++i) {
            int status = 0;
            if (waitpid(launcher, &status, WNOHANG) == launcher) {
                launcher = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    pid_t server = -1, launcher = -1;
    std::string display;
};

TEST_F(X11Window, ScriptedPadPressesReachTheHiddenWindow)
{
    // The window is hidden, so without the focus, while --press runs: the pad's presses must
    // be taken all the same (Fullscreen stepped, Save, Quit).
    TempDir dir;
    write_file(dir.file("quel.ini"), "[video]\nfullscreen = on\n");
    start_launcher(dir.file("quel.ini"),
                   "pad:rb,pad:dpright,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,"
                   "pad:dpdown,pad:dpleft,pad:dpleft,pad:a,pad:dpright,pad:a");
    EXPECT_EQ(launcher_exit_code(), 0) << "the presses did not reach the launcher";
    EXPECT_EQ(read_file(dir.file("quel.ini")).rfind("[video]\nfullscreen = off\n", 0), 0u);
}

}  // namespace

TEST_F(X11Window, MinimumSizeIconAndTheDesktopsScaleReachTheWindowManager)
{
    struct Case {
        const char* name;
        const char* resources;  // the root window's RESOURCE_MANAGER, or none
        const char* minimum;
    } cases[] = {
        {"no desktop setting: scale 1", nullptr, "program specified minimum size: 640 by 480"},
        {"Xft.dpi 192: scale 2", "Xft.dpi:\t192", "program specified minimum size: 1280 by 960"},
    };
    TempDir dir;
    write_file(dir.file("quel.ini"), "[game]\nrom = q.sfc\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resources)
            output_of(display,
                      std::string("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER '") + c.resources + "'");
        else
            output_of(display, "xprop -root -remove RESOURCE_MANAGER");
        start_launcher(dir.file("quel.ini"));
        std::string id = shown_window();
        ASSERT_FALSE(id.empty()) << "no window with a minimum size";
        EXPECT_NE(output_of(display, "xprop -id " + id + " WM_NORMAL_HINTS").find(c.minimum), std::string::npos);
        // The emblem at every size the window manager may pick, not one picture for all.
        const std::string icon = output_of(display, "xprop -len 100000000 -id " + id + " _NET_WM_ICON");
        for (const char* size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)", "Icon (256 x 256)"})
            EXPECT_NE(icon.find(size), std::string::npos) << size;
        EXPECT_EQ(icon.find("Icon (210 x 210)"), std::string::npos);
        stop_launcher();
    }
}

TEST_F(X11Window, AFileDialogsWindowIsMadeTransientForTheLauncherAndRaised)
{
    // A launcher stands in for the dialog program: SDL gives its window the process id and a
    // window type, as a toolkit gives a dialog's.
    TempDir dir;
    write_file(dir.file("quel.ini"), "[game]\nrom = q.sfc\n");
    start_launcher(dir.file("quel.ini"));
    const std::string dialog = shown_window();
    ASSERT_FALSE(dialog.empty()) << "the stand-in dialog never showed";

    // The owner lives in a child process, so the X11 libraries' memory, kept to the end of a
    // process, is not taken for a leak of this test's. It reports, then waits until the
    // window tree was read.
    int report[2], done[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t test = getpid();
    const pid_t owner = fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        close(report[0]);
        close(done[1]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string line = "no-window";
        SDL_Window* window = nullptr;
        if (SDL_Init(SDL_INIT_VIDEO) == 0 &&
            (window = SDL_CreateWindow("Owner", 0, 0, 320, 200, SDL_WINDOW_SHOWN)) != nullptr) {
            // The caller asks again until the dialog's window is found; so does this.
            bool marked = false;
            for (int i = 0; i < 500 && !marked; ++i) {
                marked = platform_keep_dialog_above(window, launcher);
                if (!marked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const bool windowless = platform_keep_dialog_above(window, test);  // no window of its own
            platform_raise_dialog(window, launcher);
            line = std::string(marked ? "marked" : "unmarked") + " " +
                   (windowless ? "windowless-marked" : "windowless-unmarked");
        }
        line += "\n";
        if (write(report[1], line.data(), line.size()) < 0) _exit(1);
        char c;
        while (read(done[0], &c, 1) < 0 && errno == EINTR) {}
        _exit(0);  // no exit handlers: the leak check is not this process's business
    }
    close(report[1]);
    close(done[0]);
    std::string line;
    char c;
    while (read(report[0], &c, 1) == 1 && c != '\n') line += c;
    close(report[0]);

    EXPECT_EQ(line, "marked windowless-unmarked");
    // xwininfo lists the root's children top first: the dialog, opened first, now lies above.
    const std::string tree = output_of(display, "xwininfo -root -children");
    const size_t owner_at = tree.find(" \"Owner\"");
    ASSERT_NE(owner_at, std::string::npos) << tree;
    const std::string owner_id = tree.substr(tree.rfind("0x", owner_at), owner_at - tree.rfind("0x", owner_at));
    EXPECT_NE(output_of(display, "xprop -id " + dialog + " WM_TRANSIENT_FOR").find("window id # " + owner_id),
              std::string::npos)
        << owner_id;
    EXPECT_LT(tree.find(dialog + " \"Quellmire\""), owner_at) << tree;

    close(done[1]);
    int status = 0;
    waitpid(owner, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    stop_launcher();
}

#endif  // _WIN32
