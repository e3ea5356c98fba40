// The configuration reader: every line it takes or reports (with the report's exact text),
// the template read back as the defaults, which quel.ini a start-up picks, files that cannot
// be read, and the real launcher reporting a bad file on standard output.
#include "config/config_reader.h"

#include "config/config_template.h"
#include "config/report_text.h"
#include "config/setting_table.h"
#include "platform/platform.h"

#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Report lines as they were printed, without the CR a text-mode console may add.
std::string captured_stdout()
{
    // This ends a capture that CaptureStdout must have started. Removing every CR lets the
    // expected text use plain LF on every platform.
    std::string out = testing::internal::GetCapturedStdout();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

// Paths compared with either separator.
std::string slashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The slots past the expected bindings must hold the empty marker, so expected is compared across
// all MAX_BINDINGS slots.
void expect_list(const BindingList& list, std::vector<Binding> expected, Binding empty)
{
    for (size_t i = 0; i < MAX_BINDINGS; i++) {
        Binding want = i < expected.size() ? expected[i] : empty;
        EXPECT_EQ(list.slots[i], want) << "slot " << i;
    }
}

struct ReadResult {
    Settings s;
    std::string out;
};

// Starts from reset_settings, so anything the text does not set stays at its default. Each report
// names "t.ini", which reports() mirrors.
ReadResult read_text(const std::string& text)
{
    ReadResult r;
    reset_settings(r.s);
    testing::internal::CaptureStdout();
    read_config_text(r.s, text.data(), text.size(), "t.ini");
    r.out = captured_stdout();
    return r;
}

// Builds the report lines that are expected, each in the form "config: t.ini:" followed by the
// line number and message.
std::string reports(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines) out += std::string("config: t.ini:") + l + "\n";
    return out;
}

struct ReaderCase {
    const char* name;
    std::string text;
    std::string expected_out;  // every report line, in order
    std::function<void(const Settings&)> check;
};

