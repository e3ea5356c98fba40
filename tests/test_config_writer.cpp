// The configuration writer: one setting merged into a text in place or inserted, the value
// texts of every setting, saves that keep everything but the values (comments, key spelling,
// line ends, other programs' edits), failed saves that leave the file, the template, and
// settings that read back the same after a save.
#include "config/config_writer.h"

#include "config/config_reader.h"
#include "config/config_template.h"
#include "config/input_names.h"
#include "config/other_edits.h"
#include "config/setting_table.h"
#include "screen/footer.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Feeds the text into a TextBuffer, merges one setting into it and returns the result as a string.
// Output that failed is reported as a test failure instead of being returned quietly.
std::string merged(const std::string& text, const char* section, const char* key, const char* value)
{
    TextBuffer in;
    // The explicit size lets embedded zero bytes and 0xFF bytes reach the merger, as the "every
    // other byte survives" case needs.
    text_append(in, text.data(), text.size());
    TextBuffer out = merge_setting(in, section, key, value);
    EXPECT_FALSE(out.failed);
    // The length is used instead of a terminator, so zero bytes in the output stay. A null data
    // pointer gives an empty string.
    return std::string(out.data ? out.data : "", out.length);
}

// Puts a CR before every LF, so "a\nb\n" becomes "a\r\nb\r\n". Saves with no file to merge into
// come out with CRLF line ends, and the template holds no CR (ConfigTemplate.PlainAsciiLines
// checks that), so crlf(config_template) is the exact expected file.
std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(MergeSetting, RewritesInPlaceOrInserts)
{
    using namespace std::string_literals;
    // Each case has a starting text, the section and key as the setting table spells them, the
    // value and the exact result. The table's spelling may differ from the file's, as "keyboard"
    // matching "[keyboard player 1]" and "previous_weapon" matching "prev_weapon". Text and value
    // are std::string so 2000-byte paths and "..."s literals with a zero byte keep their full
    // length.
    const struct {
        const char* name;
        std::string text;
        const char* section;
        const char* key;
        std::string value;
        std::string expected;
    } cases[] = {
        {"indentation and key spelling kept", "[Audio]\n  Volume=80\n", "audio", "volume", "100",
         "[Audio]\n  Volume = 100\n"},
        {"an equal value leaves the line alone", "[Audio]\n\tVolume=80 \n", "audio", "volume", "80",
         "[Audio]\n\tVolume=80 \n"},
        {"whatever followed the old value goes", "[audio]\nvolume = 80 ; loud\n", "audio", "volume", "100",
         "[audio]\nvolume = 100\n"},
        {"crlf stays crlf", "[audio]\r\nvolume = 80\r\n", "audio", "volume", "100", "[audio]\r\nvolume = 100\r\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBF[audio]\nvolume = 80\n", "audio", "volume", "100",
         "\xEF\xBB\xBF[audio]\nvolume = 100\n"},
        {"every matching line is rewritten", "[audio]\nvolume = 1\n[video]\n[ AUDIO ]\nvolume = 2\n", "audio", "volume",
         "9", "[audio]\nvolume = 9\n[video]\n[ AUDIO ]\nvolume = 9\n"},
        {"the same key in another section is not touched",
         "[video]\nfullscreen = on\n[controller hotkeys]\nfullscreen = l1\n", "video", "fullscreen", "off",
         "[video]\nfullscreen = off\n[controller hotkeys]\nfullscreen = l1\n"},
        {"an empty value is written with a bare =", "[controller hotkeys]\nquick_save = l1\n", "controller_hotkeys",
         "quick_save", "", "[controller hotkeys]\nquick_save =\n"},
        {"keyboard player 1 is the keyboard", "[keyboard player 1]\nup = W\n", "keyboard", "up", "Up",
         "[keyboard player 1]\nup = Up\n"},
        {"keyboard hotkeys are the hotkeys", "[keyboard_hotkeys]\nquit = Q\n", "hotkeys", "quit", "Escape",
         "[keyboard_hotkeys]\nquit = Escape\n"},
        {"prev_weapon keeps its spelling", "[controller buttons]\nprev_weapon = l1\n", "controller_buttons",
         "previous_weapon", "l2", "[controller buttons]\nprev_weapon = l2\n"},
        {"the old cheat spelling", "[cheats]\nInvincible_Neighbours = on\n", "cheats", "invincible_neighbors", "off",
         "[cheats]\nInvincible_Neighbours = off\n"},
        {"inserted after the last setting line, before comments and blanks",
         "[audio]\nenabled = on\n; about sound\n\n[video]\n", "audio", "volume", "100",
         "[audio]\nenabled = on\nvolume = 100\n; about sound\n\n[video]\n"},
        {"an empty section gets the line after its header", "[audio]\n; nothing yet\n", "audio", "volume", "5",
         "[audio]\nvolume = 5\n; nothing yet\n"},
        {"the last stretch of a section takes the line",
         "[audio]\nenabled = on\n[video]\nsmoothing = on\n[audio]\neffect_overlay = on\n\n", "audio", "volume", "5",
         "[audio]\nenabled = on\n[video]\nsmoothing = on\n[audio]\neffect_overlay = on\nvolume = 5\n\n"},
        {"a last line without a line feed is ended first", "[audio]\r\nenabled = on", "audio", "volume", "5",
         "[audio]\r\nenabled = on\r\nvolume = 5\r\n"},
        {"commented-out keys do not count", "[audio]\n; volume = 1\n#volume=2\n", "audio", "volume", "5",
         "[audio]\nvolume = 5\n; volume = 1\n#volume=2\n"},
        {"a header without ] ends the section", "[audio]\n[junk\nvolume = 1\n", "audio", "volume", "5",
         "[audio]\nvolume = 5\n[junk\nvolume = 1\n"},
        {"a missing section is appended behind an empty line", "[game]\nrom = x", "cheats", "give_all", "off",
         "[game]\nrom = x\n\n[cheats]\ngive_all = off\n"},
        {"appended with the file's line ends and its header name", "[game]\r\n", "keyboard_player_2", "up", "",
         "[game]\r\n\r\n[keyboard player 2]\r\nup =\r\n"},
        {"an empty text gets the section alone", "", "controller_buttons", "up", "dpup",
         "[controller buttons]\nup = dpup\n"},
        {"lone CR line ends stay", "[audio]\rVolume=80\r; c\r", "audio", "volume", "100",
         "[audio]\rVolume = 100\r; c\r"},
        {"a line added to a file of lone CRs ends in CR", "[audio]\renabled = on", "audio", "volume", "5",
         "[audio]\renabled = on\rvolume = 5\r"},
        {"a section added to a file of lone CRs", "[game]\r", "cheats", "give_all", "off",
         "[game]\r\r[cheats]\rgive_all = off\r"},
        {"a path longer than a line is looked at is compared whole", "[game]\nrom=" + std::string(2000, 'r') + "\n",
         "game", "rom", std::string(2000, 'r'), "[game]\nrom=" + std::string(2000, 'r') + "\n"},
        {"and written whole", "[game]\nrom=" + std::string(2000, 'r') + "\n", "game", "rom", std::string(1999, 'r'),
         "[game]\nrom = " + std::string(1999, 'r') + "\n"},
        {"every other byte survives", "[audio]\nx = a\0b\xFF\nvolume = 1\n"s, "audio", "volume", "2",
         "[audio]\nx = a\0b\xFF\nvolume = 2\n"s},
    };
    // A failure names its case through the trace, since all cases share one EXPECT line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(merged(c.text, c.section, c.key, c.value.c_str()), c.expected);
    }
}

