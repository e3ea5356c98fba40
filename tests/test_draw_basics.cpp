// The drawing subsystem's plain parts: hit regions and their clipping, pad input names,
// number texts, the cartridge path check, the capture countdown and the logo bitmap.
#include "config/levels.h"
#include "config/rom_path.h"
#include "config/settings.h"
#include "draw/bindings.h"
#include "draw/logo.h"
#include "draw/number_format.h"
#include "draw/render_context.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/pad_names.h"
#include "screen/rows.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Each test here shares the global scale, pixel ratio, frame size and region list with
// add_hit_region and hit_test, so SetUp puts every one of them back to a known start.
class HitRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui_scale = 1.0f;
        pixel_ratio = 1.0f;
        frame_width = 921;
        frame_height = 691;  // list area 170..535
        // Regions pile up across calls until cleared, so a test that skipped this would see the
        // previous test's regions first.
        clear_hit_regions();
    }
};

// Each case adds one region and checks whether it was kept and what rectangle it got. Rows, chips,
// sliders, browse and add-binding regions are cut to the list area; tabs, footer buttons and
// dropdown items keep their full height. Example: a row at y 150 with height 44 ends at 194, so it
// is cut to 170..194, a height of 24. A chip at 520 ends at 564 and is cut at 535, a height of 15.
// A region ending at exactly 170, or starting at exactly 535, would have zero height and is
// dropped.
TEST_F(HitRegionTest, ListRegionsAreClippedVerticallyOthersAreNot)
{
    struct Case {
        const char* name;
        float x, y, w, h;
        HitType type;
        bool kept;
        // y_out and h_out hold the expected values after clipping; they are not checked when kept
        // is false.
        int32_t y_out, h_out;
    };
    const Case cases[] = {
        {"inside", 10, 200, 50, 44, HIT_ROW, true, 200, 44},
        {"half under the tab strip", 0, 150, 921, 44, HIT_ROW, true, 170, 24},
        {"reaching into the footer", 0, 520, 921, 44, HIT_CHIP, true, 520, 15},
        {"wholly above", 0, 100, 921, 44, HIT_SLIDER, false, 0, 0},
        {"ending exactly at the top", 0, 126, 921, 44, HIT_ROW, false, 0, 0},
        {"wholly below", 0, 600, 921, 44, HIT_BROWSE, false, 0, 0},
        {"starting exactly at the bottom", 0, 535, 921, 44, HIT_ADD_BINDING, false, 0, 0},
        {"a tab above the list", 16, 122, 80, 48, HIT_TAB, true, 122, 48},
        {"a footer button below it", 28, 633, 90, 44, HIT_FOOTER_BUTTON, true, 633, 44},
        {"a list entry below it", 278, 600, 460, 34, HIT_DROPDOWN_ITEM, true, 600, 34},
        {"fractions truncated", 10.9f, 200.7f, 50.9f, 20.9f, HIT_PATH_FIELD, true, 200, 20},
    };
    for (const Case& c : cases) {
        // Cleared per case so that regions[0] is always the region this case just added.
        clear_hit_regions();
        // The values 3 and 1 are markers, checked below to come through unchanged.
        add_hit_region(c.x, c.y, c.w, c.h, c.type, 3, 1);
        ASSERT_EQ(hit_regions.count, c.kept ? 1 : 0) << c.name;
        if (!c.kept) continue;
        const HitRegion& r = hit_regions.regions[0];
        // Horizontal values are only truncated, never clipped. In the fractions case, 10.9 becomes
        // 10 and 50.9 becomes 50, just as 200.7 and 20.9 become 200 and 20.
        EXPECT_EQ(r.x, int32_t(c.x)) << c.name;
        EXPECT_EQ(r.w, int32_t(c.w)) << c.name;
        EXPECT_EQ(r.y, c.y_out) << c.name;
        EXPECT_EQ(r.h, c.h_out) << c.name;
        EXPECT_EQ(r.type, c.type) << c.name;
        EXPECT_EQ(r.val, 3) << c.name;
        EXPECT_EQ(r.val2, 1) << c.name;
    }
}