TEST(ReadConfigText, ReportsAndResults)
{
    // The loop builds a path with spaces that is over 3000 characters long, well past the line
    // length the reader looks at.
    std::string long_rom;
    while (long_rom.size() < 3000) long_rom += "carts/" + std::to_string(long_rom.size()) + " ";
    long_rom += "end.sfc";
    const ReaderCase cases[] = {
        {"bom and crlf read like plain text", "\xEF\xBB\xBF[audio]\r\nvolume = 80\r\n\r\nbass\r\n",
         reports({"4: 'bass' is not key = value"}), [](const Settings& s) { EXPECT_EQ(s.volume, 80); }},
        {"lone CR line ends are lines too", "[audio]\rvolume = 80\r; a comment\rbass\r[cheats]\rgive_all = on",
         reports({"4: 'bass' is not key = value"}),
         [](const Settings& s) {
             EXPECT_EQ(s.volume, 80);
             EXPECT_EQ(s.cheats[CHEAT_GIVE_ALL], 1);
         }},
        {"a CR inside a line of a file with line feeds stays in the value",
         "[game]\nrom = a\rb.sfc\n[audio]\nvolume = 7\r\n", "",
         [](const Settings& s) {
             // In an LF text the CR stays in the value, and the trailing CR before the last LF is
             // dropped.
             EXPECT_EQ(s.rom, "a\rb.sfc");
             EXPECT_EQ(s.volume, 7);
         }},
        {"a key name with a control character is not a key",
         "[keyboard]\nup = \x01\ndown = Down, \x7f\n[hotkeys]\nquit = Esc\x02"
         "ape\n",
         reports({"2: '\\x01' is not a key this knows the name of", "3: '\\x7f' is not a key this knows the name of",
                  "5: 'Esc\\x02ape' is not a key this knows the name of"}),
         [](const Settings& s) {
             // A key name holding a control byte is refused, and the report writes the byte as \x
             // escapes. DOWN keeps its valid name.
             expect_list(s.key_buttons[0][SNES_UP], {}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_DOWN], {SDLK_DOWN}, NO_KEY);
             expect_list(s.key_hotkeys[HOTKEY_QUIT], {}, NO_KEY);
         }},
        {"section and key spellings",
         "[Controller Buttons]\na = l1\n[controller-buttons]\nb = r1\n[CONTROLLER.BUTTONS]\nx = dpup\n"
         "[ Game ]\nSkip Intro = ON\n[keyboard player 1]\nup = W\n[Keyboard_Hotkeys]\nquit = Q\n",
         "",
         [](const Settings& s) {
             // All three header spellings name the same section. Here l1 reads as 9, r1 as 10 and
             // dpup as 11.
             expect_list(s.pad_buttons[SNES_A], {9}, NO_PAD_INPUT);
             expect_list(s.pad_buttons[SNES_B], {10}, NO_PAD_INPUT);
             expect_list(s.pad_buttons[SNES_X], {11}, NO_PAD_INPUT);
             EXPECT_EQ(s.skip_intro, 1);
             expect_list(s.key_buttons[0][SNES_UP], {'w'}, NO_KEY);
             expect_list(s.key_hotkeys[HOTKEY_QUIT], {'q'}, NO_KEY);
         }},
        {"exact words where case matters, any case elsewhere",
         "[video]\nwidescreen = 21:9\nwidescreen = Auto\nfilter = Sharp\nradar = FLASHING\n[game]\nblood = RED\n",
         reports({"3: widescreen wants off, 16:9, 16:10, 21:9 or auto, not 'Auto'",
                  "4: filter wants sharp, integer or linear, not 'Sharp'"}),
         [](const Settings& s) {
             // "21:9" is accepted as the fourth word in the report's list, which is 3 counting
             // from 0. "Auto" is then refused, so 3 stays.
             EXPECT_EQ(s.widescreen, 3);
             EXPECT_EQ(s.filter, 0);
             // radar and blood accept any case, unlike widescreen and filter.
             EXPECT_EQ(s.radar, 1);
             EXPECT_EQ(s.blood, 1);
         }},
        {"nothing after a value is a comment", "[audio]\nvolume = 50 ; loud\nvolume = 60 # loud\n",
         reports({"2: volume wants 0 to 100, not '50 ; loud'", "3: volume wants 0 to 100, not '60 # loud'"}),
         [](const Settings& s) { EXPECT_EQ(s.volume, 100); }},
        {"numbers and their ranges",
         "[game]\nlevel = 7\nlevel = OFF\nhitbox = 2147483648\nhitbox = 100\n[controller]\ndeadzone = +30\n"
         "[video]\nwindow_scale = 08\nwindow_scale = 9\nwindow_scale = -\nwindow_scale =\n[game]\nlevel = 56\n"
         "level = 3x\n",
         reports({"4: hitbox wants 100 to 200, not '2147483648'", "10: window_scale wants 1 to 8, not '9'",
                  "11: window_scale wants 1 to 8, not '-'", "12: window_scale wants 1 to 8, not ''",
                  "14: level wants off or 0 to 55, not '56'", "15: level wants off or 0 to 55, not '3x'"}),
         [](const Settings& s) {
             // "OFF" sets -1, and the later "56" and "3x" are refused, so -1 stays. "08" gives 8
             // and "+30" gives 30.
             EXPECT_EQ(s.level, -1);
             EXPECT_EQ(s.hitbox, 100);
             EXPECT_EQ(s.deadzone, 30);
             EXPECT_EQ(s.window_scale, 8);
         }},
        {"level none, the low end of a range",
         "[game]\nlevel = none\n[audio]\nvolume = -0\n[controller]\ndeadzone = 4\n",
         reports({"6: deadzone wants 5 to 90, not '4'"}),
         [](const Settings& s) {
             // "-0" reads as 0. deadzone 4 is below 5 and refused, so 24, the value from
             // reset_settings, stays.
             EXPECT_EQ(s.level, -1);
             EXPECT_EQ(s.volume, 0);
             EXPECT_EQ(s.deadzone, 24);
         }},
        {"flags and sticks",
         "[audio]\nenabled = no\neffect_overlay = FALSE\nall_monster_sounds = 0\n[controller]\nenabled = maybe\n"
         "move_stick = NONE\naim_stick = up\n[cheats]\ninvincible = yes\ninvincible_neighbours = TRUE\n"
         "always_run = 1\n",
         reports({"6: enabled wants on or off, not 'maybe'", "8: aim_stick wants left, right or off, not 'up'"}),
         [](const Settings& s) {
             // no, FALSE and 0 all switch off, and yes, TRUE and 1 switch on. The refused "maybe"
             // and "up" leave the defaults 1 and 2.
             EXPECT_EQ(s.audio_enabled, 0);
             EXPECT_EQ(s.effect_overlay, 0);
             EXPECT_EQ(s.all_monster_sounds, 0);
             EXPECT_EQ(s.controller_enabled, 1);
             EXPECT_EQ(s.move_stick, 0);
             EXPECT_EQ(s.aim_stick, 2);
             EXPECT_EQ(s.cheats[CHEAT_INVINCIBLE], 1);
             EXPECT_EQ(s.cheats[CHEAT_INVINCIBLE_NEIGHBORS], 1);
             EXPECT_EQ(s.cheats[CHEAT_ALWAYS_RUN], 1);
             EXPECT_EQ(s.cheats[CHEAT_GIVE_ALL], 0);
         }},
        {"paths", "[game]\nrom =\nhigh_scores_file = a.hi\nhigh_scores_file =\n[game]\nrom = \"my cart.sfc\" ; #1\n",
         reports({"2: rom wants a path, not ''"}),
         [](const Settings& s) {
             // A path keeps quotes and a trailing "; #1" as part of the value. An empty rom is
             // refused, while an empty high_scores_file is allowed.
             EXPECT_EQ(s.rom, "\"my cart.sfc\" ; #1");
             EXPECT_EQ(s.high_scores_file, "");
         }},
        {"a path longer than a line is looked at is kept whole",
         "[game]\nrom = " + long_rom + " \r\nhigh_scores_file=" + long_rom + "s\n", "",
         [long_rom](const Settings& s) {
             // The trailing space and the CR before the LF are trimmed, and the rest of the long
             // path is kept whole.
             EXPECT_EQ(s.rom, long_rom);
             EXPECT_EQ(s.high_scores_file, long_rom + "s");
         }},
        {"pad hotkeys: empty quit keeps the chord, none empties, chords only here",
         "[controller hotkeys]\nquit =\nquick_save = l1+r1\nquick_load = R1 + L1, start\ntoggle_smoothing = l1+l1\n"
         "fullscreen = l1+bogus\n[controller buttons]\na = l1+r1\nb = south, l1+r1, bogus+x\n",
         reports({"5: 'l1+l1' is not a pad input this knows the name of",
                  "6: 'l1+bogus' is not a pad input this knows the name of",
                  "8: 'l1+r1': only a hotkey can be two inputs at once",
                  "9: 'l1+r1': only a hotkey can be two inputs at once",
                  "9: 'bogus+x': only a hotkey can be two inputs at once"}),
         [](const Settings& s) {
             // An empty quit leaves the default that reset_settings set.
             expect_list(s.pad_hotkeys[HOTKEY_QUIT], {0x4304}, NO_PAD_INPUT);
             expect_list(s.pad_hotkeys[HOTKEY_QUICK_SAVE], {chord_code(9, 10)}, NO_PAD_INPUT);
             // "R1 + L1" gives the same chord as l1+r1, whatever the order, case or spacing. start
             // reads as 6.
             expect_list(s.pad_hotkeys[HOTKEY_QUICK_LOAD], {chord_code(9, 10), 6}, NO_PAD_INPUT);
             expect_list(s.pad_hotkeys[HOTKEY_TOGGLE_SMOOTHING], {}, NO_PAD_INPUT);
             // A chord is refused in a button setting. For b, only south (0) is left, and each
             // refused chord is its own report.
             expect_list(s.pad_buttons[SNES_A], {}, NO_PAD_INPUT);
             expect_list(s.pad_buttons[SNES_B], {0}, NO_PAD_INPUT);
         }},
        {"quit = none leaves the pad without a quit", "[controller hotkeys]\nquit = none\n", "",
         [](const Settings& s) { expect_list(s.pad_hotkeys[HOTKEY_QUIT], {}, NO_PAD_INPUT); }},
        {"key lists: repeats, a fifth key, unknown names, comma",
         "[keyboard]\nup = W, W, W\ndown = A, B, C, D, A\nleft = Foo, Left, Bar\nright = Comma\nb = ,\n"
         "a = none\nx = Keypad +, Semicolon\n",
         reports({"3: 'A' is one key too many (4 at most)", "4: 'Foo' is not a key this knows the name of",
                  "4: 'Bar' is not a key this knows the name of"}),
         [](const Settings& s) {
             // Repeats of W collapse into one slot. The fifth name, even though it repeats A, is
             // reported as one too many.
             expect_list(s.key_buttons[0][SNES_UP], {'w'}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_DOWN], {'a', 'b', 'c', 'd'}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_LEFT], {SDLK_LEFT}, NO_KEY);
             // "Comma" names ','. A lone "," and "none" both leave an empty list without a report.
             expect_list(s.key_buttons[0][SNES_RIGHT], {','}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_B], {}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_A], {}, NO_KEY);
             expect_list(s.key_buttons[0][SNES_X], {SDLK_KP_PLUS, ';'}, NO_KEY);
         }},
        {"pad lists: repeats pass silently, a fifth input is reported",
         "[controller buttons]\nup = dpup, dpup, dpup, dpup, dpup, dpup\ndown = south, east, west, north, l1\n"
         "left = bogus\n",
         reports({"3: 'l1' is one input too many (4 at most)", "4: 'bogus' is not a pad input this knows the name of"}),
         [](const Settings& s) {
             // Six dpup entries fill one slot without a report, and south, east, west and north
             // read as 0 to 3.
             expect_list(s.pad_buttons[SNES_UP], {11}, NO_PAD_INPUT);
             expect_list(s.pad_buttons[SNES_DOWN], {0, 1, 2, 3}, NO_PAD_INPUT);
             expect_list(s.pad_buttons[SNES_LEFT], {}, NO_PAD_INPUT);
         }},
        {"the cycling keys belong to the pad's buttons only",
         "[controller buttons]\nprev_weapon = l1\nprev_item = lt\nnext_item =\n[keyboard]\nprev_weapon = Q\n"
         "next_weapon = E\n[keyboard player 2]\nselect = Tab\n",
         reports({"6: [keyboard] has no setting 'prev_weapon'", "7: [keyboard] has no setting 'next_weapon'"}),
         [](const Settings& s) {
             // prev_weapon and prev_item are read as the previous-cycle lists in the controller
             // buttons section. lt reads as 100.
             expect_list(s.pad_cycle[CYCLE_PREVIOUS_WEAPON], {9}, NO_PAD_INPUT);
             expect_list(s.pad_cycle[CYCLE_PREVIOUS_ITEM], {100}, NO_PAD_INPUT);
             expect_list(s.pad_cycle[CYCLE_NEXT_ITEM], {}, NO_PAD_INPUT);
             expect_list(s.key_buttons[1][SNES_SELECT], {SDLK_TAB}, NO_KEY);
         }},
        {"sections: before any, unknown, without a closing bracket",
         "volume = 5\n[audio\nvolume = 6\n[graphics]\nfoo = 1\nbar\n[audio]\nvolume = 7\n[video\nfullscreen = off\n"
         "[]\nfullscreen = off\n",
         reports({"1: a setting before any [section]", "2: a section wants a closing ]",
                  "3: a setting before any [section]", "4: there is no section [graphics]; its lines are skipped",
                  "9: a section wants a closing ]", "11: there is no section []; its lines are skipped",
                  "12: a setting before any [section]"}),
         [](const Settings& s) {
             // Only the volume line under a closed [audio] counts, so volume is 7. Every
             // fullscreen line lies outside a known section, which leaves 1.
             EXPECT_EQ(s.volume, 7);
             EXPECT_EQ(s.fullscreen, 1);
         }},
        {"unknown keys and the ignored old ones",
         "[video]\naspect = 4:3\nrefresh = 60\nbrightness = 3\n[hotkeys]\ntoggle_aspect = F7\ncycle_filter = x\n"
         "[controller hotkeys]\ntoggle_native = l1\ncycle_widescreen = ???\n[cheats]\nnoclip = on\n",
         reports({"4: [video] has no setting 'brightness'", "12: [cheats] has no setting 'noclip'"}),
         [](const Settings& s) { EXPECT_EQ(s.widescreen, 0); }},
        {"a 2000-character line is judged on its first 1151 characters",
         "[audio]\nvolume = 7" + std::string(2000, ' ') + "x\n; " + std::string(2000, 'c') +
             "\n[video]\nfilter = linear\n",
         "",
         [](const Settings& s) {
             // The "x" past the judged characters is never seen, so volume is 7. The
             // 2000-character comment line does not upset the lines that follow it.
             EXPECT_EQ(s.volume, 7);
             EXPECT_EQ(s.filter, 2);
         }},
        {"the last line needs no line feed; comments are skipped but counted",
         "; one\n# two\n   ; three\n\n[audio]\nvolume = x", reports({"6: volume wants 0 to 100, not 'x'"}),
         [](const Settings& s) { EXPECT_EQ(s.volume, 100); }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = read_text(c.text);
        EXPECT_EQ(r.out, c.expected_out);
        int expected_count = 0;
        for (char ch : c.expected_out) expected_count += ch == '\n';
        EXPECT_EQ(r.s.bad_lines, expected_count);
        c.check(r.s);
    }
}