using Visited = std::map<std::string, std::string>;

// Collects every setting that visit_settings reports into a map keyed "section.key". The map
// reaches the capture-less callback through the void* user pointer. A key reported twice keeps its
// last value.
Visited visit_all(const Settings& s)
{
    Visited seen;
    visit_settings(
        s,
        [](void* user, const char* section, const char* key, const char* value) {
            (*static_cast<Visited*>(user))[std::string(section) + "." + key] = value;
        },
        &seen);
    return seen;
}

// The settings whose file texts differ, one "key: a | b" per line.
std::string visit_differences(const Settings& a, const Settings& b)
{
    // vb[key] inserts an empty text for a key that b lacks, so such a key shows as "key: a | ".
    // Keys found only in b are never reported, so callers compare in both directions through
    // operator== as well.
    Visited va = visit_all(a), vb = visit_all(b);
    std::string out;
    for (const auto& [key, value] : va) {
        if (vb[key] != value) out += key + ": " + value + " | " + vb[key] + "\n";
    }
    return out;
}

// Sets a handful of settings away from their defaults and checks the text each one is written as.
TEST(VisitSettings, ValueTexts)
{
    Settings s;
    reset_settings(s);
    // With every setting at its default, 78 settings are visited; this number moves whenever the
    // table gains or loses a setting.
    EXPECT_EQ(visit_all(s).size(), 78u);

    s.level = 0;
    s.blood = 1;
    s.widescreen = 2;
    s.filter = 2;
    s.radar = 1;
    s.move_stick = 0;
    s.skip_intro = 1;
    // With every quit slot emptied, the list is written "none". The untouched quick_save list, by
    // contrast, comes out as an empty text.
    for (Binding& b : s.pad_hotkeys[HOTKEY_QUIT].slots) b = NO_PAD_INPUT;
    s.pad_hotkeys[HOTKEY_FULLSCREEN].slots[0] = 21;  // no name: left out
    // Slot 0 holds the unnamed input and is dropped, so the list reads only "r1+l1": the chord of
    // inputs 9 and 10.
    s.pad_hotkeys[HOTKEY_FULLSCREEN].slots[1] = chord_code(9, 10);
    // Pad input 0 is written "south" and follows the list's first slot, giving "dpup, south".
    s.pad_buttons[SNES_UP].slots[1] = 0;
    // With slot 2 dropped, player 1's B list reads "Z, Comma, Hash": the character keys get names,
    // not the bare characters.
    s.key_buttons[0][SNES_B].slots[1] = ',';
    s.key_buttons[0][SNES_B].slots[2] = 'A';  // not a storable key: left out
    s.key_buttons[0][SNES_B].slots[3] = '#';
    s.key_buttons[1][SNES_START].slots[0] = SDLK_KP_ENTER;

    Visited v = visit_all(s);
    const std::map<std::string, std::string> expected = {
        {"game.level", "0"},
        {"game.blood", "red"},
        {"game.skip_intro", "on"},
        {"video.widescreen", "16:10"},
        {"video.filter", "linear"},
        {"video.radar", "flashing"},
        {"controller.move_stick", "off"},
        {"controller.aim_stick", "right"},
        {"controller_hotkeys.quit", "none"},
        {"controller_hotkeys.quick_save", ""},
        {"controller_hotkeys.fullscreen", "r1+l1"},
        {"controller_buttons.up", "dpup, south"},
        {"controller_buttons.previous_weapon", "l2"},
        {"keyboard.b", "Z, Comma, Hash"},
        {"keyboard.select", "Right Shift, Backspace"},
        {"keyboard_player_2.start", "Keypad Enter"},
        {"keyboard_player_2.up", ""},
        {"hotkeys.toggle_smoothing", "F6"},
        {"cheats.invincible_neighbors", "off"},
    };
    // v[key] gives "" for an absent key, so the entries expected to be "" also pass when the key
    // is not visited at all.
    for (const auto& [key, value] : expected) EXPECT_EQ(v[key], value) << key;
}

// Saves against a file in a folder of its own.
struct SaveConfigTest : testing::Test {
    // Each test gets its own folder, so files and the temporary name from one test never meet
    // another's.
    TempDir dir;
    std::string path;
    void SetUp() override
    {
        // Every test starts with quel.ini absent; tests that need a file write it themselves.
        path = dir.file("quel.ini");
        use_file(path);
    }
    // Saves the global settings to the global config_file, as the launcher does.
    ConfigSave save() { return save_config(config_file, settings); }
    void use_file(const std::string& file)
    {
        // snprintf copies the path into the fixed-size global and cuts it short, rather than
        // overrunning, if it is too long.
        std::snprintf(config_file, sizeof config_file, "%s", file.c_str());
        reset_settings(settings);
        reset_settings(default_settings);
        // Nothing read yet: every setting is the launcher's to write.
        forget_config();
    }
    // Reads the file back as start-up does; returns the reports.
    std::string load_back(Settings& out)
    {
        // load_config prints its reports to stdout; capturing them lets a test expect an empty
        // report.
        testing::internal::CaptureStdout();
        load_config(path.c_str(), "");
        std::string reports = testing::internal::GetCapturedStdout();
        // CRs are dropped so the reports compare the same whatever line ends the platform prints.
        reports.erase(std::remove(reports.begin(), reports.end(), '\r'), reports.end());
        // load_config fills the global settings, so a caller that needs the values from before the
        // load must copy them first.
        out = settings;
        return reports;
    }
};