// At scale 2 both list limits double, to 340 and 1070 (1382 minus 312). The first row covers
// 300..388 and is cut to 340..388, a height of 48. The second covers 1050..1138 and is cut at
// 1070, a height of 20.
TEST_F(HitRegionTest, ClippingFollowsScale)
{
    ui_scale = 2.0f;
    frame_height = 1382;  // list area 340..1070
    add_hit_region(0, 300, 100, 88, HIT_ROW, 0, 0);
    add_hit_region(0, 1050, 100, 88, HIT_ROW, 1, 0);
    ASSERT_EQ(hit_regions.count, 2);
    EXPECT_EQ(hit_regions.regions[0].y, 340);
    EXPECT_EQ(hit_regions.regions[0].h, 48);
    EXPECT_EQ(hit_regions.regions[1].h, 20);
}

// The three regions overlap, and hit_test returns the most recently added one that contains the
// point. The dropdown item spans x 278..737, since 278 + 460 = 738 lies just outside. The pointer
// is multiplied by the pixel ratio first: (150,105) at ratio 2 tests (300,210), and (5,99) tests
// (10,198), which is above every region.
TEST_F(HitRegionTest, HitTestTakesTheNewestAndScalesThePointer)
{
    add_hit_region(0, 200, 921, 44, HIT_ROW, 2, 0);
    add_hit_region(278, 206, 460, 32, HIT_DROPDOWN, 2, 0);
    add_hit_region(278, 230, 460, 34, HIT_DROPDOWN_ITEM, 2, 7);

    struct Case {
        int x, y;
        float ratio;
        // A negative type marks the cases that expect a null result.
        int type;  // -1: nothing
    };
    const Case cases[] = {
        {10, 210, 1, HIT_ROW},
        {300, 210, 1, HIT_DROPDOWN},
        {300, 235, 1, HIT_DROPDOWN_ITEM},  // the newest of three overlapping regions
        {737, 237, 1, HIT_DROPDOWN_ITEM},  // right and bottom edges are inside...
        {738, 210, 1, HIT_ROW},            // ...one further is not
        {278, 206, 1, HIT_DROPDOWN},       // left and top edges are inside
        {10, 199, 1, -1},
        {150, 105, 2, HIT_DROPDOWN},  // window units times the pixel ratio
        {5, 99, 2, -1},
    };
    for (const Case& c : cases) {
        // Set per case because hit_test scales the pointer by this global, and the last value
        // stays behind for later tests.
        pixel_ratio = c.ratio;
        const HitRegion* hit = hit_test(c.x, c.y);
        if (c.type < 0) {
            EXPECT_EQ(hit, nullptr) << c.x << "," << c.y;
        } else {
            ASSERT_NE(hit, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(hit->type, c.type) << c.x << "," << c.y;
        }
    }
}

// Once the table is full, further adds are dropped rather than replacing older entries. So the
// point finds the last region that was stored, whose val2 is MAX_HIT_REGIONS - 1, and not one of
// the 40 added afterwards.
TEST_F(HitRegionTest, RegionsBeyond512AreDropped)
{
    // All the regions share one rectangle; val2 records the order in which each was added, so the
    // hit tells which one was kept.
    for (int i = 0; i < MAX_HIT_REGIONS + 40; i++) add_hit_region(0, 200, 10, 10, HIT_TAB, -1, i);
    EXPECT_EQ(hit_regions.count, MAX_HIT_REGIONS);
    EXPECT_EQ(hit_test(5, 205)->val2, MAX_HIT_REGIONS - 1);
}

// pad_input_name names an input in the style held in state.pad_style, using the columns in this
// order: by position, PlayStation, Xbox. Codes 0..20 and the triggers 100 and 101 have names. The
// gap 21..99, anything past 101 and negative codes all give "?".
TEST(PadInputNames, ThreeStylesTriggersAndUnknownInputs)
{
    struct Case {
        int input;
        const char* by_position;
        const char* playstation;
        const char* xbox;
    };
    const Case cases[] = {
        {0, "South", "Cross", "A"},
        {3, "North", "Triangle", "Y"},
        {4, "Select", "Create", "View"},
        {5, "Guide", "PS", "Xbox"},
        {6, "Start", "Options", "Menu"},
        {7, "L3", "L3", "LS"},
        {10, "R1", "R1", "RB"},
        {14, "D-pad right", "D-pad right", "D-pad right"},
        {15, "Misc", "Mute", "Share"},
        {19, "Paddle 4", "Paddle 4", "P4"},
        {20, "Touchpad", "Touchpad", "Touchpad"},
        {100, "L2", "L2", "LT"},
        {101, "R2", "R2", "RT"},
        {21, "?", "?", "?"},
        {99, "?", "?", "?"},
        {102, "?", "?", "?"},
        {-1, "?", "?", "?"},
        {0x3FFF, "?", "?", "?"},
    };
    for (const Case& c : cases) {
        // The array is indexed by the style value, so PadStyle(0), PadStyle(1) and PadStyle(2)
        // select the three columns.
        const char* expected[] = {c.by_position, c.playstation, c.xbox};
        for (int style = 0; style < 3; style++) {
            state.pad_style = PadStyle(style);
            EXPECT_STREQ(pad_input_name(c.input), expected[style]) << c.input << " style " << style;
        }
    }
    // A style outside the three known ones falls back to names by position. The style is reset
    // afterwards because state is global and is read by the following tests.
    state.pad_style = PadStyle(7);  // anything unknown names by position
    EXPECT_STREQ(pad_input_name(0), "South");
    state.pad_style = PAD_STYLE_BY_POSITION;
}

// chord_code joins two inputs into one code, and the name puts the larger input first. For
// example, chord_code(4, 6) is named with 6 (Start) before 4 (Select).
TEST(PadInputNames, ChordsNameTheLargerFirstAndTwoStayValid)
{
    const struct {
        int style;
        const char* start_select;
        const char* triggers;
    } cases[] = {
        {0, "Start + Select", "R2 + L2"},
        {1, "Options + Create", "R2 + L2"},
        {2, "Menu + View", "RT + LT"},
    };
    for (const auto& c : cases) {
        state.pad_style = PadStyle(c.style);
        // Both names used in one message, as a conflict report does.
        const char* first = pad_input_name(chord_code(4, 6));
        const char* second = pad_input_name(chord_code(PAD_RIGHT_TRIGGER, PAD_LEFT_TRIGGER));
        EXPECT_STREQ(first, c.start_select);
        EXPECT_STREQ(second, c.triggers);
        // Different pointers show that the second call did not write over the text the first call
        // returned, so both names can appear in one message.
        EXPECT_NE(first, second);
    }
    state.pad_style = PAD_STYLE_BY_POSITION;
}

// The level row gives "Off" below 0 or above 55. It gives "Level n" for 1..48, "Credits" for 49,
// and "Bonus room" for 0 and 50..55, each followed by the title. The window size is the factor
// times 512 x 480, so 2 gives 1024 x 960. Volume prints as a percentage without being held to the
// row's maximum: 150 stays 150%.
TEST(NumberFormat, LevelsWindowSizesAndPercentages)
{
    build_rows();
    const Row level = {ROW_NUMBER, SET_LEVEL, "Starting Level", "", nullptr, 0, -1, 55, 1, false};
    const Row window = {ROW_NUMBER, SET_WINDOW_SCALE, "Window Size", "", nullptr, 0, 1, 8, 1, false};
    const Row volume = {ROW_NUMBER, SET_VOLUME, "Volume", "", nullptr, 0, 0, 100, 5, true};
    struct Case {
        const Row* row;
        int value;
        std::string text;
    };
    const Case cases[] = {
        {&level, -1, "Off"},
        {&level, 56, "Off"},
        {&level, -7, "Off"},
        {&level, 1, std::string("Level 1 (") + level_titles[1] + ")"},
        {&level, 48, std::string("Level 48 (") + level_titles[48] + ")"},
        {&level, 49, std::string("Credits (") + level_titles[49] + ")"},
        {&level, 0, std::string("Bonus room 0 (") + level_titles[0] + ")"},
        {&level, 50, std::string("Bonus room 50 (") + level_titles[50] + ")"},
        {&level, 55, std::string("Bonus room 55 (") + level_titles[55] + ")"},
        {&window, 2, "2x (1024 x 960)"},
        {&window, 3, "3x (1536 x 1440)"},
        {&volume, 150, "150%"},
        {&volume, 0, "0%"},
    };
    for (const Case& c : cases) {
        char out[128];
        format_number_value(*c.row, c.value, out, sizeof out);
        EXPECT_EQ(std::string(out), c.text) << c.value;
    }
    // Eight bytes hold "Level 1" and its terminator, so the longer text is cut at the buffer's
    // end.
    char small[8];
    format_number_value(level, 1, small, sizeof small);
    EXPECT_STREQ(small, "Level 1");  // cut to the buffer
}

// Having 56 entries in the set proves both that the table has that many entries and that no two
// titles are the same.
TEST(LevelTitles, FiftySixDistinctPrintableTitles)
{
    std::set<std::string> seen;
    for (const char* title : level_titles) {
        ASSERT_NE(title, nullptr);
        const size_t length = std::strlen(title);
        EXPECT_GT(length, 3u);
        EXPECT_LT(length, 40u) << title;  // fits a value box with its level prefix
        // The cast keeps bytes above 127 from going negative, so only control characters below 32
        // fail.
        for (size_t i = 0; i < length; i++) EXPECT_GE(static_cast<unsigned char>(title[i]), 32) << title;
        seen.insert(title);
    }
    EXPECT_EQ(seen.size(), 56u);
}

// The ROM path is joined to the folder of ini_path unless it is absolute. Absolute means starting
// with '/' or '\\', or a drive letter and a colon. The folder ends at the last slash of either
// kind, so a mixed path like "C:\\Games/sub\\" is kept whole. With no folder the ROM stands alone,
// and an empty ROM gives the folder itself. None of these files exist, so every call returns false
// but still fills out.
TEST(RomPath, JoinedToTheConfigFolderUnlessAbsolute)
{
    struct Case {
        const char* ini;
        const char* rom;
        const char* resolved;
    };
    const Case cases[] = {
        {"/home/a/quel.ini", "game.sfc", "/home/a/game.sfc"},
        {"/home/a/quel.ini", "roms/game.sfc", "/home/a/roms/game.sfc"},
        {"C:\\Games\\quel.ini", "game.sfc", "C:\\Games\\game.sfc"},
        {"C:\\Games/sub\\quel.ini", "game.sfc", "C:\\Games/sub\\game.sfc"},
        {"/home/a/quel.ini", "/roms/game.sfc", "/roms/game.sfc"},
        {"/home/a/quel.ini", "\\roms\\game.sfc", "\\roms\\game.sfc"},
        {"/home/a/quel.ini", "D:game.sfc", "D:game.sfc"},
        {"/home/a/quel.ini", "d:\\game.sfc", "d:\\game.sfc"},
        {"quel.ini", "game.sfc", "game.sfc"},
        {"/home/a/quel.ini", "", "/home/a/"},
    };
    for (const Case& c : cases) {
        // ini_path is a fixed buffer; each case string here is short enough for it.
        std::strcpy(settings.ini_path, c.ini);
        settings.rom = c.rom;
        std::string out;
        EXPECT_FALSE(resolve_rom_path(out)) << c.rom;
        EXPECT_EQ(out, c.resolved);
    }
}

// Only a regular file counts, even an empty one. A missing name, the folder itself (through "" or
// ".") and a named pipe all fail.
TEST(RomPath, OpensOnlyAReadableFile)
{
    TempDir dir;
    write_file(dir.file("game.sfc"), "cartridge");
    write_file(dir.file("empty.sfc"), "");
    std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s/quel.ini", dir.path.c_str());
    const struct {
        const char* rom;
        bool opens;
    } cases[] = {
        {"game.sfc", true},   {"empty.sfc", true},
        {"other.sfc", false}, {"", false},  // the folder itself is no cartridge
        {".", false},
#ifndef _WIN32
        {"pipe.sfc", false},  // a pipe without a writer: not found, and no wait
#endif
    };
#ifndef _WIN32
    // The pipe is created after the case table and before the loop, with read and write for the
    // owner only.
    ASSERT_EQ(mkfifo(dir.file("pipe.sfc").c_str(), 0600), 0);
#endif
    for (const auto& c : cases) {
        settings.rom = c.rom;
        std::string out;
        EXPECT_EQ(resolve_rom_path(out), c.opens) << c.rom;
    }
    // The absolute path of an existing file is used as it is.
    settings.rom = dir.path + "/game.sfc";
    // The ini folder is pointed at a place that does not exist, so success can only come from
    // using the absolute ROM path unchanged.
    std::strcpy(settings.ini_path, "/nowhere/quel.ini");
    std::string out;
    EXPECT_TRUE(resolve_rom_path(out));
}

// Nested folders named with 200 copies of one letter build a path far longer than the names most
// tests use. Outside Windows there are six levels, so the relative part alone is over 1,200
// characters.
TEST(RomPath, AnExistingCartridgeIsFoundWhateverTheLengthOfItsPath)
{
    TempDir dir;
    std::string folder = dir.path;
#ifdef _WIN32
    // The ANSI file calls take 260 characters at most.
    const int depth = 1;
#else
    const int depth = 6;
#endif
    for (int i = 0; i < depth; i++) {
        folder += "/" + std::string(200, static_cast<char>('a' + i));
        std::filesystem::create_directory(folder);
    }
    write_file(folder + "/g.sfc", "cartridge");
    std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s/quel.ini", dir.path.c_str());
    // Dropping dir.path and the slash after it leaves the path relative to the ini folder, so the
    // join is what has to bring the length back.
    settings.rom = folder.substr(dir.path.size() + 1) + "/g.sfc";
    std::string out;
    EXPECT_TRUE(resolve_rom_path(out));
    EXPECT_EQ(out, folder + "/g.sfc");
}

// The prompt wording depends on the row: keyboard rows ask for a key, controller rows for a
// button, and controller row 24 offers a two-input chord. The 5 passed in shows as the trailing
// count.
TEST(CaptureCountdown, PromptByRowKind)
{
    build_rows();
    const struct {
        int tab, row;
        const char* prompt;
    } cases[] = {
        {TAB_KEYBOARD, 1, "Press a key... 5"},
        {TAB_KEYBOARD, 27, "Press a key... 5"},
        {TAB_CONTROLLER, 6, "Press a button... 5"},
        {TAB_CONTROLLER, 19, "Press a button... 5"},
        {TAB_CONTROLLER, 24, "Press a button, or two together... 5"},
    };
    for (const auto& c : cases) {
        char out[PROMPT_SIZE];
        format_capture_prompt(tab_rows[c.tab].rows[c.row], 5, out, sizeof out);
        EXPECT_STREQ(out, c.prompt) << c.tab << "/" << c.row;
    }
}

// Pixels are packed with alpha in the top byte. Each pixel must be either fully clear or fully
// opaque; the opaque share and the count of distinct colours are then bounded.
TEST(LogoBitmap, HardEdgedPictureWithRealContent)
{
    int opaque = 0;
    std::set<uint32_t> colors;
    for (uint32_t p : logo_bitmap) {
        const uint32_t alpha = p >> 24;
        ASSERT_TRUE(alpha == 0 || alpha == 255);
        if (alpha == 255) {
            opaque++;
            colors.insert(p);
        }
    }
    // A picture, not a block or noise: partly transparent, a modest palette.
    EXPECT_GT(opaque, LOGO_WIDTH * LOGO_HEIGHT / 4);
    EXPECT_LT(opaque, LOGO_WIDTH * LOGO_HEIGHT * 9 / 10);
    EXPECT_GE(colors.size(), 8u);
    EXPECT_LE(colors.size(), 64u);
}

TEST(LogoBitmap, WindowIconIsTheMenusEmblemAtEverySize)
{
    // The very pixels of the icon the build draws for the desktop menu and the exe
    // (assets/icon_tool.py), so the window cannot show another picture.
    for (int size : WINDOW_ICON_SIZES) {
        SCOPED_TRACE(size);
        // SCOPED_TRACE labels any failure with the size being checked.
        const std::string png = std::string(QUEL_ICON_DIR) + "/quel-launcher-" + std::to_string(size) + ".png";
        int w = 0, h = 0, channels = 0;
        // Asking for four channels makes stb_image return R, G, B, A bytes whatever the file
        // stores; the next lines repack them into the ARGB layout emblem_icon produces.
        unsigned char* rgba = stbi_load(png.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(rgba, nullptr) << png;
        ASSERT_EQ(w, size);
        ASSERT_EQ(h, size);
        const std::vector<uint32_t> icon = emblem_icon(size);
        ASSERT_EQ(icon.size(), size_t(size) * size_t(size));
        int different = 0, opaque = 0;
        for (size_t i = 0; i < icon.size(); i++) {
            const unsigned char* p = rgba + i * 4;
            const uint32_t expected = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            // Fully transparent pixels carry no colour worth comparing.
            if (icon[i] != expected && (icon[i] >> 24 != 0 || p[3] != 0)) different++;
            if (p[3] == 255) opaque++;
        }
        stbi_image_free(rgba);
        EXPECT_EQ(different, 0);
        // The emblem fills most of its square: a picture, not a sliver of the wordmark.
        EXPECT_GT(opaque, size * size / 3);
    }
    // Sizes outside the supported set give an empty vector rather than a scaled picture.
    for (int size : {0, 17, 512}) EXPECT_TRUE(emblem_icon(size).empty()) << size;
}

// logo_factor_for rounds the scale to a whole factor: 1 for 1 and 1.5, 2 for 2, and 3 for 4.
// logo_rect gives the place on screen; at 1.5, 9 × 1.5 = 13.5 truncates to 13.
TEST(LogoGeometry, FactorAndRectangleByScale)
{
    const struct {
        float scale;
        int factor;
        SDL_Rect rect;
    } cases[] = {
        {1.0f, 1, {28, 9, 126, 104}},
        {1.5f, 1, {42, 13, 189, 156}},
        {2.0f, 2, {56, 18, 252, 208}},
        {4.0f, 3, {112, 36, 505, 416}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logo_factor_for(c.scale), c.factor) << c.scale;
        const SDL_Rect r = logo_rect(c.scale);
        EXPECT_EQ(r.x, c.rect.x) << c.scale;
        EXPECT_EQ(r.y, c.rect.y) << c.scale;
        EXPECT_EQ(r.w, c.rect.w) << c.scale;
        EXPECT_EQ(r.h, c.rect.h) << c.scale;
        // Never smaller than drawn, so the renderer only scales down.
        EXPECT_GE(LOGO_WIDTH * logo_factor_for(c.scale), r.w);
        EXPECT_GE(LOGO_HEIGHT * logo_factor_for(c.scale), r.h);
    }
}

}  // namespace