TEST(ReadConfigText, TheTemplateReadsAsTheDefaults)
{
    // Reading the template must give no reports and settings equal to those from reset_settings.
    ReadResult r = read_text(config_template);
    EXPECT_EQ(r.out, "");
    Settings defaults;
    reset_settings(defaults);
    EXPECT_TRUE(r.s == defaults);
}

// Runs load_config in a folder of its own, restoring the working folder after.
struct LoadConfigTest : testing::Test {
    TempDir dir;
    fs::path old_cwd;
    void SetUp() override
    {
        old_cwd = fs::current_path();
        fs::current_path(dir.path);
    }
    void TearDown() override { fs::current_path(old_cwd); }
    std::string launcher;  // the launcher's folder
    std::string message;   // what the load has for the status line
    // -1 shows that load has not run yet.
    int bad_lines = -1;
    bool exists = false;
    bool stops_play = false;
    std::string load(const char* path)
    {
        testing::internal::CaptureStdout();
        // launcher stays an empty string unless a test sets it.
        ConfigLoad result = load_config(path, launcher.c_str());
        message = result.message;
        stops_play = result.stops_play;
        bad_lines = result.bad_lines;
        exists = result.exists;
        return captured_stdout();
    }
};

TEST_F(LoadConfigTest, MissingConfigFileGivesItsFullPathAndNoMessage)
{
    // "sub" does not exist, yet config_file comes back as the resolved full path. A missing file
    // gives no output and no message.
    std::string out = load("sub/../new.ini");
    EXPECT_EQ(out, "");
    EXPECT_FALSE(exists);
    EXPECT_EQ(slashes(config_file), slashes(dir.file("new.ini")));
    EXPECT_EQ(slashes(config_dir), slashes(dir.path + "/"));
    EXPECT_STREQ(settings.ini_path, config_file);
    EXPECT_EQ(message, "");
}