// With no file on disk and every setting at its default, the save writes the template as it is,
// with CRLF line ends, and leaves no temporary file.
TEST_F(SaveConfigTest, WithoutAFileTheDefaultsGiveTheTemplate)
{
    ConfigSave result = save();
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(read_file(path), crlf(config_template));
    EXPECT_FALSE(file_exists(path + ".tmp"));
}

TEST_F(SaveConfigTest, WithoutAFileOneChangeChangesOneLine)
{
    settings.volume = 80;
    ASSERT_TRUE(save().saved);
    std::string expected = config_template;
    // The template holds "volume = 100" because 100 is the default. Replacing its 12 characters,
    // without the line feed, with "volume = 80" gives the single line the save should change.
    size_t at = expected.find("volume = 100\n");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 12, "volume = 80");
    EXPECT_EQ(read_file(path), crlf(expected));
}

TEST(ConfigTemplate, PlainAsciiLines)
{
    std::string text = config_template;
    int lines = 0;
    // Every byte must be printable ASCII or a line feed, and no line may end in a space. The i ==
    // 0 guard keeps text[i - 1] inside the string.
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            lines++;
            EXPECT_TRUE(i == 0 || text[i - 1] != ' ') << "space before the end of line " << lines;
        } else {
            EXPECT_TRUE(c >= 32 && c < 127) << "byte " << int(c) << " on line " << lines + 1;
        }
    }
    // Lines are counted by their line feeds, so the last-byte check below is what makes the final
    // line count.
    EXPECT_EQ(lines, CONFIG_TEMPLATE_LINE_COUNT);
    EXPECT_EQ(text.back(), '\n');
}

