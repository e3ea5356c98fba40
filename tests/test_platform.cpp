// The Linux platform layer: full paths, durable writes and replaces, deleting, starting and
// polling the game.
#include "platform/platform.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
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

TEST(PlatformFiles, Utf8ToAnsiCutsToBuffer)
{
    char out[5];
    utf8_to_ansi("abcdefgh", out, sizeof out);
    EXPECT_STREQ(out, "abcd");
    utf8_to_ansi("ab", out, sizeof out);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(platform_strnicmp("Ctrl+S", "ctrl+x", 5), 0);
    EXPECT_NE(platform_strnicmp("Ctrl+S", "shift", 5), 0);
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
