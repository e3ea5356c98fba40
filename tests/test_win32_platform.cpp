// The Windows platform layer under the real Win32 calls: starting and watching the game, the
// one-step save, the launcher's folder, the font folder, full paths and the ANSI code page.
#ifdef _WIN32

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "platform/path_size.h"
#include "platform/platform.h"
#include "platform/replace_file_win32.h"
#include "screen/launcher_state.h"
#include "screen/save_settings.h"
#include "shell/game_messages.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// A copy of the stand-in game as <folder>\quel.exe, exiting with exit_code.
std::string install_game(const std::string& folder, const char* exit_code)
{
    fs::create_directories(folder);
    std::string game = folder + "\\quel.exe";
    fs::copy_file(QUEL_TEST_GAME_PATH, game, fs::copy_options::overwrite_existing);
    write_file(folder + "\\exit-code.txt", exit_code);
    return game;
}

// Polls until the game ends; the bound only keeps a broken poll from hanging the run.
bool wait_for_game(GameProcess& process, GameEnd& end)
{
    for (int i = 0; i < 4000; ++i) {
        if (platform_poll_game(process, end)) return true;
        Sleep(5);
    }
    return false;
}

std::string folder_of(const std::string& path) { return path.substr(0, path.find_last_of("\\/") + 1); }

}  // namespace

TEST(Win32Game, ExactCommandLineWorkingFolderAndFullExitCode)
{
    struct Case {
        const char* exit_code_text;
        int exit_code;
    } cases[] = {
        {"0", 0},
        {"3", 3},
        {"300", 300},                 // above 255: only Windows sees it whole
        {"0xC0000005", -1073741819},  // a crash code, read as a signed number
    };
    TempDir dir;
    std::string work = dir.path + "\\work dir\\";
    fs::create_directories(work);
    std::string config = dir.path + "\\my config\\quel.ini";
    for (const Case& c : cases) {
        std::string game = install_game(dir.path + "\\game dir", c.exit_code_text);
        std::remove((dir.path + "\\game dir\\record.txt").c_str());
        GameProcess process{};
        unsigned long error = 12345;
        ASSERT_TRUE(platform_start_game(game.c_str(), config.c_str(), work.c_str(), process, error)) << error;
        EXPECT_TRUE(process.running);
        GameEnd end{12345, 12345, 12345};
        ASSERT_TRUE(wait_for_game(process, end)) << c.exit_code_text;
        EXPECT_EQ(end.exit_code, c.exit_code) << c.exit_code_text;
        EXPECT_EQ(end.signal, 0) << c.exit_code_text;
        EXPECT_EQ(end.error, 0u) << c.exit_code_text;
        EXPECT_FALSE(process.running);
        EXPECT_FALSE(platform_poll_game(process, end));  // the handle is released
        EXPECT_EQ(read_file(dir.path + "\\game dir\\record.txt"),
                  "\"" + game + "\" --config \"" + config + "\"\n" + dir.path + "\\work dir\n");
    }
}

TEST(Win32Game, AStubThatStartsTheGameAndEndsIsNotTheGamesEnd)
{
    // The stand-in starts a copy of itself that runs 400 ms longer and exits 5 at once.
    TempDir dir;
    std::string game = install_game(dir.path + "\\game", "stub");
    GameProcess process{};
    unsigned long error = 0;
    ASSERT_TRUE(platform_start_game(game.c_str(), "x.ini", dir.path.c_str(), process, error)) << error;
    GameEnd end{};
    ASSERT_TRUE(wait_for_game(process, end));
    EXPECT_TRUE(fs::exists(dir.path + "\\game\\done.txt")) << "ended while the program it started ran";
    EXPECT_EQ(end.exit_code, 5);
    EXPECT_FALSE(process.running);
}

TEST(Win32Game, AGameThatFaultsIsReportedAsACrash)
{
    // The stand-in writes through a null pointer; Windows (and Wine) end it with the
    // exception's code as its exit code.
    TempDir dir;
    std::string game = install_game(dir.path + "\\game", "access-violation");
    GameProcess process{};
    unsigned long error = 0;
    ASSERT_TRUE(platform_start_game(game.c_str(), "x.ini", dir.path.c_str(), process, error)) << error;
    GameEnd end{};
    ASSERT_TRUE(wait_for_game(process, end));
    EXPECT_EQ(static_cast<uint32_t>(end.exit_code), 0xC0000005u);
    EXPECT_FALSE(report_game_end(end));
    EXPECT_STREQ(state.status_message, "The game crashed (access violation, 0xC0000005).");
}