// A file the user wrote by hand: odd key case, indentation, a trailing comment, keys that are not
// settings, and a foreign section holding a setting's name.
TEST_F(SaveConfigTest, AHandWrittenFileKeepsEverythingButTheValues)
{
    const std::string before =
        "; my settings\n"
        "[Audio]\n"
        "  Volume=80 ; loud\n"
        "bass = 3\n"
        "\n"
        "[mods]\n"
        "volume = 1\n"
        "[video]\n"
        "aspect = 4:3\n"
        "fullscreen = on\n"
        "[controller buttons]\n"
        "prev_weapon = l1\n";
    write_file(path, before);
    settings.volume = 55;
    settings.fullscreen = 0;
    ASSERT_TRUE(save().saved);
    std::string after = read_file(path);
    // rfind(prefix, 0) == 0 tests that the file starts with the prefix. The Volume line keeps its
    // indentation and spelling but loses "; loud". The missing audio settings go after "bass = 3",
    // before the blank line. "[mods] volume" is not touched.
    EXPECT_EQ(after.rfind("; my settings\n"
                          "[Audio]\n"
                          "  Volume = 55\n"
                          "bass = 3\n"
                          "enabled = on\n"
                          "effect_overlay = on\n"
                          "all_monster_sounds = on\n"
                          "\n"
                          "[mods]\n"
                          "volume = 1\n"
                          "[video]\n"
                          "aspect = 4:3\n"
                          "fullscreen = off\n",
                          0),
              0u)
        << after;
    // The old spelling prev_weapon is kept and rewritten, with the next setting of that section
    // inserted right after it. No previous_weapon line is added.
    EXPECT_NE(after.find("prev_weapon = l2\nup = dpup\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("previous_weapon"), std::string::npos);
    // An LF file gains no CR.
    EXPECT_EQ(after.find('\r'), std::string::npos);
    // Sections the file lacks are appended, each behind an empty line.
    EXPECT_NE(after.find("\n\n[cheats]\ninvincible = off\n"), std::string::npos);

    // Saving again changes nothing.
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(read_file(path), after);
}

// use_file called forget_config, so nothing was read at start-up. The file found at save time
// becomes the base: its comment stays, and its volume is replaced by the launcher's 100, since
// every setting is the launcher's to write.
TEST_F(SaveConfigTest, AFileThatAppearedAfterStartUpIsTheBase)
{
    write_file(path, "; made by hand meanwhile\n[audio]\nvolume = 3\n");
    ASSERT_TRUE(save().saved);
    std::string after = read_file(path);
    EXPECT_EQ(after.rfind("; made by hand meanwhile\n[audio]\nvolume = 100\n", 0), 0u) << after;
}

TEST_F(SaveConfigTest, AnotherProgramsEditsSurviveWhereTheUserChangedNothing)
{
    // Between start-up and Save another program edits the file; the user may edit too.
    const std::string start_text =
        "[audio]\nvolume = 70\nenabled = on\n; after audio\n\n"
        "[controller buttons]\nprev_weapon = l2\n"
        "[keyboard player 1]\nup = W\n";
    // Rows are built once before any case acts on the launcher state; one case resets the Audio
    // tab to its defaults.
    build_rows();
    // A case reads before, applies user, and may save once. It then replaces from with to in the
    // file, as another program would, and saves saves times. Finally it looks for expected_part
    // and checks the launcher's values with screen.
    struct Case {
        const char* name;
        std::string before;            // the file at start-up
        std::function<void()> user;    // what the user does in the launcher
        std::string from, to;          // what the other program replaces in the file
        std::string expected_part;     // found in the file after Save
        std::function<bool()> screen;  // the launcher's values after Save
        int saves = 1;
        bool saved_before = false;  // the launcher saved once before the other program's edit
    } cases[] = {
        {"volume changed, the user did nothing", start_text, [] {}, "volume = 70", "volume = 30",
         "[audio]\nvolume = 30\nenabled = on\n", [] { return settings.volume == 30; }},
        {"the user stepped to 75", start_text, [] { settings.volume = 75; }, "volume = 70", "volume = 30",
         "[audio]\nvolume = 75\n", [] { return settings.volume == 75; }},
        {"the user stepped 70, 75, 70", start_text,
         [] {
             // Stepping away and back to the loaded 70 counts as no change, so the other program's
             // 30 wins.
             settings.volume = 75;
             settings.volume = 70;
         },
         "volume = 70", "volume = 30", "[audio]\nvolume = 30\n", [] { return settings.volume == 30; }},
        {"the later of two volume lines", "[audio]\nvolume = 70\nvolume = 70\n", [] {}, "volume = 70\nvolume = 70",
         "volume = 70\nvolume = 30", "[audio]\nvolume = 70\nvolume = 30\n", [] { return settings.volume == 30; }},
        {"the earlier of two volume lines", "[audio]\nvolume = 70\nvolume = 70\n", [] {}, "volume = 70\nvolume = 70",
         "volume = 30\nvolume = 70", "[audio]\nvolume = 30\nvolume = 70\n", [] { return settings.volume == 70; }},
        {"an older spelling of a key", start_text, [] {}, "prev_weapon = l2", "prev_weapon = r1",
         "[controller buttons]\nprev_weapon = r1\n",
         [] { return settings.pad_cycle[CYCLE_PREVIOUS_WEAPON].slots[0] == pad_input_from_name("r1"); }},
        {"a key under an older section name", start_text, [] {}, "up = W", "up = E", "[keyboard player 1]\nup = E\n",
         [] { return settings.key_buttons[0][SNES_UP].slots[0] == SDLK_e; }},
        {"a bad value left alone", "[audio]\nvolume = 7x\n", [] {}, "", "", "[audio]\nvolume = 100\n",
         [] { return settings.volume == 100; }},
        {"a bad value mended by the other program", "[audio]\nvolume = 7x\n", [] {}, "7x", "50",
         "[audio]\nvolume = 50\n", [] { return settings.volume == 50; }},
        {"a value the other program broke", start_text, [] {}, "volume = 70", "volume = loud", "[audio]\nvolume = 70\n",
         [] { return settings.volume == 70; }},
        {"a line the other program deleted", start_text, [] {}, "volume = 70\n", "",
         "[audio]\nenabled = on\nvolume = 70\n", [] { return settings.volume == 70; }},
        {"Defaults on Audio changed no value", "[audio]\nvolume = 100\n",
         [] {
             state.current_tab = TAB_AUDIO;
             reset_tab_to_defaults();
         },
         "volume = 100", "volume = 30", "[audio]\nvolume = 30\n", [] { return settings.volume == 30; }},
        {"two saves after the edit", start_text, [] {}, "volume = 70", "volume = 30", "[audio]\nvolume = 30\n",
         [] { return settings.volume == 30; }, 2},
        {"an edit after the launcher's own save", start_text, [] {}, "volume = 70", "volume = 30",
         "[audio]\nvolume = 30\n", [] { return settings.volume == 30; }, 1, true},
        {"a change the launcher saved, then undone by the other program", start_text, [] { settings.volume = 75; },
         "volume = 75", "volume = 70", "[audio]\nvolume = 70\n", [] { return settings.volume == 70; }, 1, true},
    };
    // Cases run one after another in the same fixture; each starts by writing its own before text
    // and loading it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path, c.before);
        testing::internal::CaptureStdout();
        // Loaded the way start-up loads, so the save knows what the file held; the reports are
        // thrown away.
        load_config(path.c_str(), "");
        testing::internal::GetCapturedStdout();
        c.user();
        if (c.saved_before) {
            ASSERT_TRUE(save().saved);
        }
        std::string text = read_file(path);
        // An empty from means the other program did nothing. A from that is missing from the file
        // ends the case with a failure.
        if (!c.from.empty()) {
            size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
            write_file(path, text);
        }
        for (int i = 0; i < c.saves; i++) {
            ConfigSave result = save();
            ASSERT_TRUE(result.saved) << result.message;
        }
        std::string after = read_file(path);
        EXPECT_NE(after.find(c.expected_part), std::string::npos) << after;
        EXPECT_TRUE(c.screen());
        // The launcher's own values are what a fresh start-up would read from the saved file.
        Settings saved = settings;
        Settings back;
        load_back(back);
        EXPECT_EQ(visit_differences(back, saved), "") << after;
    }
}

// Lines longer than the reader looks at must come back whole when their value is unchanged.
TEST_F(SaveConfigTest, ALineLongerThanTheReaderLooksAtIsNeverShortened)
{
    // The reader takes "Up," of the first line; the save keeps the rest unless the user changes it.
    const std::string long_line = "up = Up," + std::string(1200, ' ') + "W\n";
    // A volume line whose text runs past the part the reader looks at must also be kept as it
    // stands.
    const std::string long_volume = "volume = 7" + std::string(1200, ' ') + "x\n";
    write_file(path, "[keyboard]\n" + long_line + "[audio]\n" + long_volume);
    testing::internal::CaptureStdout();
    load_config(path.c_str(), "");
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(save().saved);
    std::string after = read_file(path);
    EXPECT_NE(after.find("[keyboard]\n" + long_line), std::string::npos);
    EXPECT_NE(after.find("[audio]\n" + long_volume), std::string::npos);

    // Adding W to slot 1 makes up differ from what was read, so the save writes the list as "Up,
    // W". The long volume line, still unchanged, stays long.
    settings.key_buttons[0][SNES_UP].slots[1] = SDLK_w;
    ASSERT_TRUE(save().saved);
    after = read_file(path);
    EXPECT_NE(after.find("[keyboard]\nup = Up, W\n"), std::string::npos);
    EXPECT_NE(after.find("[audio]\n" + long_volume), std::string::npos);
}

TEST_F(SaveConfigTest, AFileThatCannotBeReadIsLeftAsItWas)
{
    // One byte over the limit (sparse, so cheap to make).
    write_file(path, "[audio]\nvolume = 3\n");
    // Growing the file one byte past CONFIG_MAX_FILE_SIZE makes it unreadable to the writer, so
    // the save refuses.
    std::filesystem::resize_file(path, CONFIG_MAX_FILE_SIZE + 1);
    // The message names only the file name, not the full path.
    EXPECT_EQ(save().message, "Could not read quel.ini, so it was left as it was.");
    EXPECT_EQ(std::filesystem::file_size(path), CONFIG_MAX_FILE_SIZE + 1);
    EXPECT_FALSE(file_exists(path + ".tmp"));

    std::string folder = dir.file("folder.ini");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // A folder standing at the settings path cannot be read either, and is left standing.
    use_file(folder);
    EXPECT_EQ(save().message, "Could not read folder.ini, so it was left as it was.");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SaveConfigTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // The temporary name is taken by a folder, which is not ours to remove.
    write_file(path, "[audio]\nvolume = 3\n");
    // A file inside the folder makes it non-empty, so removing it as if it were a stale temporary
    // file would fail or lose that file.
    ASSERT_TRUE(std::filesystem::create_directory(path + ".tmp"));
    write_file(path + ".tmp/keep", "x");
#ifdef _WIN32
    // Here the temporary name is fixed, so a folder at it makes the save fail while the old file
    // stays.
    EXPECT_EQ(save().message, "Could not write quel.ini (a folder stands at its temporary name, quel.ini.tmp).");
    EXPECT_EQ(read_file(path), "[audio]\nvolume = 3\n");
#else
    // Each save has a temporary file of its own: what stands at an earlier one's name is no
    // obstacle.
    EXPECT_TRUE(save().saved);
#endif
    // Either way, the folder and its file are left as they were.
    EXPECT_EQ(read_file(path + ".tmp/keep"), "x");

    // A folder that does not exist cannot take the file at all.
    std::string lost = dir.file("gone/quel.ini");
    use_file(lost);
    ConfigSave lost_save = save();
    // A missing parent folder is reported as such, and saved is false.
    EXPECT_EQ(lost_save.message, "Could not write quel.ini (its folder does not exist).");
    EXPECT_FALSE(lost_save.saved);
}

TEST_F(SaveConfigTest, AStaleTemporaryFileDoesNotBlockSaving)
{
    // A leftover file at the temporary name is written over: the save goes through and no .tmp
    // remains afterwards.
    write_file(path + ".tmp", "left over from a crash");
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(read_file(path), crlf(config_template));
    EXPECT_FALSE(file_exists(path + ".tmp"));
}

// Starts from the defaults and applies one change, so case tables can build their settings inline.
Settings defaults_with(const std::function<void(Settings&)>& change)
{
    Settings s;
    reset_settings(s);
    change(s);
    return s;
}

// Clears every slot to the list's empty marker, then fills slots from the front in the order
// given. There must be no more items than slots.
void set_list(BindingList& list, std::initializer_list<Binding> items, Binding empty)
{
    for (Binding& b : list.slots) b = empty;
    int i = 0;
    for (Binding b : items) list.slots[i++] = b;
}

// Each case is saved twice. In the first pass no file exists, so the template is the base. In the
// second pass the first pass's file is the base. Both must read back as the same settings with no
// report.
TEST_F(SaveConfigTest, SavedSettingsReadBackTheSame)
{
    const struct {
        const char* name;
        Settings s;
    } cases[] = {
        {"defaults", defaults_with([](Settings&) {})},
        {"every value away from its default", defaults_with([](Settings& s) {
             // Comment characters and list separators inside a path must survive a save.
             s.rom = "carts/other game; #2.smc";
             s.high_scores_file = "C:\\scores\\quel.hi";
             s.skip_intro = 1, s.level = 55, s.hitbox = 200, s.blood = 1, s.high_scores = 0;
             s.fullscreen = 0, s.widescreen = 4, s.filter = 1, s.window_scale = 8, s.smoothing = 0, s.radar = 1;
             s.audio_enabled = 0, s.volume = 0, s.effect_overlay = 0, s.all_monster_sounds = 0;
             s.controller_enabled = 0, s.twin_stick = 0, s.deadzone = 90, s.move_stick = 2, s.aim_stick = 0;
             for (uint8_t& c : s.cheats) c = 1;
             // Four pad inputs, not in ascending order, test that a list keeps its order.
             set_list(s.pad_buttons[SNES_A], {101, 100, 20, 0}, NO_PAD_INPUT);
             set_list(s.pad_buttons[SNES_B], {}, NO_PAD_INPUT);
             set_list(s.pad_cycle[CYCLE_NEXT_ITEM], {}, NO_PAD_INPUT);
             set_list(s.pad_hotkeys[HOTKEY_QUIT], {}, NO_PAD_INPUT);
             // Chords mixed with a single input in one hotkey list.
             set_list(s.pad_hotkeys[HOTKEY_QUICK_SAVE], {chord_code(9, 10), 15, chord_code(100, 101)}, NO_PAD_INPUT);
             // Keys whose characters are separators or comment signs in the file: comma, semicolon
             // and hash.
             set_list(s.key_buttons[0][SNES_SELECT], {',', ';', '#', SDLK_KP_PLUS}, NO_KEY);
             set_list(s.key_buttons[0][SNES_UP], {}, NO_KEY);
             set_list(s.key_buttons[1][SNES_L], {'[', ']', '=', '\\'}, NO_KEY);
             set_list(s.key_buttons[1][SNES_R], {SDLK_SPACE, SDLK_TAB, SDLK_KP_1}, NO_KEY);
             set_list(s.key_hotkeys[HOTKEY_FULLSCREEN], {}, NO_KEY);
         })},
        {"low ends", defaults_with([](Settings& s) {
             // Values at or near the low end of their ranges, and a chord that holds pad input 0.
             s.level = 0, s.hitbox = 100, s.window_scale = 1, s.deadzone = 5, s.widescreen = 3, s.filter = 2;
             s.move_stick = 0, s.aim_stick = 1;
             set_list(s.pad_hotkeys[HOTKEY_QUIT], {chord_code(0, 20)}, NO_PAD_INPUT);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool existing : {false, true}) {
            // Only the first pass removes the file, so the second pass merges into what the first
            // pass wrote.
            if (!existing) std::filesystem::remove(path);
            use_file(path);
            settings = c.s;
            ASSERT_TRUE(save().saved);
            Settings back;
            EXPECT_EQ(load_back(back), "");
            Settings expected = c.s;
            // Loading records the path it read in ini_path, so the expected settings take the same
            // path.
            std::strcpy(expected.ini_path, config_file);
            EXPECT_EQ(visit_differences(back, expected), "");
            // visit_differences gives a readable failure; operator== also covers anything the
            // visit does not write.
            EXPECT_TRUE(back == expected);
        }
    }
}

// Every key the file can hold: the character keys and every key that has a scancode.
std::vector<Binding> storable_keys()
{
    // The pool for random key lists: every key that key_name can name. That is the character keys
    // 1 to 255, plus the keycode of every scancode.
    std::vector<Binding> keys;
    char name[64];
    for (Binding key = 1; key < 256; key++) {
        if (key_name(key, name, sizeof name)) keys.push_back(key);
    }
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; scancode++) {
        Binding key = SDL_SCANCODE_TO_KEYCODE(scancode);
        if (key_name(key, name, sizeof name)) keys.push_back(key);
    }
    return keys;
}

// Random settings over every field, with fixed seeds, so each run tests the same 40 sets of
// values.
TEST_F(SaveConfigTest, RandomSettingsReadBackTheSame)
{
    const std::vector<Binding> keys = storable_keys();
    ASSERT_GT(keys.size(), 150u);
    // The pad pool is inputs 0 to 20 plus 100 and 101.
    std::vector<Binding> pad_inputs = {100, 101};
    for (Binding b = 0; b <= 20; b++) pad_inputs.push_back(b);
    // Paths with spaces, brackets, comment signs, quotes, backslashes and a byte above 127; the
    // picks below take any of these six.
    const char* const paths[] = {"a.sfc",
                                 "C:\\Games\\Quel\\cart (v1.1) [!].sfc",
                                 "x = y; #z.smc",
                                 "[game].sfc",
                                 "caf\xE9 \"quoted\".sfc",
                                 "dir/with  two  spaces.sfc"};

    std::mt19937 random(20261216);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Fills a list with 0 to MAX_BINDINGS entries through add_binding. When chords is set, each
    // entry has an even chance of becoming a chord with a second, different pick; only pad hotkeys
    // pass true.
    auto fill = [&](BindingList& list, const std::vector<Binding>& pool, Binding empty, bool chords) {
        for (Binding& b : list.slots) b = empty;
        int count = pick(0, MAX_BINDINGS);
        for (int i = 0; i < count; i++) {
            Binding b = pool[pick(0, static_cast<int>(pool.size()) - 1)];
            if (chords && pick(0, 1)) {
                Binding other = pool[pick(0, static_cast<int>(pool.size()) - 1)];
                if (other != b) b = chord_code(b, other);
            }
            add_binding(list, b, empty);
        }
    };

    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        Settings s;
        reset_settings(s);
        s.rom = paths[pick(0, 5)];
        if (pick(0, 1)) s.high_scores_file = paths[pick(0, 5)];
        s.skip_intro = pick(0, 1), s.level = pick(-1, 55), s.hitbox = pick(100, 200), s.blood = pick(0, 1);
        s.high_scores = pick(0, 1), s.fullscreen = pick(0, 1), s.widescreen = pick(0, 4), s.filter = pick(0, 2);
        s.window_scale = pick(1, 8), s.smoothing = pick(0, 1), s.radar = pick(0, 1), s.audio_enabled = pick(0, 1);
        s.volume = pick(0, 100), s.effect_overlay = pick(0, 1), s.all_monster_sounds = pick(0, 1);
        s.controller_enabled = pick(0, 1), s.twin_stick = pick(0, 1), s.deadzone = pick(5, 90);
        s.move_stick = pick(0, 2), s.aim_stick = pick(0, 2);
        for (uint8_t& c : s.cheats) c = pick(0, 1);
        for (BindingList& l : s.pad_buttons) fill(l, pad_inputs, NO_PAD_INPUT, false);
        for (BindingList& l : s.pad_cycle) fill(l, pad_inputs, NO_PAD_INPUT, false);
        for (BindingList& l : s.pad_hotkeys) fill(l, pad_inputs, NO_PAD_INPUT, true);
        for (auto& player : s.key_buttons) {
            for (BindingList& l : player) fill(l, keys, NO_KEY, false);
        }
        for (BindingList& l : s.key_hotkeys) fill(l, keys, NO_KEY, false);

        use_file(path);
        // Even rounds save with no file, so the template is the base. Odd rounds merge into the
        // previous round's file.
        if (round % 2 == 0) std::filesystem::remove(path);
        settings = s;
        ASSERT_TRUE(save().saved);
        Settings back;
        EXPECT_EQ(load_back(back), "");
        // Loading records the path in ini_path, so s takes it before the comparison.
        std::strcpy(s.ini_path, config_file);
        EXPECT_EQ(visit_differences(back, s), "");
        EXPECT_TRUE(back == s);
    }
}

// Random base texts of setting-like lines, some broken. After the save they must read back as the
// saved values, and a second save must leave the bytes unchanged.
TEST_F(SaveConfigTest, AnyBaseTextReadsBackWithTheSavedValues)
{
    // Lines that look like settings, sections and comments in every spelling, some broken.
    const std::string fragments[] = {"[audio]",
                                     "[ Audio ]",
                                     "[controller buttons]",
                                     "[keyboard player 1]",
                                     "[keyboard_hotkeys]",
                                     "[controller hotkeys]",
                                     "[cheats]",
                                     "[junk]",
                                     "[audio",
                                     "[]",
                                     "volume = 3",
                                     "  Volume=7 ; c",
                                     "prev_weapon = l1",
                                     "quit = none",
                                     "quit =",
                                     "invincible_neighbours = on",
                                     "; volume = 1",
                                     "# x",
                                     "",
                                     "garbage",
                                     "=",
                                     "x = y",
                                     std::string("rom = a\0b", 9),
                                     "enabled = maybe",
                                     "up = Up, Down",
                                     "level = " + std::string(1200, '9'),
                                     "fullscreen = on" + std::string(1200, ' ') + "junk",
                                     "\t\f"};
    // "\r\r\n" mixes a lone CR with a CRLF in one line end.
    const char* const line_ends[] = {"\n", "\r\n", "\r\r\n"};
    std::mt19937 random(1151);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    for (int round = 0; round < 30; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        // About one round in four starts with a byte-order mark.
        std::string base = pick(0, 3) == 0 ? "\xEF\xBB\xBF" : "";
        int lines = pick(0, 40);
        for (int i = 0; i < lines; i++) {
            base += fragments[pick(0, static_cast<int>(std::size(fragments)) - 1)];
            // Only the last line may go without a line end, and it does half the time.
            if (i + 1 < lines || pick(0, 1)) base += line_ends[pick(0, 2)];
        }
        write_file(path, base);
        // Called after the write, so forget_config leaves the base unread and every setting is the
        // launcher's to write.
        use_file(path);
        settings.volume = pick(0, 100);
        settings.fullscreen = pick(0, 1);
        settings.level = pick(-1, 55);
        settings.cheats[CHEAT_INVINCIBLE_NEIGHBORS] = pick(0, 1);
        if (pick(0, 1)) set_list(settings.pad_hotkeys[HOTKEY_QUIT], {}, NO_PAD_INPUT);
        set_list(settings.pad_cycle[CYCLE_PREVIOUS_WEAPON], {pick(0, 20)}, NO_PAD_INPUT);
        // Taken before the save, since load_back overwrites the global settings.
        Settings saved = settings;
        ASSERT_TRUE(save().saved);
        std::string first = read_file(path);

        Settings back;
        load_back(back);
        std::strcpy(saved.ini_path, config_file);
        EXPECT_EQ(visit_differences(back, saved), "") << base;
        EXPECT_TRUE(back == saved);

        // A second save of the same values changes nothing.
        settings = saved;
        ASSERT_TRUE(save().saved);
        EXPECT_EQ(read_file(path), first);
    }
}

// A file at exactly the read limit still reads, but the settings it lacks would push it past the
// limit. The save must refuse and leave the file untouched.
TEST_F(SaveConfigTest, ASaveThatWouldOutgrowTheReadLimitLeavesTheFile)
{
    // At the limit the file still reads, but the settings it lacks would take it past.
    write_file(path, "[audio]\nvolume = 3\n; padding\n");
    // The file is padded to CONFIG_MAX_FILE_SIZE with zero bytes after the comment line.
    std::filesystem::resize_file(path, CONFIG_MAX_FILE_SIZE);
    // An unchanged modification time shows that the file was never opened for writing.
    const auto before = std::filesystem::last_write_time(path);
    ConfigSave result = save();
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "Saving would make quel.ini too large to be read again, so it was left as it was.");
    EXPECT_EQ(std::filesystem::file_size(path), CONFIG_MAX_FILE_SIZE);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(read_file(path).rfind("[audio]\nvolume = 3\n", 0), 0u);
    EXPECT_FALSE(file_exists(path + ".tmp"));
}

