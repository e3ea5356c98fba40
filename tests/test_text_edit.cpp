// Path fields: typing, the caret, the clipboard, storing a commit, dropped cartridges and
// the folder-relative form of chosen paths.
#include "config/config_reader.h"
#include "config/settings.h"
#include "config/text_chars.h"
#include "input/path_fields.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/text_edit.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Linux file names have case; Windows compares them without.
#ifdef _WIN32
constexpr bool NAMES_WITHOUT_CASE = true;
#else
constexpr bool NAMES_WITHOUT_CASE = false;
#endif

constexpr int CARTRIDGE_ROW = 0;    // Game tab: "ROM"
constexpr int HIGH_SCORES_ROW = 6;  // Game tab: "High Scores File"

class TextEdit : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override
    {
        reset_world();
        config_dir[0] = '\0';
    }
    void TearDown() override { cancel_text_edit(); }

    // Opens the row's field and replaces its text as if typed (a text event is short).
    static void type_into(int row, const std::string& text)
    {
        ASSERT_LT(text.size(), size_t(TEXT_INPUT_BUFFER_SIZE));
        start_text_edit(row);
        ASSERT_TRUE(state.editing);
        text_edit_clear();
        text_edit_insert(text.c_str());
    }
    // Opens the row's field holding a long text, the caret at its end.
    static void fill_field(int row, const std::string& text)
    {
        start_text_edit(row);
        ASSERT_TRUE(state.editing);
        std::snprintf(state.edit_text, sizeof state.edit_text, "%s", text.c_str());
        state.edit_cursor = int(text.size());
    }
};

#ifdef _WIN32
// Runs as a test of its own with Wine in a Japanese locale, whose ANSI code page is 932, where
// QUEL_TEST_CODE_PAGE says so; elsewhere it is skipped.
using TextEditDoubleByte = TextEdit;

TEST_F(TextEditDoubleByte, ALeadAndItsTrailByteMoveAndGoTogether)
{
    if (!std::getenv("QUEL_TEST_CODE_PAGE")) GTEST_SKIP() << "needs the double-byte code page 932";
    int length = 0;
    ASSERT_EQ(decode_char("\x82\xA0", length), 0x3042u) << "the ANSI code page is not 932";
    // Katakana so, whose trail byte is a backslash, then a backslash, then hiragana a.
    fill_field(CARTRIDGE_ROW, "\x83\x5C\\\x82\xA0");
    struct Step {
        void (*key)();
        int cursor;
        const char* text;
    } steps[] = {
        {text_edit_left, 3, "\x83\x5C\\\x82\xA0"},
        {text_edit_left, 2, "\x83\x5C\\\x82\xA0"},
        {text_edit_left, 0, "\x83\x5C\\\x82\xA0"},
        {text_edit_right, 2, "\x83\x5C\\\x82\xA0"},
        {text_edit_delete, 2, "\x83\x5C\x82\xA0"},
        {text_edit_backspace, 0, "\x82\xA0"},
        {text_edit_delete, 0, ""},
    };
    for (const Step& step : steps) {
        step.key();
        EXPECT_EQ(state.edit_cursor, step.cursor);
        EXPECT_STREQ(state.edit_text, step.text);
    }
    // Typed text is stored in the code page: ge of katakana is two bytes.
    text_edit_insert("\xE3\x82\xB2");
    EXPECT_STREQ(state.edit_text, "\x83\x51");
    EXPECT_EQ(state.edit_cursor, 2);
}
#endif

TEST_F(TextEdit, StartCopiesThePathWithTheCaretAtTheEnd)
{
    settings.rom = "roms/quellmire.sfc";
    start_text_edit(CARTRIDGE_ROW);
    EXPECT_TRUE(state.editing);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_STREQ(state.edit_text, "roms/quellmire.sfc");
    EXPECT_EQ(state.edit_cursor, 18);

    cancel_text_edit();
    EXPECT_FALSE(SDL_IsTextInputActive());
    start_text_edit(1);  // "Skip Intro" is no path row
    EXPECT_FALSE(state.editing);
}