TEST(Win32Game, StartFailuresSayWhy)
{
    TempDir dir;
    std::string text = dir.path + "\\quel.exe";
    write_file(text, "this is no program");
    GameProcess process{};
    unsigned long error = 0;
    ASSERT_FALSE(platform_start_game(text.c_str(), "x.ini", dir.path.c_str(), process, error));
    EXPECT_EQ(error, static_cast<unsigned long>(ERROR_BAD_EXE_FORMAT));
    report_start_failure(text.c_str(), error);
    EXPECT_EQ(std::string(state.status_message),
              "Could not start " + text + ": it is not a program this system can run (error 193).");
    EXPECT_EQ(platform_start_failure(740), START_NEEDS_ELEVATION);
}

TEST(Win32Game, FailureToStartGivesTheWindowsError)
{
    TempDir dir;
    std::string game = install_game(dir.path + "\\game", "0");
    struct Case {
        std::string game, work_dir;
        unsigned long error;
    } cases[] = {
        {dir.path + "\\missing.exe", dir.path, ERROR_FILE_NOT_FOUND},
        {dir.path + "\\no folder\\quel.exe", dir.path, ERROR_PATH_NOT_FOUND},
        {game, dir.path + "\\no such folder\\", ERROR_DIRECTORY},
    };
    for (const Case& c : cases) {
        GameProcess process{};
        unsigned long error = 0;
        EXPECT_FALSE(platform_start_game(c.game.c_str(), "x.ini", c.work_dir.c_str(), process, error)) << c.game;
        EXPECT_EQ(error, c.error) << c.game << " in " << c.work_dir;
        EXPECT_FALSE(process.running);
    }
}