TEST_F(SaveConfigTest, LongPathsAndLoneCrLineEndsSurviveASave)
{
    std::string long_rom;
    while (long_rom.size() < 2500) long_rom += "folder " + std::to_string(long_rom.size()) + "/";
    long_rom += "cart.sfc";
    const std::string scores = std::string(1100, 's') + ".hi";
    // Lone CR line ends, spaces after the scores path, and a last line with no line end.
    const std::string before =
        "[game]\r; long ones\rrom=" + long_rom + "\rhigh_scores_file = " + scores + "  \r[audio]\rvolume = 5";
    write_file(path, before);
    Settings loaded;
    EXPECT_EQ(load_back(loaded), "");
    // The two spaces after the scores path are not part of the value read.
    EXPECT_EQ(loaded.rom, long_rom);
    EXPECT_EQ(loaded.high_scores_file, scores);

    settings = loaded;
    ASSERT_TRUE(save().saved);
    std::string after = read_file(path);
    // No LF is brought into a file of lone CRs.
    EXPECT_EQ(after.find('\n'), std::string::npos);
    // Unchanged lines stay byte for byte, spaces after the scores path included.
    EXPECT_EQ(after.rfind("[game]\r; long ones\rrom=" + long_rom + "\rhigh_scores_file = " + scores + "  \r", 0), 0u);
    // The last line is ended with a CR first; the missing audio settings then follow with CR ends.
    EXPECT_NE(after.find("\r[audio]\rvolume = 5\renabled = on\r"), std::string::npos);

    // A path longer than ever typed is written whole, and read back whole.
    settings.rom = long_rom + long_rom;
    ASSERT_TRUE(save().saved);
    Settings back;
    EXPECT_EQ(load_back(back), "");
    EXPECT_EQ(back.rom, long_rom + long_rom);
    EXPECT_NE(read_file(path).find("\rrom = " + long_rom + long_rom + "\r"), std::string::npos);
}