TEST_F(TextEdit, CommitTrimsSpacesAndOnePairOfQuotes)
{
    struct Case {
        const char* name;
        int row;
        const char* typed;
        const char* stored;
        const char* status;
    };
    const Case cases[] = {
        {"quoted with spaces around", CARTRIDGE_ROW, "  \"C:\\Games\\quel.sfc\"\t ", "C:\\Games\\quel.sfc", ""},
        {"one pair only, nothing trimmed again", CARTRIDGE_ROW, "\"\" a.sfc \"\"", "\" a.sfc \"", ""},
        {"a lone quote stays", HIGH_SCORES_ROW, "\"", "\"", ""},
        {"quote at one end only stays", HIGH_SCORES_ROW, "\"top.hiscore", "\"top.hiscore", ""},
        {"spaces inside stay", HIGH_SCORES_ROW, " my scores.hiscore ", "my scores.hiscore", ""},
        {"empty cartridge refused", CARTRIDGE_ROW, "   ", "old.sfc", "The cartridge needs a path; it is as it was."},
        {"empty quotes refused for the cartridge", CARTRIDGE_ROW, "\"\"", "old.sfc",
         "The cartridge needs a path; it is as it was."},
        {"empty high-score path stored", HIGH_SCORES_ROW, "  ", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launcher_state();
        settings.rom = "old.sfc";
        settings.high_scores_file = "old.hiscore";
        type_into(c.row, c.typed);
        commit_text_edit();
        EXPECT_FALSE(state.editing);
        EXPECT_FALSE(SDL_IsTextInputActive());
        EXPECT_EQ(c.row == CARTRIDGE_ROW ? settings.rom : settings.high_scores_file, c.stored);
        EXPECT_STREQ(state.status_message, c.status);
        // The cartridge is checked once it was edited, unless the commit was refused.
        bool refused = c.status[0] != '\0';
        EXPECT_EQ(state.show_rom_missing, c.row == CARTRIDGE_ROW && !refused);
    }
}

TEST_F(TextEdit, APathLongerThanTheFieldIsNotEditedIntoACutCopy)
{
    const struct {
        int row;
        size_t length;
        bool edits;
    } cases[] = {
        {CARTRIDGE_ROW, PATH_SIZE - 1, true},
        {CARTRIDGE_ROW, PATH_SIZE, false},
        {HIGH_SCORES_ROW, 3000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        clear_status();
        const std::string path = std::string(c.length - 4, 'p') + ".sfc";
        (c.row == CARTRIDGE_ROW ? settings.rom : settings.high_scores_file) = path;
        start_text_edit(c.row);
        EXPECT_EQ(state.editing, c.edits);
        EXPECT_STREQ(state.status_message,
                     c.edits ? "" : "That path is longer than the field can hold, so it was left as it was.");
        commit_text_edit();
        EXPECT_EQ(c.row == CARTRIDGE_ROW ? settings.rom : settings.high_scores_file, path);
    }
}

TEST_F(TextEdit, CommitOfAnUnchangedCartridgeStillChecksIt)
{
    settings.rom = "quel.sfc";
    start_text_edit(CARTRIDGE_ROW);
    commit_text_edit();
    EXPECT_EQ(settings.rom, "quel.sfc");
    EXPECT_TRUE(state.show_rom_missing);
}

TEST_F(TextEdit, NothingIsStoredWithoutARunningEdit)
{
    // Save commits any edit; after Escape the dropped text must not come back.
    settings.rom = "kept.sfc";
    type_into(CARTRIDGE_ROW, "typed.sfc");
    cancel_text_edit();
    commit_text_edit();
    EXPECT_EQ(settings.rom, "kept.sfc");
    EXPECT_FALSE(state.show_rom_missing);

    text_edit_insert("x");
    text_edit_clear();
    EXPECT_STREQ(state.edit_text, "typed.sfc");
}

TEST_F(TextEdit, CommitOnARowThatIsNoLongerShownStoresNothing)
{
    settings.rom = "kept.sfc";
    type_into(CARTRIDGE_ROW, "typed.sfc");
    state.current_tab = TAB_VIDEO;  // row 0 there is "Fullscreen"
    commit_text_edit();
    EXPECT_FALSE(state.editing);
    EXPECT_EQ(settings.rom, "kept.sfc");
}

TEST_F(TextEdit, CaretAndByteEditsStayInsideTheText)
{
    struct Step {
        void (*op)();
        const char* text;
        int caret;
    };
    // From "abc" with the caret at the end.
    const Step steps[] = {
        {text_edit_delete, "abc", 3},  // nothing at the caret
        {text_edit_right, "abc", 3},   // not beyond the end
        {text_edit_left, "abc", 2},    {text_edit_backspace, "ac", 1}, {text_edit_delete, "a", 1},
        {text_edit_home, "a", 0},      {text_edit_left, "a", 0},  // not below 0
        {text_edit_backspace, "a", 0},                            // nothing before the caret
        {text_edit_end, "a", 1},       {text_edit_clear, "", 0},
    };
    type_into(HIGH_SCORES_ROW, "abc");
    for (const Step& step : steps) {
        step.op();
        EXPECT_STREQ(state.edit_text, step.text);
        EXPECT_EQ(state.edit_cursor, step.caret);
    }
}

TEST_F(TextEdit, TypedLettersAreWholeCharactersForBackspaceAndTheFile)
{
    // SDL types UTF-8; what reaches the field is the system's text (Latin-1 on Windows here).
    const char* cafe = PLATFORM_TEXT_UTF8 ? "caf\xC3\xA9" : "caf\xE9";
    struct Case {
        const char* name;
        const char* typed;
        int backspaces;
        const char* stored;
    };
    const Case cases[] = {
        {"e acute, then Backspace: nothing added", "\xC3\xA9", 1, "old.sfc"},
        {"euro sign, then Backspace", "\xE2\x82\xAC", 1, "old.sfc"},
        {"cafe with its accent", "caf\xC3\xA9", 0, cafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.rom = "old.sfc";
        start_text_edit(CARTRIDGE_ROW);
        if (std::strcmp(c.stored, "old.sfc") != 0) text_edit_clear();
        text_edit_insert(c.typed);
        for (int i = 0; i < c.backspaces; ++i) text_edit_backspace();
        commit_text_edit();
        EXPECT_EQ(settings.rom, c.stored);
    }
}

#ifndef _WIN32
TEST_F(TextEdit, CaretAndEditsStepOverWholeUtf8Characters)
{
    struct Step {
        void (*op)();
        const char* text;
        int caret;
    };
    // From "a", e acute (2 bytes), the euro sign (3), a face (4), "b"; the caret at the end.
    const Step steps[] = {
        {text_edit_left,
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
         "b",
         10},
        {text_edit_left,
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
         "b",
         6},
        {text_edit_backspace,
         "a\xC3\xA9\xF0\x9F\x98\x80"
         "b",
         3},
        {text_edit_delete,
         "a\xC3\xA9"
         "b",
         3},
        {text_edit_left,
         "a\xC3\xA9"
         "b",
         1},
        {text_edit_right,
         "a\xC3\xA9"
         "b",
         3},
        {text_edit_home,
         "a\xC3\xA9"
         "b",
         0},
        {text_edit_right,
         "a\xC3\xA9"
         "b",
         1},
        {text_edit_delete, "ab", 1},
    };
    type_into(HIGH_SCORES_ROW,
              "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
              "b");
    ASSERT_EQ(state.edit_cursor, 11);
    for (const Step& step : steps) {
        step.op();
        EXPECT_STREQ(state.edit_text, step.text);
        EXPECT_EQ(state.edit_cursor, step.caret);
    }
}

TEST_F(TextEdit, BytesThatAreNoUtf8AreOneCharacterEach)
{
    // A Latin-1 "\xE9t\xE9" from an old file, and a lone lead byte left by an earlier version.
    struct Case {
        const char* text;
        int left_stops[4];  // caret positions after Left from the end, until 0
    };
    const Case cases[] = {
        {"\xE9t\xE9", {2, 1, 0, 0}},
        {"x\xC3", {1, 0, 0, 0}},
        {"\xC3\xA9\xA9", {2, 0, 0, 0}},  // a stray continuation byte after a whole character
        {"\xE0\x80\x80", {2, 1, 0, 0}},  // an overlong form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fill_field(HIGH_SCORES_ROW, c.text);
        for (int stop : c.left_stops) {
            text_edit_left();
            EXPECT_EQ(state.edit_cursor, stop);
        }
        // Backspace at the end takes what the first Left stepped over.
        text_edit_end();
        text_edit_backspace();
        EXPECT_EQ(std::string(state.edit_text), std::string(c.text, size_t(c.left_stops[0])));
    }
}

TEST_F(TextEdit, NoLimitCutsACharacter)
{
    struct Case {
        const char* name;
        std::string field;
        bool paste;
        std::string added;
        bool taken;
    };
    std::string six_hundred_e_acutes, euro_signs;
    for (int i = 0; i < 600; ++i) six_hundred_e_acutes += "\xC3\xA9";
    for (int i = 0; i < 7; ++i) euro_signs += "\xE2\x82\xAC";
    const std::string a1000(1000, 'a');
    const Case cases[] = {
        // 1200 bytes: the 1024-byte buffer holds 511 whole characters (1022 bytes), which
        // would fit the field, but the path would be another one.
        {"a paste cut by the clipboard buffer is refused", "", true, six_hundred_e_acutes, false},
        {"seven euro signs pasted at 1000 bytes are taken", a1000, true, euro_signs, true},
        {"seven typed are taken", a1000, false, euro_signs, true},
        {"eight are refused whole", a1000, false, euro_signs + "\xE2\x82\xAC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_field(HIGH_SCORES_ROW, c.field);
        if (c.paste) {
            SDL_SetClipboardText(c.added.c_str());
            text_edit_paste();
        } else {
            text_edit_insert(c.added.c_str());
        }
        EXPECT_EQ(std::string(state.edit_text), c.taken ? c.field + c.added : c.field);
    }
}
#endif

TEST_F(TextEdit, TypedTextGoesInAtTheCaret)
{
    type_into(HIGH_SCORES_ROW, "scores.hiscore");
    text_edit_home();
    text_edit_insert("my ");
    EXPECT_STREQ(state.edit_text, "my scores.hiscore");
    EXPECT_EQ(state.edit_cursor, 3);
}

TEST_F(TextEdit, TextThatWouldReach1023BytesIsRefusedWhole)
{
    struct Case {
        const char* name;
        bool paste;
        size_t added;
        bool taken;
    };
    const Case cases[] = {
        {"30-byte paste refused", true, 30, false},   {"22-byte paste taken", true, 22, true},
        {"23-byte paste refused", true, 23, false},   {"22 typed bytes taken", false, 22, true},
        {"23 typed bytes refused", false, 23, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_field(HIGH_SCORES_ROW, std::string(1000, 'a'));
        std::string added(c.added, 'b');
        if (c.paste) {
            SDL_SetClipboardText(added.c_str());
            text_edit_paste();
        } else {
            text_edit_insert(added.c_str());
        }
        EXPECT_EQ(std::strlen(state.edit_text), c.taken ? 1000 + c.added : 1000);
        EXPECT_EQ(state.edit_cursor, c.taken ? int(1000 + c.added) : 1000);
    }
}

TEST_F(TextEdit, PasteTakesTheFirstLineOnly)
{
    struct Case {
        const char* clipboard;
        const char* text;
    };
    // A first line that fits is taken however long the rest; one that does not is refused.
    static const std::string long_rest = "/roms/one.sfc\n" + std::string(3000, 'r');
    static const std::string long_first = std::string(1500, 'p') + "\nshort";
    const Case cases[] = {
        {"/roms/one.sfc\n/roms/two.sfc\n/roms/three.sfc", "x/roms/one.sfc"},
        {"/roms/one.sfc\r\nsecond", "x/roms/one.sfc"},
        {"\nsecond line", "x"},
        {"single", "xsingle"},
        {long_rest.c_str(), "x/roms/one.sfc"},
        {long_first.c_str(), "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        type_into(HIGH_SCORES_ROW, "x");
        SDL_SetClipboardText(c.clipboard);
        text_edit_paste();
        EXPECT_STREQ(state.edit_text, c.text);
        EXPECT_EQ(state.edit_cursor, int(std::strlen(c.text)));
    }
}

TEST_F(TextEdit, MakeRelativeCutsTheConfigurationFolderAsTheSystemComparesNames)
{
    struct Case {
        const char* dir;
        const char* path;
        const char* relative;
        const char* relative_without_case;  // where names have no case (Windows)
    };
    const Case cases[] = {
        {"/home/ada/Quel/", "/home/ada/Quel/roms/q.sfc", "roms/q.sfc", "roms/q.sfc"},
        {"/home/ada/Quel/", "/HOME/ADA/quel/q.sfc", "/HOME/ADA/quel/q.sfc", "q.sfc"},
        {"/tmp/Quel/", "/tmp/quel/rom.sfc", "/tmp/quel/rom.sfc", "rom.sfc"},
        {"C:\\Games\\Quel\\", "c:\\games\\quel\\rom.sfc", "c:\\games\\quel\\rom.sfc", "rom.sfc"},
        {"/home/ada/Quel/", "/home/ada/Quellmire/q.sfc", "/home/ada/Quellmire/q.sfc", "/home/ada/Quellmire/q.sfc"},
        {"/home/ada/Quel/", "/home/ada/Quel", "/home/ada/Quel", "/home/ada/Quel"},
        {"", "/home/ada/q.sfc", "/home/ada/q.sfc", "/home/ada/q.sfc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::strcpy(config_dir, c.dir);
        EXPECT_STREQ(make_relative(c.path), NAMES_WITHOUT_CASE ? c.relative_without_case : c.relative);
    }
}

TEST_F(TextEdit, SetPathSettingChoosesTheSettingByCode)
{
    set_path_setting(SET_HIGH_SCORES_FILE, "top.hiscore");
    EXPECT_EQ(settings.high_scores_file, "top.hiscore");
    EXPECT_FALSE(state.show_rom_missing);
    set_path_setting(SET_ROM, "q.sfc");
    EXPECT_EQ(settings.rom, "q.sfc");
    EXPECT_TRUE(state.show_rom_missing);
}

class DroppedFile : public TextEdit {
protected:
    void SetUp() override
    {
        TextEdit::SetUp();
        std::strcpy(config_dir, "/home/ada/Quel/");
        settings.rom = "old.sfc";
        set_status("An earlier message.");
    }
};

TEST_F(DroppedFile, OnlySfcAndSmcFilesBecomeTheCartridge)
{
    struct Case {
        const char* dropped;
        const char* rom;
        const char* status;
    };
    const char* refused = "That is not a .sfc or .smc file.";
    const Case cases[] = {
        {"/home/ada/Quel/roms/Quellmire.SFC", "roms/Quellmire.SFC", ""},
        {"/HOME/ada/quel/q.smc", NAMES_WITHOUT_CASE ? "q.smc" : "/HOME/ada/quel/q.smc", ""},
        {"/media/usb/quellmire (copy).sfc", "/media/usb/quellmire (copy).sfc", ""},
        {"/home/ada/Quel/q.sfc.bak", "old.sfc", refused},
        {"/home/ada/Quel/quellmire", "old.sfc", refused},
        {"/home/ada/Quel.sfc/readme", "old.sfc", refused},
        {"/home/ada/Quel/sfc", "old.sfc", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        SetUp();
        drop_file(c.dropped);
        EXPECT_EQ(settings.rom, c.rom);
        EXPECT_STREQ(state.status_message, c.status[0] ? c.status : "");
        EXPECT_EQ(state.show_rom_missing, c.status[0] == '\0');
    }
}

TEST_F(DroppedFile, AcceptedDropEndsAnEditWithoutStoringIt)
{
    type_into(HIGH_SCORES_ROW, "typed.hiscore");
    drop_file("/tmp/q.sfc");
    EXPECT_FALSE(state.editing);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(settings.high_scores_file, "");
    EXPECT_EQ(settings.rom, "/tmp/q.sfc");
}

TEST_F(DroppedFile, RefusedDropLeavesTheEditRunning)
{
    type_into(HIGH_SCORES_ROW, "typed.hiscore");
    drop_file("/tmp/notes.txt");
    EXPECT_TRUE(state.editing);
    EXPECT_STREQ(state.edit_text, "typed.hiscore");
}

TEST_F(DroppedFile, PathTooLongToHoldIsRefusedNeverCut)
{
    // Cut to 1023 bytes this path would still end in .sfc, and name another file.
    std::string kept = "/media/" + std::string(1023 - 7 - 4, 'r') + ".sfc";
    ASSERT_EQ(kept.size(), 1023u);
    for (const std::string& dropped : {kept + ".old.sfc", kept + "/x.sfc"}) {
        SetUp();
        drop_file(dropped.c_str());
        EXPECT_EQ(settings.rom, "old.sfc");
        EXPECT_STREQ(state.status_message, "That path is too long, so it was not used.");
        EXPECT_FALSE(state.show_rom_missing);
    }
    // One byte less is held whole.
    SetUp();
    drop_file(kept.c_str());
    EXPECT_EQ(settings.rom, kept);
}

TEST_F(DroppedFile, PathWithALineBreakIsRefused)
{
    // quel.ini holds one setting a line; such a path would split it.
    for (const char* dropped : {"/tmp/evil\n[cheats]\ninvincible=1\n.sfc", "/tmp/a\rb.sfc"}) {
        SetUp();
        type_into(HIGH_SCORES_ROW, "typed");
        drop_file(dropped);
        EXPECT_EQ(settings.rom, "old.sfc");
        EXPECT_STREQ(state.status_message, "That path has a line break in it, so it was not used.");
        EXPECT_FALSE(state.show_rom_missing);
        EXPECT_TRUE(state.editing);
    }
}

TEST_F(DroppedFile, TextWithoutAnAnsiFormIsRefusedOnWindows)
{
    // Windows keeps paths in its ANSI code page (1252 here); a character outside it would be
    // stored as raw UTF-8 bytes, naming another file. Such text is refused whole, as a line
    // break is, and nothing changes. Where paths are UTF-8 it is taken as it comes.
#ifdef _WIN32
    const bool refused = true;
#else
    const bool refused = false;
#endif
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC";  // two characters with no place in 1252
    struct Case {
        const char* name;
        std::string text;
        void (*act)(const std::string& text);
        std::string rom, edit_text;  // what a taken text gives
        bool refusable;              // false: the text has an ANSI form (or is not looked at)
    };
    const Case cases[] = {
        {"a dropped cartridge", "/roms/" + japanese + ".sfc", [](const std::string& t) { drop_file(t.c_str()); },
         "/roms/" + japanese + ".sfc", "x", true},
        {"a typed character", japanese, [](const std::string& t) { text_edit_insert(t.c_str()); }, "old.sfc",
         "x" + japanese, true},
        {"a pasted path", "/roms/" + japanese + ".sfc\nnext",
         [](const std::string& t) {
             SDL_SetClipboardText(t.c_str());
             text_edit_paste();
         },
         "old.sfc", "x/roms/" + japanese + ".sfc", true},
        {"a paste whose second line has them", "/roms/q.sfc\n" + japanese,
         [](const std::string& t) {
             SDL_SetClipboardText(t.c_str());
             text_edit_paste();
         },
         "old.sfc", "x/roms/q.sfc", false},
        {"a dropped cartridge in code page 1252", "/roms/Pok\xC3\xA9mon.sfc",
         [](const std::string& t) { drop_file(t.c_str()); },
#ifdef _WIN32
         "/roms/Pok\xE9mon.sfc",
#else
         "/roms/Pok\xC3\xA9mon.sfc",
#endif
         "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        type_into(HIGH_SCORES_ROW, "x");
        c.act(c.text);
        if (refused && c.refusable) {
            EXPECT_EQ(settings.rom, "old.sfc");
            EXPECT_STREQ(state.edit_text, "x");
            EXPECT_TRUE(state.editing);
            EXPECT_FALSE(state.show_rom_missing);
            EXPECT_STREQ(state.status_message, "That path has characters quel.ini cannot hold, so it was not used.");
        } else {
            EXPECT_EQ(std::string(settings.rom), c.rom);
            if (state.editing) {
                EXPECT_EQ(std::string(state.edit_text), c.edit_text);
            }
        }
    }
}

}  // namespace