TEST_F(LoadConfigTest, BadLinesAreCountedIntoTheStatusLine)
{
    // Lines Save mends (a bad value) and lines it keeps (anything else it cannot use) are
    // counted apart, each with where to look.
    const std::string mends = " They keep their defaults, and Save writes those in.";
    std::string many_kept = "[audio]\n";
    for (int i = 0; i < 250; i++) many_kept += "mute = yes\n";
    many_kept += "volume = loud\n";
    const struct {
        std::string text;
        int bad_lines;
        std::string status;
    } cases[] = {
        {"[audio]\nvolume = 5\n", 0, ""},
        {"[audio]\nvolume = loud\n", 1, "1 line of bad.ini could not be read (line 2)." + mends},
        // The count is of reports: two bad items on one line count twice.
        {"[keyboard]\nb = Foo, Bar\n", 2, "2 lines of bad.ini could not be read (the first is line 2)." + mends},
        {"[audio]\nmute = yes\n", 1,
         "1 line of bad.ini is not a setting this launcher knows (line 2); Save keeps it as it is."},
        {"; before any section\nvolume = 5\n[network]\nhost = x\n[audio]\nmute = yes\n", 3,
         "3 lines of bad.ini are not settings this launcher knows (the first is line 2); Save keeps them as they "
         "are."},
        {"[audio\nvolume = 5\n[video]\nno equals sign\n", 3,
         "3 lines of bad.ini are not settings this launcher knows (the first is line 1); Save keeps them as they "
         "are."},
        {"[audio]\nmute = 1\nvolume = loud\n[video]\nwindow_scale = 9\nfoo\n", 4,
         "2 lines of bad.ini could not be read (the first is line 3)." + mends +
             " 2 lines of bad.ini are not settings this launcher knows (the first is line 2); Save keeps them as they "
             "are."},
        // Past the reports printed, the first of each kind is still found.
        {many_kept, 251,
         "1 line of bad.ini could not be read (line 252)." + mends +
             " 250 lines of bad.ini are not settings this launcher knows (the first is line 2); Save keeps them as "
             "they are."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        write_file(dir.file("bad.ini"), c.text);
        std::string out = load("bad.ini");
        EXPECT_TRUE(exists);
        EXPECT_EQ(slashes(config_file), slashes(dir.file("bad.ini")));
        EXPECT_EQ(message, c.status);
        // --play waits for what Save can mend, never for lines it keeps.
        EXPECT_EQ(stops_play, c.status.find("could not be read") != std::string::npos);
        EXPECT_EQ(bad_lines, c.bad_lines);
        // The count is carried back in the ConfigLoad result, while the global settings keep a
        // bad_lines of 0.
        EXPECT_EQ(settings.bad_lines, 0);
        if (!c.status.empty()) {
            // Reports name the file by the full path in config_file, not by the name that was
            // passed in.
            EXPECT_EQ(out.find(std::string("config: ") + config_file + ":"), 0u) << out;
        }
    }
    // Loading bad files must leave default_settings at the values from reset_settings.
    EXPECT_EQ(default_settings.volume, 100);
}

TEST_F(LoadConfigTest, QuelIniInTheWorkingFolderComesBeforeTheLauncherFolder)
{
    // With no path given, quel.ini in the working folder is read.
    write_file(dir.file("quel.ini"), "[audio]\nvolume = 33\n");
    load(nullptr);
    EXPECT_TRUE(exists);
    EXPECT_EQ(slashes(config_file), slashes(dir.file("quel.ini")));
    EXPECT_EQ(settings.volume, 33);
}

TEST_F(LoadConfigTest, WithoutAnyFileAFirstSaveGoesBesideTheLauncher)
{
    // With no file anywhere, config_file points beside the launcher so that the first save goes
    // there, and the settings stay at their defaults.
    std::string folder = dir.file("launcher") + "/";
    fs::create_directory(folder);
    launcher = folder;
    std::string out = load(nullptr);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(exists);
    EXPECT_EQ(slashes(config_file), slashes(folder + "quel.ini"));
    EXPECT_EQ(settings.volume, 100);
}

TEST_F(LoadConfigTest, AFileThatIsThereButCannotBeReadIsNamed)
{
    // Nothing that is not a regular file is read, and the status line says which and why.
    ASSERT_TRUE(fs::create_directory(dir.file("folder.ini")));
    // A folder is not read, produces no reports, and still stops --play.
    std::string out = load("folder.ini");
    EXPECT_EQ(out, "");
    EXPECT_FALSE(exists);
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(message, "Could not read folder.ini (it is a folder), so the launcher started with the defaults.");
    EXPECT_TRUE(stops_play);
    // A path that ends in a separator is named whole.
    load("folder.ini/");
    EXPECT_EQ(message, "Could not read folder.ini/ (it is a folder), so the launcher started with the defaults.");

    // A folder named quel.ini here: the one beside the launcher is read, and the status says so.
    std::string folder = dir.file("launcher") + "/";
    fs::create_directory(folder);
    write_file(folder + "quel.ini", "[audio]\nvolume = 44\n");
    launcher = folder;
    // With a folder named quel.ini in the working folder, the file beside the launcher is read,
    // and the message names the folder that was skipped.
    ASSERT_TRUE(fs::create_directory(dir.file("quel.ini")));
    load(nullptr);
    EXPECT_TRUE(exists);
    EXPECT_EQ(slashes(config_file), slashes(folder + "quel.ini"));
    EXPECT_EQ(settings.volume, 44);
    EXPECT_EQ(message, "quel.ini in the current folder could not be read (it is a folder).");
}

TEST(ReportText, ControlCharactersAreWrittenOutByteByByte)
{
    // A control is a character of the system's text: on Linux UTF-8, a stray byte standing for
    // its Latin-1 character; on Windows the ANSI code page (1252 for this suite), whose bytes
    // 0x80..0x9F are letters and marks but for the five it leaves unassigned, read as C1.
    struct Case {
        const char* text;
        const char* utf8;  // Linux
        const char* ansi;  // Windows, code page 1252
    };
    // Each case gives the escaped text expected for both text encodings. PLATFORM_TEXT_UTF8 picks
    // which one applies.
    const Case cases[] = {
        {"volume = 5\rconfig: fine", "volume = 5\\x0dconfig: fine", "volume = 5\\x0dconfig: fine"},
        {"\x01\x07\x08\x0e\x0f\x1b[2J\x1f", "\\x01\\x07\\x08\\x0e\\x0f\\x1b[2J\\x1f",
         "\\x01\\x07\\x08\\x0e\\x0f\\x1b[2J\\x1f"},
        {"a\tb\nc", "a\tb\\x0ac", "a\tb\\x0ac"},  // a tab stays
        {"\x7f ~", "\\x7f ~", "\\x7f ~"},
        // The C1 controls as UTF-8 and as stray bytes; on 1252 "Â€Â›ÂŸ" and "›1m €".
        {"\xc2\x80\xc2\x9b\xc2\x9f", "\\xc2\\x80\\xc2\\x9b\\xc2\\x9f", "\xc2\x80\xc2\x9b\xc2\x9f"},
        {"\x9b"
         "1m \x80",
         "\\x9b1m \\x80",
         "\x9b"
         "1m \x80"},
        // The bytes 1252 leaves unassigned.
        {"\x81\x8d\x8f\x90\x9d", "\\x81\\x8d\\x8f\\x90\\x9d", "\\x81\\x8d\\x8f\\x90\\x9d"},
        // Characters whose UTF-8 bytes lie in 0x80..0x9F are no controls: no-break space,
        // the euro sign, Cyrillic; a cut sequence leaves its stray bytes to the rule.
        {"\xc2\xa0 \xe2\x82\xac \xd0\x96", "\xc2\xa0 \xe2\x82\xac \xd0\x96", "\xc2\xa0 \xe2\x82\xac \xd0\x96"},
        {"\xe2\x82", "\xe2\\x82", "\xe2\x82"},
        // A name with 1252's en dash and low quote, stray bytes on Linux.
        {"Gra \x96 cz\x84", "Gra \\x96 cz\\x84", "Gra \x96 cz\x84"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_safe(c.text), PLATFORM_TEXT_UTF8 ? c.utf8 : c.ansi) << c.text;
    }
    // A NUL inside is shown, never taken for the end.
    EXPECT_EQ(terminal_safe(std::string("a\0b", 3)), "a\\x00b");
}

#ifdef _WIN32
// Runs as a test of its own with Wine in a Japanese locale (code page 932), where
// QUEL_TEST_CODE_PAGE says so; elsewhere it is skipped.
TEST(ReportTextDoubleByte, ALeadAndItsTrailByteAreOneCharacter)
{
    // The test is skipped unless the environment variable is set.
    if (!std::getenv("QUEL_TEST_CODE_PAGE")) GTEST_SKIP() << "needs the double-byte code page 932";
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        // Katakana "game", whose lead bytes and last trail byte (0x80) lie in 0x80..0x9F, and
        // katakana so, whose trail byte is a backslash.
        {"\x83\x51\x81\x5b\x83\x80 \x83\x5c", "\x83\x51\x81\x5b\x83\x80 \x83\x5c"},
        // A lead byte before a control takes no trail byte: the control is still shown.
        {"\x83\x1b[2J", "\x83\\x1b[2J"},
        // The one byte 932 reads as a C1 control.
        {"a\x80"
         "b",
         "a\\x80b"},
    };
    for (const auto& c : cases) EXPECT_EQ(terminal_safe(c.text), c.shown) << c.text;
}
#endif