TEST(Win32Files, ASaveKeepsTheOldFileWhileItIsHeldOpen)
{
    TempDir dir;
    std::string target = dir.path + "\\quel.ini", temp = target + ".tmp";
    write_file(target, "old\r\n");

    // Held open the way an editor or a virus scanner holds it: shared for reading and
    // writing, not for deleting.
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SaveProblem why;
    EXPECT_FALSE(platform_save_file(target.c_str(), "new\r\n", 5, &why));
    EXPECT_EQ(why.error, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
    EXPECT_EQ(read_file(target), "old\r\n");
    EXPECT_FALSE(file_exists(temp));

    ASSERT_TRUE(platform_save_file(target.c_str(), "new\r\n", 5));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_FALSE(file_exists(temp));
}

TEST(Win32Files, TheTemporaryFileIsAlwaysMadeNew)
{
    TempDir dir;
    std::string target = dir.path + "\\quel.ini", temp = target + ".tmp";
    write_file(target, "old\r\n");

    // Left by an interrupted save: neither in the way nor reused.
    write_file(temp, "[audio]\r\nvolume = 1 and much more than the new text");
    ASSERT_TRUE(platform_save_file(target.c_str(), "new\r\n", 5));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_FALSE(file_exists(temp));

    // A folder at that name is not ours to remove: the save fails and leaves both.
    fs::create_directories(temp + "\\keep");
    EXPECT_FALSE(platform_save_file(target.c_str(), "newer\r\n", 7));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_TRUE(fs::is_directory(temp + "\\keep"));
}

TEST(Win32Files, AReadOnlyFileIsLeftAndAHiddenOneStaysHidden)
{
    TempDir dir;
    std::string target = dir.path + "\\quel.ini";
    write_file(target, "old\r\n");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    SaveProblem why;
    EXPECT_FALSE(platform_save_file(target.c_str(), "new\r\n", 5, &why));
    EXPECT_EQ(why.kind, SAVE_READ_ONLY);
    EXPECT_EQ(read_file(target), "old\r\n");
    EXPECT_FALSE(file_exists(target + ".tmp"));

    // ReplaceFile keeps the old file's attributes (and, on Windows itself, its security).
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(platform_save_file(target.c_str(), "new\r\n", 5));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST(Win32Files, ASymbolicLinkLeadsTheSaveToItsTarget)
{
    TempDir dir;
    std::string real = dir.path + "\\real.ini", link = dir.path + "\\quel.ini";
    write_file(real, "old\r\n");
    if (!CreateSymbolicLinkA(link.c_str(), real.c_str(), 0)) GTEST_SKIP() << "no symbolic links here";
    // Wine makes the link a Unix one, and its GetFinalPathNameByHandle gives the link's own
    // name back: there the save cannot see where the link leads.
    HANDLE opened = CreateFileA(link.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char final[1024] = "";
    GetFinalPathNameByHandleA(opened, final, sizeof final, 0);
    CloseHandle(opened);
    if (std::string(final).find("real.ini") == std::string::npos)
        GTEST_SKIP() << "GetFinalPathNameByHandle does not follow links here (Wine): " << final;
    ASSERT_TRUE(platform_save_file(link.c_str(), "new\r\n", 5));
    EXPECT_EQ(read_file(real), "new\r\n");
    EXPECT_TRUE(GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_FALSE(file_exists(real + ".tmp"));
}

TEST(Win32Files, OneSaveAtATime)
{
    TempDir dir;
    std::string target = dir.path + "\\quel.ini";
    // A mutex belongs to the thread that took it: another thread stands for another launcher.
    HANDLE taken = CreateEventA(nullptr, TRUE, FALSE, nullptr), release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        SaveLock lock;
        if (platform_lock_saves(target.c_str(), lock, 0) == SAVE_LOCK_TAKEN) SetEvent(taken);
        WaitForSingleObject(release, 10000);
        platform_unlock_saves(lock);
    });
    ASSERT_EQ(WaitForSingleObject(taken, 10000), WAIT_OBJECT_0);
    SaveLock lock;
    // The same file by another spelling of its path is the same lock.
    std::string other_case = target;
    for (char& c : other_case) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(platform_lock_saves(other_case.c_str(), lock, 50), SAVE_LOCK_BUSY);
    SetEvent(release);
    holder.join();
    EXPECT_EQ(platform_lock_saves(target.c_str(), lock, 1000), SAVE_LOCK_TAKEN);
    platform_unlock_saves(lock);
    CloseHandle(taken);
    CloseHandle(release);
}

TEST(Win32Game, AnExitCodeThatCannotBeReadIsNoCleanExit)
{
    // Signalled like an ended process, but no process: GetExitCodeProcess fails on it.
    HANDLE ended = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    ASSERT_NE(ended, nullptr);
    GameProcess process{};
    process.handle = reinterpret_cast<intptr_t>(ended);
    process.running = true;
    GameEnd end{12345, 0, 0};
    ASSERT_TRUE(platform_poll_game(process, end));
    EXPECT_NE(end.error, 0u);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_FALSE(process.running);
}

namespace {

// Stand-ins for ReplaceFile that fail as it can: halfway (1176, 1177), or held up for a moment.
int busy_left = 0;
int fails_removing_the_old(const char* target, const char*, const char*)
{
    DeleteFileA(target);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return 0;
}
int fails_after_moving_the_old(const char* target, const char*, const char* backup)
{
    MoveFileA(target, backup);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return 0;
}
int fails_after_moving_the_old_where_a_folder_then_stands(const char* target, const char*, const char* backup)
{
    MoveFileA(target, backup);
    CreateDirectoryA(target, nullptr);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return 0;
}
int busy_for_a_moment(const char* target, const char* replacement, const char*)
{
    if (busy_left-- > 0) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return 0;
    }
    return MoveFileExA(replacement, target, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

TEST(Win32Files, AReplaceThatFailsHalfwayNeverLosesTheNewText)
{
    struct Case {
        const char* name;
        ReplaceCall replace;
        int busy;
        bool replaced, keep_new, old_elsewhere;
    } cases[] = {
        {"1176: the old file gone, the new one moved in", fails_removing_the_old, 0, true, false, false},
        {"1177: the old file moved away, the new one moved in", fails_after_moving_the_old, 0, true, false, false},
        {"1177 with its place taken: both kept, and where", fails_after_moving_the_old_where_a_folder_then_stands, 0,
         false, true, true},
        {"held for a moment", busy_for_a_moment, 3, true, false, false},
        {"held for good", busy_for_a_moment, 1000, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string target = dir.path + "\\quel.ini", temp = target + ".tmp";
        write_file(target, "old\r\n");
        write_file(temp, "new\r\n");
        busy_left = c.busy;
        ReplaceOutcome outcome = replace_file_mended(target, temp, c.replace);
        EXPECT_EQ(outcome.replaced, c.replaced);
        EXPECT_EQ(outcome.keep_new_file, c.keep_new);
        if (c.replaced) {
            EXPECT_EQ(read_file(target), "new\r\n");
            EXPECT_FALSE(file_exists(temp));
        } else {
            EXPECT_EQ(read_file(temp), "new\r\n");
        }
        if (c.old_elsewhere) {
            ASSERT_FALSE(outcome.old_file_at.empty());
            EXPECT_EQ(read_file(outcome.old_file_at), "old\r\n");
        } else if (!c.replaced) {
            EXPECT_EQ(read_file(target), "old\r\n");
        }
        // Nothing else is left beside the file but what the outcome names.
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(dir.path)) files += entry.is_regular_file();
        EXPECT_EQ(files, c.replaced ? 1u : 2u);
    }
}

TEST(Win32Files, SaveOverAFileHeldOpenFailsAndLeavesItAsItWas)
{
    TempDir dir;
    std::string ini = dir.path + "\\quel.ini";
    const std::string old_text = "[audio]\r\nvolume = 80\r\n";
    write_file(ini, old_text);
    load_config(ini.c_str(), "");
    settings.volume = 40;

    HANDLE held = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(save_settings());
    CloseHandle(held);
    EXPECT_STREQ(state.status_message, "Could not write quel.ini (another program has the file open).");
    EXPECT_EQ(read_file(ini), old_text);
    EXPECT_FALSE(file_exists(ini + ".tmp"));

    EXPECT_TRUE(save_settings());
    EXPECT_NE(read_file(ini).find("volume = 40\r\n"), std::string::npos);
}

TEST(Win32ErrorWords, SayWhyInWordsAndFallBackToTheSystemsText)
{
    const struct {
        DWORD code;
        const char* words;
    } cases[] = {
        {ERROR_DISK_FULL, "the disk is full"},
        {ERROR_ACCESS_DENIED, "permission denied"},
        {ERROR_SHARING_VIOLATION, "another program has the file open"},
        {ERROR_BAD_EXE_FORMAT, "it is not a program this system can run"},
        {740, "it asks to run as administrator"},
    };
    for (const auto& c : cases) EXPECT_STREQ(platform_error_words(c.code), c.words);

    // Other numbers get the system's one-line text, or the number itself.
    std::string text = platform_error_words(ERROR_INVALID_HANDLE);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(text.back(), '.');
}

TEST(Win32Paths, LauncherFolderFontFolderAndFullPaths)
{
    // The folder of this very program, found independently through the runtime's own path.
    char own[1024];
    ASSERT_NE(_fullpath(own, _pgmptr, sizeof own), nullptr);
    std::string dir = platform_executable_dir();
    EXPECT_EQ(dir, folder_of(own));
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '\\');

    const char* windir = std::getenv("windir");
    ASSERT_NE(windir, nullptr);
    std::string font = platform_font_path("arial.ttf");
    EXPECT_EQ(font, std::string(windir) + "\\Fonts\\arial.ttf");
    EXPECT_TRUE(file_exists(font));  // the test prefix carries it

    char cwd[1024];
    ASSERT_NE(GetCurrentDirectoryA(sizeof cwd, cwd), 0u);
    std::string here = cwd;
    if (here.back() != '\\') here += '\\';
    struct Case {
        std::string in, out;
    } cases[] = {
        {"C:\\games\\quel\\quel.ini", "C:\\games\\quel\\quel.ini"},
        {"C:/games/./quel/../quel.ini", "C:\\games\\quel.ini"},
        {"quel.ini", here + "quel.ini"},
        {"cfg\\..\\quel.ini", here + "quel.ini"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform_full_path(c.in), c.out) << c.in;
}

TEST(Win32Text, Utf8ToAnsiUsesCodePage1252AndCopiesWhatHasNoAnsiForm)
{
    ASSERT_EQ(GetACP(), 1252u);
    struct Case {
        const char* utf8;
        size_t size;
        const char* ansi;
    } cases[] = {
        {"C:\\Spiele\\Pok\xC3\xA9mon.sfc", 64, "C:\\Spiele\\Pok\xE9mon.sfc"},  // é
        {"\xE2\x82\xAC 5", 64, "\x80 5"},                                      // the euro sign
        {"\xE6\x97\xA5\xE6\x9C\xAC.sfc", 64, "\xE6\x97\xA5\xE6\x9C\xAC.sfc"},  // no ANSI form: copied
        {"Ma\xC5\x91.sfc", 64, "Ma\xC5\x91.sfc"},                              // ő: no look-alike 'o'
        {"abcdefgh", 5, "abcd"},                                               // cut to size - 1
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        std::memset(out, 'x', sizeof out);
        bool whole = utf8_to_ansi(c.utf8, out, c.size);
        EXPECT_STREQ(out, c.ansi) << c.utf8;
        EXPECT_EQ(whole, c.size != 5) << c.utf8;  // only "abcdefgh" is cut
    }

    // Longer than the 1024 UTF-16 units of the conversion: the bytes as they come, cut.
    std::string long_text(1500, 'a');
    char out[2000];
    EXPECT_FALSE(utf8_to_ansi(long_text.c_str(), out, 1100));
    EXPECT_EQ(std::string(out), long_text.substr(0, 1099));
}

TEST(Win32Text, AnAnsiFormOnlyWhenCodePage1252HoldsEveryCharacter)
{
    ASSERT_EQ(GetACP(), 1252u);
    struct Case {
        std::string utf8;
        bool has_form;
    } cases[] = {
        {"C:\\roms\\Quellmire.sfc", true},
        {"C:\\Spiele\\Pok\xC3\xA9mon.sfc", true},  // é
        {"\xE2\x82\xAC 5", true},                  // the euro sign
        {"", true},
        {std::string(1500, 'a'), true},                  // longer than a converted field
        {"C:\\\xE6\x97\xA5\xE6\x9C\xAC\\q.sfc", false},  // Japanese
        {"Ma\xC5\x91.sfc", false},                       // ő, only a look-alike 'o'
        {"bad \xFF byte", false},                        // no UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_has_ansi_form(c.utf8.c_str()), c.has_form) << c.utf8;
}

// A character of a text in a code page: its code point and how many bytes it takes.
struct Decoded {
    uint32_t code;
    int length;
    bool operator==(const Decoded&) const = default;
};

std::vector<Decoded> decode_all(unsigned code_page, const char* text)
{
    std::vector<Decoded> chars;
    for (const char* p = text; *p;) {
        Decoded d{0, 0};
        d.code = decode_code_page_char(code_page, p, d.length);
        chars.push_back(d);
        p += d.length;
    }
    return chars;
}

TEST(Win32Text, CodePageBytesReadAsTheirCharacters)
{
    struct Case {
        const char* name;
        unsigned code_page;
        const char* bytes;
        std::vector<Decoded> chars;
    };
    const Case cases[] = {
        {"1250: Polish",
         1250,
         "\xA3uk \x96 cz\xEA\x9C\xE6",
         {{0x141, 1},
          {'u', 1},
          {'k', 1},
          {' ', 1},
          {0x2013, 1},
          {' ', 1},
          {'c', 1},
          {'z', 1},
          {0x119, 1},
          {0x15B, 1},
          {0x107, 1}}},
        {"1250: Czech", 1250, "\x8A\x9E\xE8\xF8", {{0x160, 1}, {0x17E, 1}, {0x10D, 1}, {0x159, 1}}},
        {"1251: Russian",
         1251,
         "\xC8\xE3\xF0\xFB/\xA8",
         {{0x418, 1}, {0x433, 1}, {0x440, 1}, {0x44B, 1}, {'/', 1}, {0x401, 1}}},
        {"1252: 0x80 to 0x8F",
         1252,
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E",
         {{0x20AC, 1},
          {0x201A, 1},
          {0x192, 1},
          {0x201E, 1},
          {0x2026, 1},
          {0x2020, 1},
          {0x2021, 1},
          {0x2C6, 1},
          {0x2030, 1},
          {0x160, 1},
          {0x2039, 1},
          {0x152, 1},
          {0x17D, 1}}},
        {"1252: 0x90 to 0x9F",
         1252,
         "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F",
         {{0x2018, 1},
          {0x2019, 1},
          {0x201C, 1},
          {0x201D, 1},
          {0x2022, 1},
          {0x2013, 1},
          {0x2014, 1},
          {0x2DC, 1},
          {0x2122, 1},
          {0x161, 1},
          {0x203A, 1},
          {0x153, 1},
          {0x17E, 1},
          {0x178, 1}}},
        {"1252: Latin-1 above 0x9F", 1252, "\xE9\xD7\xFF", {{0xE9, 1}, {0xD7, 1}, {0xFF, 1}}},
        {"932: katakana in two bytes each",
         932,
         "\x83\x51\x81\x5B\x83\x80.sfc",
         {{0x30B2, 2}, {0x30FC, 2}, {0x30E0, 2}, {'.', 1}, {'s', 1}, {'f', 1}, {'c', 1}}},
        {"932: a trail byte that is a backslash", 932, "\x83\x5C\\a", {{0x30BD, 2}, {'\\', 1}, {'a', 1}}},
        {"932: half-width katakana in one byte", 932, "\xB1\x82\xA0", {{0xFF71, 1}, {0x3042, 2}}},
        {"932: a lead byte at the end", 932, "a\x83", {{'a', 1}, {0xFFFD, 1}}},
        {"936: Chinese", 936, "\xD6\xD0\xCE\xC4 1", {{0x4E2D, 2}, {0x6587, 2}, {' ', 1}, {'1', 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_all(c.code_page, c.bytes), c.chars);
    }
    // The launcher's texts go through the system's own code page (1252 in these tests).
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(decode_all(GetACP(), "\x80\x96"), (std::vector<Decoded>{{0x20AC, 1}, {0x2013, 1}}));
    int length = 0;
    EXPECT_EQ(platform_decode_ansi_char("\x80", length), 0x20ACu);
    EXPECT_EQ(length, 1);
}

TEST(Win32Text, PathsStartWithAFolderWhateverTheCase)
{
    struct Case {
        const char* path;
        const char* folder;
        bool starts;
    } cases[] = {
        {"C:\\Games\\Quel\\game.sfc", "c:\\GAMES\\quel\\", true},
        {"C:\\Games\\Quel2\\game.sfc", "C:\\Games\\Quel\\", false},
        {"D:\\x", "C:\\", false},
        {"C:\\Games", "C:\\Games\\", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform_path_starts_with(c.path, c.folder), c.starts) << c.path;
}

TEST(Win32FileDialog, TheDialogsLibraryIsNotLoadedAtStart)
{
    // Linked to the program, it and the printing DLLs it brings in slowed every start.
    EXPECT_EQ(GetModuleHandleW(L"comdlg32.dll"), nullptr);
}

// Wine shows a dialog only on a display: this runs as a test of its own on an Xvfb server,
// where QUEL_TEST_DISPLAY says so; elsewhere it is skipped.
TEST(Win32FileDialog, TheOpenDialogGivesBackTheChosenFile)
{
    if (!std::getenv("QUEL_TEST_DISPLAY")) GTEST_SKIP() << "needs a display for the dialog";
    TempDir dir;
    const std::string chosen = dir.path + "\\game.sfc";
    write_file(chosen, "");
    // Types the name into the dialog once it shows and presses OK, as a user would.
    std::atomic<bool> ended{false}, shown{false};
    std::thread user([&] {
        for (int i = 0; i < 3000 && !ended; ++i) {
            if (HWND box = FindWindowA(nullptr, "The cartridge")) {
                shown = true;
                for (int field : {0x47C, 0x480}) SetDlgItemTextA(box, field, chosen.c_str());  // cmb13, edt1
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return;
            }
            Sleep(10);
        }
    });
    FileDialog dialog;
    ASSERT_TRUE(platform_start_file_dialog(DIALOG_OPEN_CARTRIDGE, (dir.path + "\\").c_str(), nullptr, dialog));
    ended = true;
    user.join();
    EXPECT_NE(GetModuleHandleW(L"comdlg32.dll"), nullptr);
    // A Wine desktop made by a program started without the display (another test running at
    // the same time) keeps every window of the prefix off it.
    if (!shown) GTEST_SKIP() << "Wine put the dialog on no display (the prefix's desktop has none)";
    FileDialogResult result = DIALOG_CANCELLED;
    char out[PATH_SIZE] = "";
    ASSERT_TRUE(platform_poll_file_dialog(dialog, result, out, sizeof out));
    EXPECT_EQ(result, DIALOG_CHOSEN);
    EXPECT_EQ(std::string(out), chosen);
}

#endif