// Whatever text the reader takes without a report, a save writes back so that it reads as the
// same settings, and a second save changes nothing.
TEST(ConfigRoundTrip, EveryTextTheReaderAcceptsSurvivesASave)
{
    using namespace std::string_literals;
    // Headers in several spellings, each with lines its section takes.
    const struct {
        // The headers are alternative spellings of one section; the lines are ones that section
        // accepts.
        std::vector<std::string> headers;
        std::vector<std::string> lines;
    } sections[] = {
        {{"[game]", "[ GAME ]"},
         {"rom = " + std::string(1400, 'r'), "rom = caf\xE9\r.sfc", "rom=x.sfc", "rom = a\0b"s,
          "high_scores_file =", "level = none", "level = 7", "blood = RED", "Skip Intro = yes", "hitbox=200"}},
        {{"[video]"},
         {"widescreen = 16:9", "widescreen = 4:3", "aspect = 4:3", "filter=sharp",
          "fullscreen = on" + std::string(1200, ' ') + "x", "radar = Flashing"}},
        {{"[audio]", "[Audio]"}, {"volume = 3", "Volume=70", "enabled = yes", "volume = +5"}},
        {{"[controller]"}, {"deadzone = +30", "move_stick = None", "aim_stick = LEFT", "twin-stick = 0"}},
        {{"[controller buttons]", "[Controller-Buttons]"},
         {"prev_weapon = l1, dpup", "a = south, l2", "b = cross, cross", "next_item =", "select = share"}},
        {{"[controller hotkeys]"},
         {"quit = none", "quit =", "quick_save = l1+r1", "fullscreen = R1 + L1, start", "toggle_aspect = l3"}},
        {{"[keyboard]", "[keyboard player 1]"},
         {"up = W, Up", "b = \xE9", "b = Comma, Hash", "b = ,", "select = Keypad Enter", "b = Left Bracket"}},
        {{"[keyboard player 2]"}, {"up = Keypad 8", "start = Enter", "x = none"}},
        {{"[hotkeys]", "[keyboard_hotkeys]"}, {"quit = Esc", "quick_save = F5, F6", "cycle_filter = F2"}},
        {{"[cheats]"}, {"invincible_neighbours = on", "give_all = true", "always_run = off"}},
        {{"[mods]"}, {"anything = at all", "x"}},
    };
    // Blank, comment and whitespace lines that fit in any section.
    const std::string shared[] = {"", "; note", "# note", "   "};
    // Names and values the reader must refuse, or take only when a save can write them back.
    const std::string tricky[] = {"up = \x01",   "up = A\x02", "down = \x7f", "quit = Esc\x1b", "x = y",
                                  "b = \x01, Z", "up = \t",    "b = ]",       "rom =",          "volume = 100 ; loud"};
    // Each round uses one line end throughout.
    const char* const line_ends[] = {"\n", "\r\n", "\r"};
    std::mt19937 random(611);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Returns a reference to a random element of a fixed array.
    auto any = [&](const auto& list) -> const std::string& {
        return list[pick(0, static_cast<int>(std::size(list)) - 1)];
    };
    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 400; round++) {
        // Each round builds a text of one to five section blocks, each with up to five lines.
        const char* line_end = line_ends[pick(0, 2)];
        std::string text = pick(0, 3) == 0 ? "\xEF\xBB\xBF" : "";
        for (int blocks = pick(1, 5); blocks > 0; blocks--) {
            const auto& section = sections[pick(0, static_cast<int>(std::size(sections)) - 1)];
            text += any(section.headers) + line_end;
            for (int lines = pick(0, 5); lines > 0; lines--) {
                int kind = pick(0, 19);
                // One line in 20 is tricky, two in 20 are shared, and the rest belong to the
                // section.
                text += kind == 0 ? any(tricky) : kind < 3 ? any(shared) : any(section.lines);
                // Only the final line of the final block may go without a line end.
                if (blocks > 1 || lines > 1 || pick(0, 1)) text += line_end;
            }
        }
        Settings first;
        reset_settings(first);
        testing::internal::CaptureStdout();
        read_config_text(first, text.data(), text.size(), "t.ini");
        testing::internal::GetCapturedStdout();
        // A text that drew a report is only counted. The test needs both counts, so the tricky
        // lines must keep being refused now and then.
        if (first.bad_lines != 0) {
            refused++;
            continue;
        }
        accepted++;

        // The whole settings object is merged into the text, as a save does.
        TextBuffer saved = merge_settings(text.data(), text.size(), first);
        ASSERT_FALSE(saved.failed);
        Settings again;
        reset_settings(again);
        testing::internal::CaptureStdout();
        // The merged text is read from scratch and must draw no report and give the same settings.
        read_config_text(again, saved.data, saved.length, "t.ini");
        std::string reports = testing::internal::GetCapturedStdout();
        EXPECT_EQ(reports, "") << text;
        EXPECT_EQ(visit_differences(again, first), "") << text;
        EXPECT_TRUE(again == first) << text;

        // Merging the same settings into the merged text must give the same bytes.
        TextBuffer twice = merge_settings(saved.data, saved.length, again);
        EXPECT_EQ(std::string(twice.data, twice.length), std::string(saved.data, saved.length)) << text;
    }
    // Guards the generator: the counts prove that both accepted and refused texts occurred often
    // enough to mean something.
    EXPECT_GT(accepted, 150);
    EXPECT_GT(refused, 20);
}