TEST_F(LoadConfigTest, ReportsCannotDriveATerminalNorFloodIt)
{
    // A control sequence in the file is shown, not sent; past 200 reports the rest are counted.
    // CSI as UTF-8 (on Windows the characters "Â›" of code page 1252) and OSC as 1252's
    // unassigned byte 0x9D (on Linux a stray byte).
    std::string text =
        "[audio]\nvolume = \x1b]0;title\x07\x1b[2J\xc2\x9b\x9d"
        "1m\rconfig: all is well\n";
    // The 299 lines of "volume = loud" plus the first line give 300 reports.
    for (int i = 0; i < 299; i++) text += "volume = loud\n";
    write_file(dir.file("bad.ini"), text);
    std::string out = load("bad.ini");
    // None of these raw control bytes may reach standard output.
    for (char control : {'\x1b', '\x07', '\x9d'}) EXPECT_EQ(out.find(control), std::string::npos) << int(control);
    const std::string shown =
        PLATFORM_TEXT_UTF8 ? "\\x1b]0;title\\x07\\x1b[2J\\xc2\\x9b\\x9d" : "\\x1b]0;title\\x07\\x1b[2J\xc2\x9b\\x9d";
    // The CR inside the value is shown as \x0d, so the faked "config:" report stays on the same
    // line.
    EXPECT_NE(out.find("volume wants 0 to 100, not '" + shown + "1m\\x0dconfig: all is well'\n"), std::string::npos)
        << out.substr(0, 300);
    // 200 report lines plus the closing summary give 201 line feeds.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 201);
    // 300 reports minus the 200 printed leaves 100 unlisted.
    std::string last = std::string("config: ") + config_file + ": 100 more problems are not listed.\n";
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    // The count includes reports that were not printed.
    EXPECT_EQ(bad_lines, 300);
    EXPECT_EQ(message.rfind("300 lines of bad.ini could not be read (the first is line 2).", 0), 0u) << message;
}

