// Start-up: the command line against the real binary, the window size for a display, and the
// screenshot written by a headless run.
#include "shell/window_size.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

const std::string USAGE =
    std::string("usage: ") + QUEL_LAUNCHER_PATH + " [--config <file>] [--press <keys>] [--screenshot <file.png>]\n";

uint32_t big_endian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

TEST(CommandLine, BadArgumentsGiveUsageAndExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--config"},
        {"--press"},
        {"--screenshot"},
        {"quel.ini"},
        {"--CONFIG", "quel.ini"},
        {"--config=quel.ini"},
        {"-c", "quel.ini"},
        {"--screenshot", "shot.png", "--press"},
        {"--config", "a.ini", "b.ini"},
        {"--config", ""},
        {""},
    };
    TempDir dir;
    for (const auto& args : cases) {
        RunResult r = run_launcher(args, dir.path);
        std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_EQ(r.exit_code, 2) << shown;
        EXPECT_EQ(r.err, USAGE) << shown;
        EXPECT_EQ(r.out, "") << shown;
    }
    EXPECT_FALSE(file_exists(dir.file("shot.png")));
}

TEST(CommandLine, LaterConfigWins)
{
    TempDir dir;
    write_file(dir.file("first.ini"), "this is no setting\n");
    write_file(dir.file("second.ini"), "this is no setting\n");
    RunResult r = run_launcher({"--config", "first.ini", "--config", "second.ini", "--screenshot", "s.png"}, dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("second.ini"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("first.ini"), std::string::npos) << r.out;
}

TEST(CommandLine, ValueThatLooksLikeAnOptionIsAValue)
{
    TempDir dir;
    // "--press" is the configuration file's name here, so the screenshot is still asked for.
    RunResult named = run_launcher({"--config", "--press", "--screenshot", "s.png"}, dir.path);
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_TRUE(file_exists(dir.file("s.png")));

    // "--screenshot" is the press list: no key of that name, no screenshot, and an end at once.
    RunResult pressed = run_launcher({"--press", "--screenshot"}, dir.path);
    EXPECT_EQ(pressed.exit_code, 0);
    EXPECT_EQ(pressed.err, "error: no key '--screenshot'\n");
}

TEST(Startup, ABadLineOfTheFileIsReportedInTheFirstFrame)
{
    // The bad line keeps its default, so only the status line can tell the two frames apart.
    TempDir dir;
    write_file(dir.file("bad.ini"), "[audio]\nvolume = loud\n");
    write_file(dir.file("good.ini"), "[audio]\n");
    RunResult bad = run_launcher({"--config", "bad.ini", "--screenshot", "bad.png"}, dir.path);
    RunResult good = run_launcher({"--config", "good.ini", "--screenshot", "good.png"}, dir.path);
    ASSERT_EQ(bad.exit_code, 0) << bad.err;
    ASSERT_EQ(good.exit_code, 0) << good.err;
    EXPECT_NE(read_file(dir.file("bad.png")), read_file(dir.file("good.png")));
}

TEST(WindowSize, ScaleFromDisplayDpi)
{
    struct Case {
        float ddpi, scale;
    } cases[] = {{96, 1.0f}, {144, 1.5f}, {72, 1.0f},  {0, 1.0f},
                 {-1, 1.0f}, {480, 4.0f}, {384, 4.0f}, {200, 200 / 96.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(scale_for_dpi(c.ddpi), c.scale) << c.ddpi;
}

TEST(WindowSize, ScaleFromTheDesktopWhenTheDisplayHasNoDpi)
{
    struct Case {
        const char* name;
        float display_dpi, desktop_dpi, scale;
    } cases[] = {
        {"the display's DPI comes first", 144, 192, 1.5f}, {"no display DPI: the desktop's setting", 0, 192, 2.0f},
        {"a failed query reads as none", -1, 144, 1.5f},   {"the desktop's setting is clamped too", 0, 480, 4.0f},
        {"a low desktop setting stays at 1", 0, 72, 1.0f}, {"neither: 96", 0, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scale_for_dpi(effective_dpi(c.display_dpi, c.desktop_dpi)), c.scale) << c.name;
}

TEST(WindowSize, TheScaleIsTheLargestAtWhichTheSmallestWindowFits)
{
    // Rows of the list that show in the window opened at that scale: (height - 326s) / 44s.
    struct Case {
        const char* name;
        float ddpi;
        int usable_w, usable_h;
        float scale;
    } cases[] = {
        {"a handheld: 192 DPI on 1280 x 800", 192, 1280, 800, 800 / 480.0f},
        {"the same under a panel", 192, 1280, 752, 752 / 480.0f},
        {"1920 x 1080 at 192 DPI: the DPI's own", 192, 1920, 1040, 2.0f},
        {"a narrow display limits by width", 192, 1000, 1000, 1000 / 640.0f},
        {"144 DPI on a desktop", 144, 1920, 1040, 1.5f},
        {"480 DPI on a large display: at most 4", 480, 3840, 2160, 4.0f},
        {"never below 1, however small", 192, 600, 400, 1.0f},
        {"96 DPI", 96, 1024, 768, 1.0f},
        {"no DPI at all", 0, 1920, 1080, 1.0f},
        {"no usable area known: the DPI's", 192, 0, 0, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float scale = fitting_scale(c.ddpi, c.usable_w, c.usable_h);
        EXPECT_FLOAT_EQ(scale, c.scale);
        if (c.usable_w <= 0) continue;
        const WindowSize size = window_size_for(scale, c.usable_w, c.usable_h);
        EXPECT_LE(size.min_width, c.usable_w);
        EXPECT_LE(size.min_height, c.usable_h);
        EXPECT_GE(size.height, size.min_height);
        // The smallest window at this scale holds at least three and a half rows, where the
        // display has room for the smallest window at scale 1.
        if (c.usable_h >= 480) {
            EXPECT_GE((float(size.min_height) - 326 * scale) / (44 * scale), 3.49f);
        }
    }
}

TEST(WindowSize, ADpiGivingAnUnlikelyScreenHeightIsUnknown)
{
    // Pixels over DPI is the height in inches: under 10 cm or over 150 cm it is no real screen.
    struct Case {
        const char* name;
        float dpi;
        int screen_height;
        float kept;
    } cases[] = {
        {"a 7-inch 1280 x 800 panel's 216 DPI: 9.4 cm", 216, 800, 0},
        {"192 DPI on 800 pixels: 10.6 cm", 192, 800, 192},
        {"96 DPI on 1080 pixels: 28.6 cm", 96, 1080, 96},
        {"a television reporting 12 DPI: 228 cm", 12, 1080, 0},
        {"18.3 DPI on 1080 pixels: just under 150 cm", 18.3f, 1080, 18.3f},
        {"unknown stays unknown", 0, 800, 0},
        {"no screen height checks nothing", 300, 0, 300},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(plausible_dpi(c.dpi, c.screen_height), c.kept) << c.name;
}

TEST(WindowSize, AChosenScaleIsLoweredToTheLargestThatFits)
{
    struct Case {
        const char* name;
        float chosen;
        int usable_w, usable_h;
        float scale;
    } cases[] = {
        {"3 on 1280 x 770", 3, 1280, 770, 770 / 480.0f},
        {"2 on 1280 x 800", 2, 1280, 800, 800 / 480.0f},
        {"2.5 on 1920 x 1040", 2.5f, 1920, 1040, 1040 / 480.0f},
        {"a scale that fits is kept, rows or not", 1.5f, 1280, 800, 1.5f},
        {"4 on 3840 x 2160 fits", 4, 3840, 2160, 4},
        {"never below 1", 2, 600, 400, 1},
        {"no usable area known: as chosen", 3, 0, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(chosen_scale_that_fits(c.chosen, c.usable_w, c.usable_h), c.scale) << c.name;
}

TEST(WindowSize, AGameModeCompositorGetsTheWholeUsableArea)
{
    const WindowSize size = window_size_for(1.0f, 1280, 800, true);
    EXPECT_EQ(size.width, 1280);
    EXPECT_EQ(size.height, 800);
    EXPECT_EQ(size.min_width, 640);
    EXPECT_EQ(size.min_height, 480);
}

TEST(CommandLine, ScaleTakesANumberFromOneToFour)
{
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1", true, 1.0f},   {"1.5", true, 1.5f}, {"4", true, 4.0f},   {"2.25", true, 2.25f},
                 {"4.0", true, 4.0f}, {"0.5", false, 0},   {"4.5", false, 0},   {"", false, 0},
                 {"1,5", false, 0},   {"-2", false, 0},    {"+2", false, 0},    {"nan", false, 0},
                 {"0x2", false, 0},   {"2 ", false, 0},    {"1.5.1", false, 0}, {".", false, 0}};
    for (const auto& c : cases) {
        float value = 9.0f;
        EXPECT_EQ(parse_scale(c.text, value), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : 9.0f) << c.text;
    }
}

TEST(Screenshot, ScaleSetsTheWindowSizeEndToEnd)
{
    // The headless display is 1024 x 768: at scale 1 the window is 921 x 691; a larger scale
    // raises its minimum, and so the window, as far as the display allows.
    const struct {
        const char* scale;
        unsigned width, height;
    } cases[] = {{"1", 921, 691}, {"1.5", 960, 720}, {"2", 1024, 768}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const std::string shot = dir.file("shot.png");
        RunResult r = run_launcher({"--scale", c.scale, "--screenshot", shot}, dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string png = read_file(shot);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(big_endian(png, 16), c.width);
        EXPECT_EQ(big_endian(png, 20), c.height);
    }
    RunResult bad = run_launcher({"--scale", "5", "--screenshot", dir.file("bad.png")}, dir.path);
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_EQ(bad.err, "error: --scale takes a number from 1 to 4, such as 1.5, not '5'\n");
    EXPECT_FALSE(file_exists(dir.file("bad.png")));
}

TEST(Screenshot, AGameModeCompositorOpensTheWindowAtTheWholeUsableSize)
{
    // The headless display's usable area is 1024 x 768; elsewhere the window takes 921 x 691.
    const struct {
        const char *name, *value;
        unsigned width, height;
    } cases[] = {{"XDG_CURRENT_DESKTOP", "gamescope", 1024, 768},
                 {"GAMESCOPE_WAYLAND_DISPLAY", "gamescope-0", 1024, 768},
                 {"XDG_CURRENT_DESKTOP", "GNOME", 921, 691}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const std::string saved_desktop = std::getenv("XDG_CURRENT_DESKTOP") ? std::getenv("XDG_CURRENT_DESKTOP") : "";
        unsetenv("XDG_CURRENT_DESKTOP");
        unsetenv("GAMESCOPE_WAYLAND_DISPLAY");
        setenv(c.name, c.value, 1);
        const std::string shot = dir.file("shot.png");
        RunResult r = run_launcher({"--screenshot", shot}, dir.path);
        unsetenv(c.name);
        if (!saved_desktop.empty()) setenv("XDG_CURRENT_DESKTOP", saved_desktop.c_str(), 1);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string png = read_file(shot);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(big_endian(png, 16), c.width);
        EXPECT_EQ(big_endian(png, 20), c.height);
    }
}

TEST(WindowSize, FromScaleAndUsableArea)
{
    struct Case {
        float scale;
        int usable_w, usable_h;
        WindowSize size;
    } cases[] = {
        {1.5f, 1920, 1040, {1470, 936, 960, 720}},
        {1.0f, 1280, 720, {980, 648, 640, 480}},
        {1.0f, 1024, 768, {921, 691, 640, 480}},  // the headless dummy display
        {4.0f, 3840, 2160, {3456, 1944, 2560, 1920}},
        // The minimum never exceeds the usable area, and the window is never below the minimum.
        {2.0f, 1000, 700, {1000, 700, 1000, 700}},
        {1.6f, 1280, 800, {1152, 768, 1024, 768}},
        {1.0f, 1089, 869, {980, 780, 640, 480}},      // tenths drop their remainder
        {1.33f, 3000, 3000, {1303, 1037, 851, 638}},  // products with the scale cut toward zero
    };
    for (const Case& c : cases) {
        WindowSize s = window_size_for(c.scale, c.usable_w, c.usable_h);
        std::string name =
            std::to_string(c.usable_w) + "x" + std::to_string(c.usable_h) + " at " + std::to_string(c.scale);
        EXPECT_EQ(s.width, c.size.width) << name;
        EXPECT_EQ(s.height, c.size.height) << name;
        EXPECT_EQ(s.min_width, c.size.min_width) << name;
        EXPECT_EQ(s.min_height, c.size.min_height) << name;
    }
}

TEST(Screenshot, WritesRgbaPngOfTheWindowSize)
{
    TempDir dir;
    RunResult r = run_launcher({"--screenshot", dir.file("shot.png")}, dir.path);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string png = read_file(dir.file("shot.png"));
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(big_endian(png, 16), 921u);
    EXPECT_EQ(big_endian(png, 20), 691u);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 6);  // colour type: RGBA
}

TEST(Screenshot, UnwritablePathFailsWithExitOne)
{
    TempDir dir;
    std::string path = dir.file("no-such-folder/shot.png");
    RunResult r = run_launcher({"--screenshot", path}, dir.path);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "error: cannot write '" + path + "'\n");
    EXPECT_FALSE(file_exists(path));
}

#ifndef _WIN32
namespace {

// Whether text holds this whole line. Only the launcher's own line is checked: a message box
// helper (zenity, where installed) may print lines of its own on the same stream.
bool has_line(const std::string& text, const std::string& line)
{
    size_t at = text.find(line + "\n");
    return at != std::string::npos && (at == 0 || text[at - 1] == '\n');
}

// Every file under a folder with its content, to see that nothing was made or changed.
std::map<std::string, std::string> files_under(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().string().substr(folder.size());
        files[name] = entry.is_regular_file() ? read_file(entry.path().string()).substr(0, 200) : "(folder)";
    }
    return files;
}

// Folders nested under base until the path is at least length bytes long (each name at most
// 200 bytes, as every file system allows); made on disk. The result has no trailing '/'.
std::string deep_folder(const std::string& base, size_t length)
{
    std::string path = base;
    while (path.size() < length) {
        size_t name = std::max<size_t>(1, length - path.size() - 1);
        path += "/" + std::string(std::min<size_t>(200, name), 'd');
    }
    fs::create_directories(path);
    return path;
}

}  // namespace

// On Linux the fonts lie in quel-launcher-fonts/ beside the launcher, so a copy without them has none.
TEST(StartupFailure, FontProblemsAreFatalAndReportedOnStandardError)
{
    struct Case {
        const char* name;
        const char* font_file;  // written empty into quel-launcher-fonts/, or none
        std::string err;
    } cases[] = {
        {"no font files", nullptr, "error: The launcher could not find a font to draw with."},
        {"only a bold face", "arialbd.ttf", "error: The launcher could not find a font to draw with."},
        {"an empty regular face", "arial.ttf", "error: The launcher could not make its font."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string launcher = dir.file("quel-launcher");
        fs::copy_file(QUEL_LAUNCHER_PATH, launcher);
        if (c.font_file) {
            fs::create_directory(dir.file("quel-launcher-fonts"));
            write_file(dir.file("quel-launcher-fonts/") + c.font_file, "");
        }
        RunResult r = run_program(launcher, {"--screenshot", dir.file("shot.png")}, dir.path);
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_TRUE(has_line(r.err, c.err)) << c.name << ": " << r.err;
        EXPECT_FALSE(file_exists(dir.file("shot.png"))) << c.name;
    }
}

TEST(StartupFailure, AConfigPathTooLongToHoldIsRefusedNeverCut)
{
    const std::string refused =
        "error: The path of the configuration file is too long (1024 bytes or more), so nothing was read or written.";
    struct Case {
        const char* name;
        size_t full_length;  // of the configuration file's full path
        bool relative;
        bool started;
    } cases[] = {
        {"1023 bytes fit", 1023, false, true},
        {"1024 bytes do not", 1024, false, false},
        {"1100 bytes do not", 1100, false, false},
        {"short as given, too long made full", 1030, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string folder = deep_folder(dir.path, c.full_length - 20);
        std::string path = folder + "/" + std::string(c.full_length - folder.size() - 1 - 4, 'q') + ".ini";
        ASSERT_EQ(path.size(), c.full_length);
        write_file(path, "[audio]\nvolume = loud\n");
        std::string given = c.relative ? path.substr(dir.path.size() + 1) : path;
        ASSERT_LT(given.size(), c.relative ? 1024u : 2000u);
        auto before = files_under(dir.path);
        RunResult r =
            run_launcher({"--config", given, "--press", "ctrl+s", "--screenshot", dir.file("s.png")}, dir.path);
        if (c.started) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
            EXPECT_NE(read_file(path).find("volume = 100"), std::string::npos);
            continue;
        }
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(has_line(r.err, refused)) << r.err;
        EXPECT_EQ(r.out, "");  // the file was not read: its bad line is not reported
        EXPECT_EQ(files_under(dir.path), before);
    }

    // The cut would name another file that exists: it is neither read nor saved over.
    TempDir dir;
    write_file(dir.file("victim.ini"), "[audio]\nvolume = loud\n");
    std::string prefix = "." + std::string(1023 - 1 - 10, '/') + "victim.ini";
    std::string given = prefix + std::string(77, 'x');
    auto before = files_under(dir.path);
    RunResult r = run_launcher({"--config", given, "--press", "ctrl+s", "--screenshot", "s.png"}, dir.path);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(has_line(r.err, refused)) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(files_under(dir.path), before);
}

TEST(StartupFailure, ALauncherFolderTooLongToHoldIsRefused)
{
    // Cut, the folder would be another one, and Play would start whatever quel.exe is there.
    TempDir dir;
    std::string folder = deep_folder(dir.path, 1030);
    std::string launcher = folder + "/quel-launcher";
    fs::copy_file(QUEL_LAUNCHER_PATH, launcher);
    RunResult r = run_program(launcher, {"--screenshot", dir.file("shot.png")}, dir.path);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(has_line(r.err,
                         "error: The path of the launcher's folder is too long (1024 bytes or more), so the "
                         "launcher did not start."))
        << r.err;
    EXPECT_FALSE(file_exists(dir.file("shot.png")));
}
#endif
