// The Windows launcher program itself: how it is linked and which SDL it carries, Play
// starting the game from a copy of the launcher in a folder of its own, and paths on its
// command line.
#ifdef _WIN32

#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

uint32_t read_u32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The stand-in game's record once it can be read. The game moves it into place whole, but
// under Wine the name can appear a moment before another process may open the file, so
// "exists" alone is not "readable".
std::string wait_for_record(const std::string& path)
{
    std::string text;
    for (int i = 0; i < 3000 && (text = read_file(path)).empty(); ++i) Sleep(10);
    return text;
}

}  // namespace

TEST(Win32Launcher, IsAStaticGuiProgramForX64)
{
    std::string exe = read_file(QUEL_LAUNCHER_PATH);
    ASSERT_GT(exe.size(), 0x200u);
    uint32_t pe = read_u32(exe, 0x3C);
    ASSERT_EQ(read_u32(exe, pe), 0x00004550u);           // "PE\0\0"
    EXPECT_EQ(read_u32(exe, pe + 4) & 0xFFFF, 0x8664u);  // x86-64
    // The optional header's subsystem: 2 is a GUI program, which opens no console window.
    EXPECT_EQ(read_u32(exe, pe + 24 + 68) & 0xFFFF, 2u);
    // Players have only Windows' own DLLs: nothing of the compiler's or SDL's may be imported.
    for (const char* dll : {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "SDL2.dll"})
        EXPECT_EQ(exe.find(dll), std::string::npos) << dll;
}

TEST(Win32Launcher, CarriesSdlOfTheLastSdl2Line)
{
    // The exe's SDL is linked in (the same build as this program's), from the 2.32 series
    // with its game-pad fixes; the Linux build uses the system's.
    SDL_version linked{};
    SDL_GetVersion(&linked);
    EXPECT_EQ(linked.major, 2);
    EXPECT_EQ(linked.minor, 32);
}

TEST(Win32Launcher, PlayStartsTheGameBesideTheLauncherWithItsConfiguration)
{
    TempDir dir;
    // The launcher and the game in one folder, the configuration in another, started from a third.
    std::string app = dir.path + "\\Quellmire launcher";
    std::string cfg = dir.path + "\\my config";
    std::string elsewhere = dir.path + "\\elsewhere";
    for (const std::string& folder : {app, cfg, elsewhere}) fs::create_directories(folder);
    std::string launcher = app + "\\quel-launcher.exe";
    fs::copy_file(QUEL_LAUNCHER_PATH, launcher);
    fs::copy_file(QUEL_TEST_GAME_PATH, app + "\\quel.exe");
    std::string ini = cfg + "\\quel.ini";
    write_file(ini, "[game]\r\nrom = game.sfc\r\nlevel = nine\r\n");
    write_file(cfg + "\\game.sfc", "cartridge");

    RunResult r = run_program(launcher, {"--config", ini, "--press", "F5", "--screenshot", "shot.png"}, elsewhere);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // A GUI program's reports still reach output that its starter redirected.
    EXPECT_NE(r.out.find("config: " + ini + ":3: "), std::string::npos) << r.out;
    std::string png = read_file(elsewhere + "\\shot.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");

    // The game writes its record once it runs; it may still be starting when the launcher ends.
    std::string record_path = app + "\\record.txt";
    EXPECT_EQ(wait_for_record(record_path), "\"" + app + "\\quel.exe\" --config \"" + ini + "\"\n" + app + "\n");
    // Play saved first: the bad level was written back as its default.
    EXPECT_EQ(read_file(ini).find("nine"), std::string::npos);
}

TEST(Win32Launcher, PlayAtOnceEndsWithAGameThatEndedWell)
{
    TempDir dir;
    std::string app = dir.path + "\\app";
    fs::create_directories(app);
    std::string launcher = app + "\\quel-launcher.exe";
    fs::copy_file(QUEL_LAUNCHER_PATH, launcher);
    fs::copy_file(QUEL_TEST_GAME_PATH, app + "\\quel.exe");
    std::string ini = app + "\\quel.ini";
    write_file(ini, "[game]\r\nrom = game.sfc\r\n");
    write_file(app + "\\game.sfc", "cartridge");

    bool ended_by_itself = false;
    RunResult r = run_program(launcher, {"--config", ini, "--play"}, dir.path, [&](intptr_t process) {
        HANDLE handle = reinterpret_cast<HANDLE>(process);
        ended_by_itself = WaitForSingleObject(handle, 60000) == WAIT_OBJECT_0;
        if (!ended_by_itself) TerminateProcess(handle, 1);
    });
    EXPECT_TRUE(ended_by_itself);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(app + "\\record.txt"), "\"" + app + "\\quel.exe\" --config \"" + ini + "\"\n" + app + "\n");
}

TEST(Win32Launcher, ArgumentPathsWithAnAccentNameTheFilesTheUserTyped)
{
    TempDir dir;
    // The folder made through the ANSI code page (1252: \xE9 is é); the launcher is handed
    // the same names in UTF-8, as Windows' entry shim gives them.
    std::string ansi_folder = dir.path + "\\Caf\xE9";
    std::string utf8_folder = dir.path + "\\Caf\xC3\xA9";
    ASSERT_TRUE(CreateDirectoryA(ansi_folder.c_str(), nullptr));
    write_file(ansi_folder + "\\quel.ini", "[audio]\r\nvolume = 7\r\n");

    RunResult r = run_launcher({"--config", utf8_folder + "\\quel.ini", "--press", "ctrl+s", "--screenshot",
                                utf8_folder + "\\caf\xC3\xA9.png"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Read (the volume kept) and saved in place (every section written).
    std::string saved = read_file(ansi_folder + "\\quel.ini");
    EXPECT_NE(saved.find("volume = 7\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[cheats]"), std::string::npos) << saved;
    EXPECT_TRUE(file_exists(ansi_folder + "\\caf\xE9.png"));
}

TEST(Win32Launcher, TextsWithoutAnAnsiFormAreRefusedAtStartUp)
{
    TempDir dir;
    // Under code page 1252 Cyrillic has no ANSI form: converted, the path would name another file.
    RunResult r = run_launcher({"--config", dir.path + "\\\xD0\x9F\xD1\x80\xD0\xB8.ini", "--press", "ctrl+s",
                                "--screenshot", dir.path + "\\s.png"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("code page cannot hold"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.path));

    // A launcher in a folder named outside the code page says so at once.
    fs::path folder = fs::path(dir.path) / fs::path(L"\u0418\u0433\u0440\u0430");
    fs::create_directories(folder);
    fs::copy_file(QUEL_LAUNCHER_PATH, folder / "quel-launcher.exe");
    std::u8string program = (folder / "quel-launcher.exe").u8string();
    RunResult moved = run_program(std::string(program.begin(), program.end()), {"--screenshot", "s.png"}, dir.path);
    EXPECT_EQ(moved.exit_code, 1);
    EXPECT_NE(moved.err.find("launcher's folder"), std::string::npos) << moved.err;
}

#endif