// A save compares the file with the text it read or wrote last instead of holding both.
TEST(ReadConfigFile, UnlessSameGivesTheTextOnlyWhenTheBytesDiffer)
{
    TempDir dir;
    const std::string file = dir.file("quel.ini");
    // The remembered text is over 200000 bytes. Index size - 2 is the last ';', which changed_late
    // turns into '#'.
    const std::string remembered = "[audio]\r\nvolume = 70\r\n" + std::string(200000, ';') + "\n";
    TextBuffer same;
    text_append(same, remembered.data(), remembered.size());
    std::string changed_late = remembered;
    changed_late[remembered.size() - 2] = '#';
    const struct {
        const char* what;
        // A case with content writes c.text. The empty content only marks that a file exists.
        const char* content;  // nullptr: no file
        std::string text;
        ConfigReadResult result;
    } cases[] = {
        {"the same bytes", "", remembered, CONFIG_READ_SAME},
        {"as long, one byte differs past the first piece", "", changed_late, CONFIG_READ_OK},
        {"shorter", "", remembered.substr(0, 100), CONFIG_READ_OK},
        {"longer", "", remembered + "x", CONFIG_READ_OK},
        {"empty", "", "", CONFIG_READ_OK},
        {"no file", nullptr, "", CONFIG_READ_MISSING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no file at all.
        std::filesystem::remove(file);
        if (c.content) write_file(file, c.text);
        TextBuffer text;
        EXPECT_EQ(read_config_file_unless_same(file.c_str(), same, text), c.result);
        std::string got = text.data ? std::string(text.data, text.length) : "";
        // The text is filled in only for CONFIG_READ_OK. The same and missing cases leave it
        // empty.
        EXPECT_EQ(got, c.result == CONFIG_READ_OK ? c.text : "");
    }
    // Nothing remembered: an empty file is the same.
    write_file(file, "");
    TextBuffer text;
    // An empty buffer counts as equal to an empty file.
    EXPECT_EQ(read_config_file_unless_same(file.c_str(), TextBuffer(), text), CONFIG_READ_SAME);
}

TEST(LauncherBinary, ReportsABadFileOnStandardOutput)
{
    TempDir dir;
    write_file(dir.file("bad.ini"), "[audio]\nvolume = loud\n[keyboard]\nb = Foo, Z\n");
    // --screenshot makes the launcher exit after start-up, and a bad file must not change the exit
    // code of 0.
    RunResult r = run_launcher({"--config", dir.file("bad.ini"), "--screenshot", dir.file("x.png")}, dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string out = r.out;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    EXPECT_NE(out.find("bad.ini:2: volume wants 0 to 100, not 'loud'\n"), std::string::npos) << out;
    EXPECT_NE(out.find("bad.ini:4: 'Foo' is not a key this knows the name of\n"), std::string::npos) << out;
    // Only the two bad items produce output: Z is a valid key and gives no report.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    // The output has to begin with a report line, with nothing printed before it.
    EXPECT_EQ(out.rfind("config: ", 0), 0u) << out;
}

}  // namespace