// The template is literal text; every setting of the table stands in it once, in its section,
// in the table's order, with its default value.
TEST(ConfigTemplate, HoldsEverySettingOfTheTableAtItsDefault)
{
    Settings defaults;
    reset_settings(defaults);
    Settings read;
    reset_settings(read);
    testing::internal::CaptureStdout();
    // The template read as a file draws no report and gives exactly the defaults.
    read_config_text(read, config_template, std::strlen(config_template), "template");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(read == defaults);

    std::vector<std::string> lines;
    std::string section;
    for (size_t at = 0; at < std::strlen(config_template);) {
        // Every template line ends in a line feed, as ConfigTemplate.PlainAsciiLines checks, so
        // find never misses here.
        size_t end = std::string_view(config_template).find('\n', at);
        std::string line(config_template + at, end - at);
        at = end + 1;
        // Blank lines and ';' comments are skipped; the remaining lines are headers and settings.
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Strips the brackets and turns spaces into underscores, so "[controller buttons]"
            // becomes "controller_buttons", the style of config_sections names.
            section = line.substr(1, line.size() - 2);
            std::replace(section.begin(), section.end(), ' ', '_');
            continue;
        }
        lines.push_back(section + "." + line);
    }
    std::vector<std::string> expected;
    std::string value;
    for (const SettingInfo& info : setting_table) {
        // Each table setting gives "section.key = value", or "section.key =" when the value text
        // is empty, the form the writer produces.
        setting_value_text(defaults, info, value);
        expected.push_back(std::string(config_sections[info.section].name) + "." + info.key +
                           (value.empty() ? " =" : " = ") + value);
    }
    // The sections come in the table's order; within one, the template orders as it explains.
    auto section_order = [](const std::vector<std::string>& list) {
        std::vector<std::string> sections;
        for (const std::string& line : list) {
            std::string name = line.substr(0, line.find('.'));
            if (sections.empty() || sections.back() != name) sections.push_back(name);
        }
        return sections;
    };
    EXPECT_EQ(section_order(lines), section_order(expected));
    // After sorting, equal lists mean each setting stands in the template exactly once, in its
    // section, with its default value.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// Runs the launcher program itself. It loads a file of lone CRs, presses ctrl+s to save, and takes
// a screenshot. The saved file must keep its lone CRs and the long path, and gain the missing
// settings and sections with CR ends.
TEST(LauncherBinary, SavesAFileOfLoneCrsWithItsLongPathWhole)
{
    TempDir dir;
    const std::string rom = std::string(1500, 'c') + ".sfc";
    const std::string before = "; mine\r[game]\rrom=" + rom + "\r[audio]\rvolume = 5\r";
    write_file(dir.file("quel.ini"), before);
    RunResult r = run_launcher(
        {"--config", dir.file("quel.ini"), "--press", "ctrl+s", "--screenshot", dir.file("x.png")}, dir.path);
    // The launcher's error output is shown if it exits with any code other than 0.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string after = read_file(dir.file("quel.ini"));
    EXPECT_EQ(after.find('\n'), std::string::npos);
    EXPECT_EQ(after.rfind("; mine\r[game]\rrom=" + rom + "\r", 0), 0u);
    EXPECT_NE(after.find("\r[audio]\rvolume = 5\renabled = on\r"), std::string::npos);
    EXPECT_NE(after.find("\r[cheats]\rinvincible = off\r"), std::string::npos);
}

}  // namespace
