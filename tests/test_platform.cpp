// The Linux platform layer: full paths, durable writes and replaces, deleting, starting and
// polling the game, text and file names, the desktop's DPI setting.
#include "platform/platform.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string cwd()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Writes an executable shell script.
std::string write_script(const TempDir& dir, const std::string& name, const std::string& body)
{
    std::string path = dir.file(name);
    write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

// Polls until the game ends; gives up after a generous bound so a broken poll cannot hang.
bool wait_for_game(GameProcess& process, int& exit_code)
{
    for (int i = 0; i < 2000; ++i) {
        if (platform_poll_game(process, exit_code)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST(PlatformFullPath, ResolvesLexically)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"/a/b/c.ini", "/a/b/c.ini"},
        {"/a/./b//c.ini", "/a/b/c.ini"},
        {"/a/b/../c.ini", "/a/c.ini"},
        {"/../../x", "/x"},
        {"/", "/"},
        {"/a/b/", "/a/b/"},
        {"/a/..", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform_full_path(c.in), c.out) << c.in;
}

TEST(PlatformFullPath, RelativeToWorkingDirectoryAndFileNeedNotExist)
{
    std::string here = cwd();
    ASSERT_FALSE(here.empty());
    std::string parent = here.substr(0, here.rfind('/'));
    EXPECT_EQ(platform_full_path("no-such-file.ini"), here + "/no-such-file.ini");
    EXPECT_EQ(platform_full_path("./sub/../q.ini"), here + "/q.ini");
    EXPECT_EQ(platform_full_path("../q.ini"), parent + "/q.ini");
    EXPECT_EQ(platform_full_path(""), "");
}

TEST(PlatformFullPath, DoesNotFollowSymlinks)
{
    TempDir dir;
    fs::create_directories(dir.file("real/deep"));
    fs::create_directory_symlink(dir.file("real/deep"), dir.file("link"));
    // Followed, link/.. would be real/; lexically it is the folder that holds the link.
    EXPECT_EQ(platform_full_path(dir.file("link/../quel.ini")), dir.file("quel.ini"));
    EXPECT_EQ(platform_full_path(dir.file("link/quel.ini")), dir.file("link/quel.ini"));
}

TEST(PlatformFiles, WriteReplaceDelete)
{
    TempDir dir;
    std::string target = dir.file("quel.ini"), temp = dir.file("quel.ini.tmp");
    write_file(target, "a much longer old text than the new one\n");

    const char bytes[] = {'x', '\0', '\r', '\n', 'y'};
    ASSERT_TRUE(platform_write_file(temp.c_str(), bytes, sizeof bytes));
    EXPECT_EQ(read_file(temp), std::string(bytes, sizeof bytes));
    // Writing again truncates.
    ASSERT_TRUE(platform_write_file(temp.c_str(), "new\n", 4));
    EXPECT_EQ(read_file(temp), "new\n");

    ASSERT_TRUE(platform_replace_file(temp.c_str(), target.c_str()));
    EXPECT_EQ(read_file(target), "new\n");
    EXPECT_FALSE(file_exists(temp));
    EXPECT_FALSE(platform_replace_file(temp.c_str(), target.c_str()));
    EXPECT_EQ(read_file(target), "new\n");

    EXPECT_FALSE(platform_write_file(dir.file("missing/quel.ini").c_str(), "x", 1));

    ASSERT_TRUE(platform_delete_file(target.c_str()));
    EXPECT_FALSE(file_exists(target));
    EXPECT_FALSE(platform_delete_file(target.c_str()));
}

TEST(PlatformFiles, DeleteRefusesFolders)
{
    TempDir dir;
    fs::create_directory(dir.file("empty"));
    EXPECT_FALSE(platform_delete_file(dir.file("empty").c_str()));
    EXPECT_TRUE(fs::is_directory(dir.file("empty")));
}

TEST(PlatformText, Utf8ToAnsiCutsToTheBufferBetweenCharacters)
{
    struct Case {
        const char* text;
        size_t size;
        const char* out;
        bool whole;
    } cases[] = {
        {"abcdefgh", 5, "abcd", false},
        {"ab", 5, "ab", true},
        {"caf\xC3\xA9", 6, "caf\xC3\xA9", true},
        {"caf\xC3\xA9", 5, "caf", false},                   // not half an e acute
        {"a\xE2\x82\xAC", 4, "a", false},                   // nor two thirds of a euro sign
        {"a\xF0\x9F\x98\x80z", 6, "a\xF0\x9F\x98\x80", false},  // a whole face fits
        {"\xD7x", 2, "\xD7", false},                        // a Latin-1 byte is a character
        {"", 1, "", true},
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(utf8_to_ansi(c.text, out, c.size), c.whole) << c.text;
        EXPECT_STREQ(out, c.out) << c.text;
    }
}

TEST(PlatformText, PathsStartWithAFolderOnlyInTheSameCase)
{
    struct Case {
        const char* path;
        const char* folder;
        bool starts;
    } cases[] = {
        {"/tmp/Quel/rom.sfc", "/tmp/Quel/", true},
        {"/tmp/quel/rom.sfc", "/tmp/Quel/", false},
        {"/TMP/QUEL/rom.sfc", "/tmp/quel/", false},
        {"/tmp/Quel", "/tmp/Quel/", false},
        {"/tmp/Quellmire/rom.sfc", "/tmp/Quel", true},  // a plain prefix: config_dir ends in '/'
    };
    for (const Case& c : cases) EXPECT_EQ(platform_path_starts_with(c.path, c.folder), c.starts) << c.path;
}

TEST(PlatformDesktopDpi, XftDpiResource)
{
    struct Case {
        const char* resources;
        float dpi;
    } cases[] = {
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0f},
        {"Xft.dpi: 144.5", 144.5f},
        {"  Xft.dpi :\t120\n", 120.0f},
        {"Xcursor.size:\t48\n*dpi:\t192\n", 0.0f},   // only the Xft entry is the desktop's
        {"Xft.dpix:\t192\n", 0.0f},
        {"Xft.dpi:\t0\n", 0.0f},
        {"Xft.dpi:\tlarge\n", 0.0f},
        {"Xft.dpi:\t-96\n", 0.0f},
        {"", 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(desktop_dpi_from_resources(c.resources), c.dpi) << c.resources;
}

TEST(PlatformDesktopDpi, ToolkitScaleFactors)
{
    struct Case {
        const char* gdk_scale;
        const char* qt_scale_factor;
        float dpi;
    } cases[] = {
        {"2", nullptr, 192.0f},
        {"2", "1.5", 192.0f},    // GTK's whole-number scale first
        {nullptr, "1.5", 144.0f},
        {"1.5", "1.25", 120.0f},  // GTK takes no fraction: not this desktop's setting
        {"", "", 0.0f},
        {"0", "0", 0.0f},
        {"two", nullptr, 0.0f},
        {nullptr, nullptr, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(desktop_dpi_from_scale_factors(c.gdk_scale, c.qt_scale_factor), c.dpi)
            << (c.gdk_scale ? c.gdk_scale : "-") << " " << (c.qt_scale_factor ? c.qt_scale_factor : "-");
}

TEST(PlatformDesktopDpi, NoneWithoutADesktopDisplay)
{
    // The tests draw with SDL's dummy driver: whatever the session's X server or variables
    // say, the launcher's scale stays SDL's.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    setenv("GDK_SCALE", "2", 1);
    EXPECT_FLOAT_EQ(platform_desktop_dpi(), 0.0f);
    unsetenv("GDK_SCALE");
    SDL_Quit();
}

TEST(PlatformGame, StartsWithExactArgumentsInWorkDirAndReadsExitCode)
{
    TempDir dir;
    fs::create_directory(dir.file("work dir"));
    std::string record = dir.file("record");
    std::string game = write_script(dir, "game",
                                    "printf '[%s]\\n' \"$0\" \"$@\" > '" + record + "'\npwd >> '" + record +
                                        "'\nexit 3\n");
    // Quotes, spaces and a semicolon in the path would matter to a shell; they must not here.
    std::string config = dir.file("it's a; touch pwned.ini");

    GameProcess process{};
    unsigned long error = 12345;
    ASSERT_TRUE(platform_start_game(game.c_str(), config.c_str(), dir.file("work dir").c_str(), process, error));
    EXPECT_TRUE(process.running);
    int code = -1;
    ASSERT_TRUE(wait_for_game(process, code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(process.running);
    EXPECT_FALSE(platform_poll_game(process, code));  // released: nothing left to poll
    EXPECT_EQ(read_file(record), "[" + game + "]\n[--config]\n[" + config + "]\n" + dir.file("work dir") + "\n");
    EXPECT_FALSE(file_exists(dir.file("work dir/pwned")));
}

TEST(PlatformGame, ExitCodes)
{
    struct Case {
        const char* body;
        int code;
    } cases[] = {
        {"exit 0\n", 0},
        {"exit 255\n", 255},
        {"kill -9 $$\n", 128 + 9},
        {"kill -15 $$\n", 128 + 15},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string game = write_script(dir, "game", c.body);
        GameProcess process{};
        unsigned long error = 0;
        ASSERT_TRUE(platform_start_game(game.c_str(), "x.ini", dir.path.c_str(), process, error)) << c.body;
        int code = -1;
        ASSERT_TRUE(wait_for_game(process, code)) << c.body;
        EXPECT_EQ(code, c.code) << c.body;
    }
}

TEST(PlatformGame, FailureToStartIsReportedWithErrno)
{
    TempDir dir;
    write_file(dir.file("not-executable"), "#!/bin/sh\nexit 0\n");
    std::string runnable = write_script(dir, "game", "exit 0\n");
    struct Case {
        std::string game, work_dir;
        unsigned long error;
    } cases[] = {
        {dir.file("missing"), dir.path, ENOENT},
        {dir.file("not-executable"), dir.path, EACCES},
        {runnable, dir.file("no-such-folder"), ENOENT},
    };
    for (const Case& c : cases) {
        GameProcess process{};
        unsigned long error = 0;
        EXPECT_FALSE(platform_start_game(c.game.c_str(), "x.ini", c.work_dir.c_str(), process, error)) << c.game;
        EXPECT_EQ(error, c.error) << c.game;
        EXPECT_FALSE(process.running);
    }
}
