// The file chooser drawn in the window: the folder listing under it, its order and filters over
// a fixture folder, moving, opening and picking, and every input from the pad, the keys and
// the mouse through dispatch_event.
#include "config/config_reader.h"
#include "config/settings.h"
#include "input/dispatch.h"
#include "platform/platform.h"
#include "screen/file_chooser.h"
#include "screen/launcher_state.h"
#include "screen/natural_order.h"
#include "screen/rows.h"
#include "support/test_support.h"
#include "support/test_world.h"
#include "support/virtual_pad.h"
#include "test_draw_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Every folder path and folder label in these tests is built with this separator, so the same
// expectations hold with '/' and with '\'.
constexpr char SEP = PLATFORM_SEPARATOR;

// Each pair is checked in both directions, so natural_less must be a strict order: the first name
// sorts before the second, and never the other way round.
TEST(NaturalOrder, CaseBlindWithNumbersByValue)
{
    const struct {
        const char* a;
        const char* b;
    } before[] = {
        {"Disc 2", "Disc 10"},
        {"disc 9.sfc", "DISC 10.sfc"},
        {"a", "B"},
        {"B", "c"},
        {"x1", "x01a"},       // equal numbers: the rest decides
        {"x", "x0"},          // a shorter name first
        {"file07", "file7"},  // equal but for zeros: by bytes, so the order is total
        {"9", "a"},
        {"track 2 b", "track 10 a"},
        {"Z", "z"},  // equal but for case: by bytes
    };
    for (const auto& c : before) {
        EXPECT_TRUE(natural_less(c.a, c.b)) << c.a << " < " << c.b;
        EXPECT_FALSE(natural_less(c.b, c.a)) << c.b << " !< " << c.a;
    }
    // Identical names are not less than each other, which keeps the order irreflexive as sorting
    // requires.
    EXPECT_FALSE(natural_less("same", "same"));
}

// The file's content never matters here; one byte is enough for the entry to exist and be listed.
void make_file(const std::string& path) { write_file(path, "x"); }

// Gathers the label of every chooser item in display order, so one comparison checks both the
// order and the wording of the listing.
std::vector<std::string> labels()
{
    std::vector<std::string> out;
    for (const ChooserItem& item : state.chooser.items) out.push_back(chooser_item_label(state.chooser, item));
    return out;
}

std::string selected_label()
{
    const FileChooser& c = state.chooser;
    if (c.selected < 0 || c.selected >= int(c.items.size())) return "<none>";
    return chooser_item_label(c, c.items[size_t(c.selected)]);
}

// Folders are labelled with a trailing separator: "Sub" becomes "Sub/" on Linux and "Sub\" on
// Windows.
std::string folder_label(const char* name) { return std::string(name) + SEP; }

// A folder with what a real machine has: names in mixed case and with numbers, hidden entries,
// a sub-folder, and (on Linux) links, a link loop, a pipe and a folder nobody may read.
class Chooser : public testing::Test {
protected:
    // The world is reset first, then the frame height and scale are fixed, so page sizes in the
    // chooser are the same on every run.
    void SetUp() override
    {
        reset_world();
        frame_height = 691;
        ui_scale = 1;
        // root ends in the separator, so every name below is appended to it directly.
        root = dir.path + SEP;
        for (const char* name : {"b.sfc", "A.SFC", "Disc 10.smc", "Disc 2.smc", "notes.txt"}) make_file(root + name);
        platform_make_folders(root + "Sub" + SEP);
        make_file(root + "Sub" + SEP + "inner.sfc");
#ifdef _WIN32
        make_file(root + "hidden.sfc");
        SetFileAttributesA((root + "hidden.sfc").c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
        make_file(root + ".hidden.sfc");
        platform_make_folders(root + ".git/");
        ASSERT_EQ(symlink("b.sfc", (root + "link.sfc").c_str()), 0);
        ASSERT_EQ(symlink("Sub", (root + "dirlink").c_str()), 0);
        ASSERT_EQ(symlink("loop", (root + "loop").c_str()), 0);
        ASSERT_EQ(symlink("nothing.sfc", (root + "dangling.sfc").c_str()), 0);
        ASSERT_EQ(mkfifo((root + "pipe.sfc").c_str(), 0600), 0);
        platform_make_folders(root + "locked/");
        // With mode 0 the folder cannot be read except by root. TearDown sets 0700 again so the
        // temporary folder can be removed.
        chmod((root + "locked").c_str(), 0);
#endif
        // config_dir points at the fixture folder, so relative stored paths and the
        // configuration's place both resolve against root.
        std::snprintf(config_dir, sizeof config_dir, "%s", root.c_str());
    }
    // Closing the chooser here keeps its state from leaking into the next test through the shared
    // state object.
    void TearDown() override
    {
        close_file_chooser();
        config_dir[0] = '\0';
#ifndef _WIN32
        // This must run before the TempDir member is destroyed, which happens after TearDown
        // returns; an unreadable folder could not be emptied.
        chmod((root + "locked").c_str(), 0700);
#endif
    }

    TempDir dir;
    std::string root;
};

#ifndef _WIN32
// The listing function is called directly here, without the chooser. Both lists are sorted with
// std::sort because only membership is checked. The hidden name, the .git folder and the pipe must
// all be absent.
TEST_F(Chooser, ListingFollowsLinksAndLeavesOutHiddenEntriesAndPipes)
{
    std::vector<FolderEntry> entries;
    unsigned long error = 0;
    ASSERT_TRUE(platform_list_folder(root, entries, error));
    std::vector<std::string> folders, files;
    for (const FolderEntry& e : entries) (e.folder ? folders : files).push_back(e.name);
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // A link loop is a folder whose opening fails; a link to nothing is a file that is not there.
    EXPECT_EQ(folders, (std::vector<std::string>{"Sub", "dirlink", "locked", "loop"}));
    EXPECT_EQ(files, (std::vector<std::string>{"A.SFC", "Disc 10.smc", "Disc 2.smc", "b.sfc", "dangling.sfc",
                                               "link.sfc", "notes.txt"}));

    // A failed listing returns false and reports the errno value through error: ELOOP for the
    // self-linking entry, ENOENT for a path that does not exist.
    EXPECT_FALSE(platform_list_folder(root + "loop/", entries, error));
    EXPECT_EQ(error, unsigned(ELOOP));
    EXPECT_FALSE(platform_list_folder(root + "gone/", entries, error));
    EXPECT_EQ(error, unsigned(ENOENT));
}

// The result travels back through the child's exit status. 0 means permission was denied as
// expected, 1 means the folder was listed, 2 means another error, and 77 means privileges could
// not be dropped, which makes the parent skip.
TEST_F(Chooser, AFolderTheUserMayNotReadFailsWithPermissionDenied)
{
    // Root reads every folder: the listing runs as nobody, in a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, because once the user is unprivileged it can no
        // longer change its group ids.
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(77);
        std::vector<FolderEntry> entries;
        unsigned long error = 0;
        const bool listed = platform_list_folder(root + "locked/", entries, error);
        // _exit leaves the child without running the test framework's exit handlers or the
        // fixture's teardown, which belong to the parent.
        _exit(listed ? 1 : error == EACCES ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that died from a signal has no exit code to read, so the assertion stops the test
    // before WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the folder was listed, 2: another error";
}
#endif

// Expected order: ".." first, then folders, then files. Names compare without regard to case and
// numbers by value, so "Disc 2" comes before "Disc 10". On Linux the broken link and the loop also
// show, as a file and a folder.
TEST_F(Chooser, OrderAndFiltersForEachPathSetting)
{
#ifdef _WIN32
    const std::vector<std::string> folders = {"..", folder_label("Sub")};
    const std::vector<std::string> cartridges = {"A.SFC", "b.sfc", "Disc 2.smc", "Disc 10.smc"};
    const std::vector<std::string> other = {"A.SFC", "b.sfc", "Disc 2.smc", "Disc 10.smc", "notes.txt"};
#else
    const std::vector<std::string> folders = {"..", "dirlink/", "locked/", "loop/", "Sub/"};
    const std::vector<std::string> cartridges = {"A.SFC",      "b.sfc",       "dangling.sfc",
                                                 "Disc 2.smc", "Disc 10.smc", "link.sfc"};
    const std::vector<std::string> other = {"A.SFC",       "b.sfc",    "dangling.sfc", "Disc 2.smc",
                                            "Disc 10.smc", "link.sfc", "notes.txt"};
#endif
    // Takes its first list by value and returns it with the second appended, so the shared
    // expectation lists are left untouched.
    auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    open_file_chooser(SET_ROM, root);
    EXPECT_EQ(labels(), joined(folders, cartridges));
    EXPECT_EQ(chooser_title(state.chooser), "The cartridge: SNES cartridges (*.sfc, *.smc)");
    // Each toggle switches between the cartridge filter and all files. Two toggles bring back the
    // first listing, and the title changes with each toggle.
    chooser_toggle_filter();
    EXPECT_EQ(labels(), joined(folders, other));
    EXPECT_EQ(chooser_title(state.chooser), "The cartridge: all files");
    chooser_toggle_filter();
    EXPECT_EQ(labels(), joined(folders, cartridges));

    // The high-score file is a file to write: "Save here as" comes first, then every file.
    settings.high_scores_file = "scores.dat";
    // For a file to write, a "Save here as" entry is placed right after ".." and before the
    // folders. The expected list is built from the folders without their own "..".
    open_file_chooser(SET_HIGH_SCORES_FILE, root + "scores.dat");
    std::vector<std::string> expected = {"..", "Save here as scores.dat"};
    expected = joined(expected, std::vector<std::string>(folders.begin() + 1, folders.end()));
    EXPECT_EQ(labels(), joined(expected, other));
    // scores.dat does not exist in root, so the selection falls back to index 0, the ".." entry.
    EXPECT_EQ(state.chooser.selected, 0) << "the current file does not exist: the first entry";
}

TEST_F(Chooser, StartsOnTheCurrentFileAndGoingUpSelectsTheFolderLeft)
{
    // Opening on a file lists its folder and selects that file.
    open_file_chooser(SET_ROM, root + "Disc 2.smc");
    EXPECT_EQ(state.chooser.folder, root);
    EXPECT_EQ(selected_label(), "Disc 2.smc");

    // Into Sub: its first entry is selected; up again: Sub is.
    const std::vector<std::string> shown = labels();
    state.chooser.selected = int(std::find(shown.begin(), shown.end(), folder_label("Sub")) - shown.begin());
    ASSERT_EQ(selected_label(), folder_label("Sub"));
    chooser_activate();
    EXPECT_EQ(state.chooser.folder, root + "Sub" + SEP);
    EXPECT_EQ(labels(), (std::vector<std::string>{"..", "inner.sfc"}));
    EXPECT_EQ(selected_label(), "..");
    // Going up selects the folder just left, not the first entry.
    chooser_parent();
    EXPECT_EQ(state.chooser.folder, root);
    EXPECT_EQ(selected_label(), folder_label("Sub"));
    // ".." does the same.
    chooser_activate();
    chooser_to_end(-1);
    chooser_activate();
    EXPECT_EQ(selected_label(), folder_label("Sub"));
}

TEST_F(Chooser, AFolderThatCannotBeOpenedLeavesTheChooserWhereItWas)
{
    open_file_chooser(SET_ROM, root + "b.sfc");
    const std::vector<std::string> before = labels();
#ifndef _WIN32
    state.chooser.selected = int(std::find(before.begin(), before.end(), "loop/") - before.begin());
    // Opening the looping link fails, so the chooser keeps its folder, listing and selection and
    // only reports why in the status line.
    chooser_activate();
    EXPECT_STREQ(state.status_message, "This folder cannot be opened (the path has too many symbolic links).");
    EXPECT_EQ(state.chooser.folder, root);
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(selected_label(), "loop/");
#endif
    // A folder deleted while it is shown reads as unreadable on the next opening.
    clear_status();
    state.chooser.selected = int(std::find(before.begin(), before.end(), folder_label("Sub")) - before.begin());
    // Sub has to be emptied first: both folder removal calls remove only empty folders.
    std::remove((root + "Sub" + SEP + "inner.sfc").c_str());
#ifdef _WIN32
    RemoveDirectoryA((root + "Sub").c_str());
#else
    rmdir((root + "Sub").c_str());
#endif
    // The listing still offers Sub/, since it is not read again until something is activated; this
    // opening finds the folder gone.
    chooser_activate();
    EXPECT_STREQ(state.status_message, "This folder cannot be opened (it does not exist).");
    EXPECT_EQ(state.chooser.folder, root);
    EXPECT_TRUE(state.chooser.open);
}

// The rule, as the cases show: a path inside or below the configuration folder is stored relative
// to it, and any other path is stored whole.
TEST_F(Chooser, PickingStoresThePathAsTheDialogDoes)
{
    struct Case {
        const char* name;
        int code;
        std::string start;   // where the chooser opens
        std::string select;  // the label picked
        std::string stored;  // the setting afterwards
    };
    TempDir elsewhere;
    make_file(elsewhere.file("far.sfc"));
    const Case cases[] = {
        {"inside the configuration folder: relative", SET_ROM, root, "Disc 10.smc", "Disc 10.smc"},
        {"below it", SET_ROM, root + "Sub" + SEP, "inner.sfc", std::string("Sub") + SEP + "inner.sfc"},
        {"elsewhere: whole", SET_ROM, elsewhere.path + SEP, "far.sfc", elsewhere.path + SEP + "far.sfc"},
        {"save here, with the current name", SET_HIGH_SCORES_FILE, root + "Sub" + SEP + "mine.hiscore",
         "Save here as mine.hiscore", std::string("Sub") + SEP + "mine.hiscore"},
        {"save here, the game's own name when empty", SET_HIGH_SCORES_FILE, root, "Save here as quel.hiscore",
         "quel.hiscore"},
        {"an existing file to replace", SET_HIGH_SCORES_FILE, root, "notes.txt", "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name after the last separator becomes the current value. A start that ends in the
        // separator gives an empty name, which the "game's own name when empty" case relies on to
        // get "quel.hiscore".
        const std::string start_name = c.start.substr(c.start.find_last_of(SEP) + 1);
        path_setting(settings, c.code) = start_name;
        open_file_chooser(c.code, c.start);
        const std::vector<std::string> shown = labels();
        const auto at = std::find(shown.begin(), shown.end(), c.select);
        ASSERT_NE(at, shown.end());
        // The expectations require that this click closes the chooser and stores the picked path
        // in the setting.
        chooser_click(int(at - shown.begin()), true);
        EXPECT_FALSE(state.chooser.open);
        EXPECT_EQ(path_setting(settings, c.code), c.stored);
    }
    // Checked once after the loop. The SET_ROM cases above are the picks that can have set this
    // flag.
    EXPECT_TRUE(state.show_rom_missing) << "a chosen cartridge is checked, as a typed one is";
}

// Six levels of 200-character names go well past what the path field holds. The test skips where
// the system cannot make or list such a path, so the refusal is tested only where it is reachable.
TEST_F(Chooser, APathTooLongForTheFieldIsRefused)
{
    std::string deep = root;
    for (int i = 0; i < 6; i++) {
        deep += std::string(200, char('a' + i)) + SEP;
        // Each deeper level is made in turn, and the skip happens at the first one the system
        // refuses.
        if (!platform_make_folders(deep)) GTEST_SKIP() << "the system makes no path this long";
    }
    make_file(deep + "x.sfc");
    std::vector<FolderEntry> entries;
    unsigned long error = 0;
    if (!platform_list_folder(deep, entries, error)) GTEST_SKIP() << "the system takes no path this long";
    settings.rom = "kept.sfc";
    // Opening on x.sfc selects it, so the activation below is a pick of the over-long path.
    open_file_chooser(SET_ROM, deep + "x.sfc");
    ASSERT_EQ(selected_label(), "x.sfc");
    chooser_activate();
    EXPECT_STREQ(state.status_message, "That path is too long, so it was not used.");
    EXPECT_TRUE(state.chooser.open);
    EXPECT_EQ(settings.rom, "kept.sfc");
}

// Only the first two places have fixed positions. Home and the media places are checked only for
// being present, since where they fall depends on the machine.
TEST_F(Chooser, PlacesAreTheFoldersThatExist)
{
    // The current value's folder first, then the configuration's, the launcher's and home.
    settings.rom = std::string("Sub") + SEP + "inner.sfc";
    open_file_chooser(SET_ROM, root + "Sub" + SEP + "inner.sfc");
    std::vector<std::string> folders, names;
    for (const ChooserPlace& p : state.chooser.places) {
        folders.push_back(p.folder);
        names.push_back(p.label);
        // No place is offered unless it is an existing folder.
        EXPECT_TRUE(platform_is_folder(p.folder.c_str())) << p.folder;
    }
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[0], root + "Sub" + SEP);
    EXPECT_EQ(folders[1], root);
    EXPECT_EQ(names[0], "This file's folder");
    EXPECT_EQ(names[1], "quel.ini's folder");
    const std::string home = platform_home_dir();
    // Some environments have no home folder; then there is nothing to look for.
    if (!home.empty()) {
        EXPECT_NE(std::find(folders.begin(), folders.end(), home), folders.end());
    }
    for (const std::string& medium : platform_media_places())
        EXPECT_NE(std::find(folders.begin(), folders.end(), medium), folders.end()) << medium;

    // A configuration folder that does not exist is not offered.
    std::snprintf(config_dir, sizeof config_dir, "%s", (root + "missing" + SEP).c_str());
    open_file_chooser(SET_ROM, root + "Sub" + SEP);
    for (const ChooserPlace& p : state.chooser.places) EXPECT_NE(p.folder, root + "missing" + SEP);
}

// Sixty extra files give more entries than one page holds at this height and scale, so paging and
// scrolling actually move the view.
TEST_F(Chooser, TheSelectionStaysInSightAndLettersJump)
{
    // Enough files that a page does not hold them.
    for (int i = 0; i < 60; i++) make_file(root + "game " + std::to_string(i) + ".sfc");
    frame_height = 691;
    ui_scale = 1;
    open_file_chooser(SET_ROM, root);
    const int visible = chooser_visible_items();
    ASSERT_LT(visible, int(state.chooser.items.size()));
    // An entry is in sight when its index lies in the half-open range starting at the first shown
    // entry and spanning the visible count.
    auto in_sight = [visible] {
        const FileChooser& c = state.chooser;
        return c.selected >= chooser_first_shown() && c.selected < chooser_first_shown() + visible;
    };
    chooser_to_end(+1);
    EXPECT_TRUE(in_sight());
    EXPECT_EQ(state.chooser.selected, int(state.chooser.items.size()) - 1);
    chooser_page(-1);
    EXPECT_TRUE(in_sight());
    chooser_to_end(-1);
    EXPECT_EQ(state.chooser.first, 0);
    // The wheel scrolls without moving the selection.
    chooser_scroll(5);
    EXPECT_EQ(state.chooser.first, 5);
    EXPECT_EQ(state.chooser.selected, 0);

    // In natural order "game 0.sfc" is the first name starting with g. Jumping again with "G"
    // moves to the next match, since case is ignored.
    chooser_jump("g");
    EXPECT_EQ(selected_label(), "game 0.sfc");
    chooser_jump("G");
    EXPECT_EQ(selected_label(), "game 1.sfc") << "the next one, without regard to case";
    EXPECT_TRUE(in_sight());
    // Round to the top, where folders come first.
    chooser_jump("d");
    EXPECT_EQ(selected_label().substr(0, 4), PLATFORM_TEXT_UTF8 ? "dirl" : "Disc");
    // A character that is neither letter nor digit leaves the selection where it was.
    chooser_jump("-");  // neither letter nor digit
    EXPECT_EQ(selected_label().substr(0, 4), PLATFORM_TEXT_UTF8 ? "dirl" : "Disc");
}

#ifdef _WIN32
TEST_F(Chooser, WindowsDriveLettersHiddenFilesAndNamesWithoutAnAnsiForm)
{
    // Wine maps C: and Z: at the least.
    const std::vector<std::string> drives = platform_media_places();
    // Every drive entry must have the three-character form letter, colon, backslash.
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
    for (const std::string& d : drives) EXPECT_TRUE(d.size() == 3 && d[1] == ':' && d[2] == '\\') << d;

    const std::wstring wide_root(root.begin(), root.end());
    // CREATE_NEW fails if the file already exists, so the handle check also proves that the name
    // was newly created.
    HANDLE file = CreateFileW((wide_root + L"\u0436\u4e2d.sfc").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    settings.rom = "kept.sfc";
    open_file_chooser(SET_ROM, root);
    const std::vector<std::string> shown = labels();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "hidden.sfc"), shown.end()) << "the hidden attribute";
    int unusable = -1;
    for (int i = 0; i < int(state.chooser.items.size()); i++) {
        const ChooserItem& item = state.chooser.items[size_t(i)];
        // Only items with a non-negative entry index refer to a listing row. The last item whose
        // name has no ANSI form is kept.
        if (item.entry >= 0 && state.chooser.listing[size_t(item.entry)].no_ansi_form) unusable = i;
    }
    ASSERT_GE(unusable, 0) << "the name without an ANSI form is still shown";
    EXPECT_NE(shown[size_t(unusable)].find("not usable"), std::string::npos) << shown[size_t(unusable)];
    // Picking that name is refused with a message; the setting and the open chooser stay as they
    // were.
    chooser_click(unusable, true);
    EXPECT_STREQ(state.status_message, "That name has characters quel.ini cannot hold, so it cannot be used.");
    EXPECT_EQ(settings.rom, "kept.sfc");
    EXPECT_TRUE(state.chooser.open);
}
#endif

// --- inputs through dispatch_event -------------------------------------------------------

class ChooserInput : public DrawTest {
protected:
    // The controller subsystem is started before the virtual pad exists, so the pad's arrival
    // produces events. The first pump delivers them and draws a frame, so hit regions exist before
    // any click.
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        root = dir.path + SEP;
        for (const char* name : {"alpha.sfc", "beta.sfc", "gamma.sfc"}) write_file(root + name, "x");
        platform_make_folders(root + "Folder" + SEP);
        write_file(root + "Folder" + SEP + "inner.sfc", "x");
        std::snprintf(config_dir, sizeof config_dir, "%s", root.c_str());
        // With this value, opening the chooser selects beta.sfc, the third of "..", "Folder",
        // alpha, beta, gamma.
        settings.rom = "beta.sfc";
        pad = std::make_unique<VirtualPad>();
        pump();
    }
    // Teardown runs in reverse: chooser closed, pad destroyed, its removal events drained, and
    // only then the subsystem stopped and the drawing fixture torn down.
    void TearDown() override
    {
        close_file_chooser();
        config_dir[0] = '\0';
        pad.reset();
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        DrawTest::TearDown();
    }
    void pump()
    {
        SDL_Event e;
        // Only controller events, the types from axis motion to device remapping, go to
        // dispatch_event; all other queued events are dropped.
        while (SDL_PollEvent(&e))
            if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) dispatch_event(e, now);
        // Drawing after every pump refreshes hit_regions, which item_point and region_point read.
        draw();
    }
    // Press and release are pumped separately, so dispatch_event sees a button-down and a
    // button-up, not a state that never changed.
    void tap(SDL_GameControllerButton b)
    {
        pad->set_button(b, true);
        pump();
        pad->set_button(b, false);
        pump();
    }
    Request send(const SDL_Event& e)
    {
        // Every sent event is followed by a frame, so the next lookup of hit regions matches the
        // state this event left.
        const Request request = dispatch_event(e, now).request;
        draw();
        return request;
    }
    Request key(SDL_Keycode k)
    {
        // Only the key symbol is set; scancode and modifiers stay zero.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return send(e);
    }
    void type(const char* text)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        send(e);
    }
    // Down and up are sent at the same point, each followed by a frame; clicks sets SDL's click
    // count, so 2 makes a double click.
    void click(SDL_Point p, int clicks = 1)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = Uint8(clicks);
        e.button.x = p.x;
        e.button.y = p.y;
        send(e);
        e.type = SDL_MOUSEBUTTONUP;
        send(e);
    }
    static SDL_Point item_point(int item)
    {
        // Regions are searched from the last drawn backwards, so the region drawn latest for an
        // item wins. val2 holds the item index, and the centre of the region is returned.
        for (int i = hit_regions.count - 1; i >= 0; i--) {
            const HitRegion& r = hit_regions.regions[i];
            if (r.type == HIT_CHOOSER_ITEM && r.val2 == item) return {r.x + r.w / 2, r.y + r.h / 2};
        }
        ADD_FAILURE() << "item " << item << " is not drawn";
        return {-1, -1};
    }
    // Two pixels inside the top-left corner of the region of that type drawn latest.
    static SDL_Point region_point(HitType type)
    {
        for (int i = hit_regions.count - 1; i >= 0; i--)
            if (hit_regions.regions[i].type == type)
                return {hit_regions.regions[i].x + 2, hit_regions.regions[i].y + 2};
        ADD_FAILURE() << "no region of type " << type;
        return {-1, -1};
    }
    // Opens the chooser on the cartridge row with the pad, as a pad-only player does.
    void open_with_pad()
    {
        // Row 0 is the cartridge row, and A on it opens the chooser.
        state.selected_row = 0;
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(state.chooser.open);
        ASSERT_EQ(selected_label(), "beta.sfc") << "the current file";
    }

    TempDir dir;
    std::string root;
    std::unique_ptr<VirtualPad> pad;
    // The time passed to every dispatch_event; these tests never advance it.
    uint32_t now = 100000;
    NoHelperPrograms no_helpers;
};

TEST_F(ChooserInput, PadMovesOpensGoesUpSwitchesTheFilterAndPicks)
{
    // In the root the entries are "..", "Folder", alpha, beta, gamma, and the chooser starts on
    // beta.
    open_with_pad();
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(selected_label(), "alpha.sfc");
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(selected_label(), folder_label("Folder"));
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(state.chooser.folder, root + "Folder" + SEP);
    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(state.chooser.folder, root);
    EXPECT_EQ(selected_label(), folder_label("Folder"));
    // X switches between the cartridge filter and all files. Here every file is a cartridge, so
    // only the flag shows the change.
    tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(state.chooser.all_files);
    tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(state.chooser.all_files);
    // From "Folder" a page down passes the end of this five-entry list and stops on the last
    // entry.
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // a page: to the last entry
    EXPECT_EQ(selected_label(), "gamma.sfc");
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(selected_label(), "..");
    // The stick moves with the D-pad's repeat.
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    pump();
    EXPECT_EQ(selected_label(), folder_label("Folder"));
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pump();
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(selected_label(), "alpha.sfc");
    tap(SDL_CONTROLLER_BUTTON_START);  // as A
    EXPECT_FALSE(state.chooser.open);
    EXPECT_EQ(settings.rom, "alpha.sfc");

    // B and Back close without choosing.
    for (SDL_GameControllerButton close : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(state.chooser.open);
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        tap(close);
        EXPECT_FALSE(state.chooser.open);
        EXPECT_EQ(settings.rom, "alpha.sfc");
    }
}

TEST_F(ChooserInput, ThePlacesLineIsAboveTheFirstEntry)
{
    open_with_pad();
    ASSERT_GE(state.chooser.places.size(), 2u);
    // From beta, four steps up pass alpha, "Folder" and "..", then leave the listing for the
    // places line.
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(state.chooser.on_places);
    EXPECT_EQ(state.chooser.place, 0);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(state.chooser.place, 1);
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_FALSE(state.chooser.on_places);
    EXPECT_EQ(selected_label(), "..");
    // Home is a place; Return opens it from the keyboard.
    key(SDLK_UP);
    const std::string home = platform_home_dir();
    const auto& places = state.chooser.places;
    const auto at = std::find_if(places.begin(), places.end(), [&](const ChooserPlace& p) { return p.folder == home; });
    if (home.empty() || at == places.end()) GTEST_SKIP() << "no home folder here";
    // Right is pressed once for each place before home in the places list.
    for (int i = 0; i < int(at - places.begin()); i++) key(SDLK_RIGHT);
    key(SDLK_RETURN);
    EXPECT_EQ(state.chooser.folder, home);
    EXPECT_FALSE(state.chooser.on_places);
}

// Letters reach the chooser as text input, not key presses. PageUp and PageDown reach the ends
// because a page covers this whole short folder.
TEST_F(ChooserInput, KeysMoveOpenGoUpJumpAndClose)
{
    open_with_pad();
    const struct {
        SDL_Keycode key;
        const char* typed;  // a letter typed instead
        const char* selected;
        bool in_folder;  // inside Folder afterwards
    } steps[] = {
        {SDLK_HOME, nullptr, "..", false},
        {SDLK_END, nullptr, "gamma.sfc", false},
        {SDLK_PAGEUP, nullptr, "..", false},
        {SDLK_PAGEDOWN, nullptr, "gamma.sfc", false},
        {SDLK_UP, nullptr, "beta.sfc", false},
        {0, "a", "alpha.sfc", false},
        {0, "F", "Folder/", false},
        {SDLK_RETURN, nullptr, "..", true},
        {SDLK_DOWN, nullptr, "inner.sfc", true},
        {SDLK_BACKSPACE, nullptr, "Folder/", false},
        {SDLK_TAB, nullptr, "Folder/", false},  // the filter; the selection stays
    };
    for (const auto& step : steps) {
        if (step.typed)
            type(step.typed);
        else
            key(step.key);
        std::string expected = step.selected;
        // The table uses '/'; the label is rebuilt so the step also holds with Windows separators.
        if (expected == "Folder/") expected = folder_label("Folder");
        EXPECT_EQ(selected_label(), expected) << (step.typed ? step.typed : SDL_GetKeyName(step.key));
        EXPECT_EQ(state.chooser.folder == root + "Folder" + SEP, step.in_folder);
    }
    EXPECT_TRUE(state.chooser.all_files);
    // dispatch_event must return no request for Escape while the chooser is open.
    EXPECT_EQ(key(SDLK_ESCAPE), REQUEST_NONE) << "Escape closes the chooser, it does not quit";
    EXPECT_FALSE(state.chooser.open);
    EXPECT_EQ(settings.rom, "beta.sfc");
}

TEST_F(ChooserInput, MouseSelectsOpensPicksScrollsAndClosesOutside)
{
    open_with_pad();
    // A click selects; a click on the selected entry opens it.
    click(item_point(1));
    EXPECT_EQ(selected_label(), folder_label("Folder"));
    EXPECT_EQ(state.chooser.folder, root);
    click(item_point(1));
    EXPECT_EQ(state.chooser.folder, root + "Folder" + SEP);
    click(item_point(0), 2);  // a double click on ".."
    EXPECT_EQ(state.chooser.folder, root);

    // The pointer lights the entry under it.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Both coordinates come from the frame drawn after the last event, in which item 3 is
    // alpha.sfc.
    motion.motion.x = item_point(3).x;
    motion.motion.y = item_point(3).y;
    send(motion);
    EXPECT_EQ(state.chooser.hover, 3);

    // The filter switch.
    click(region_point(HIT_CHOOSER_FILTER));
    EXPECT_TRUE(state.chooser.all_files);
    // A click between the parts keeps it open; one outside closes it without choosing.
    click(region_point(HIT_CHOOSER));
    EXPECT_TRUE(state.chooser.open);
    // A point near the window's top-right corner, assumed to lie outside the chooser, closes it
    // without storing anything.
    click({frame_width - 2, 2});
    EXPECT_FALSE(state.chooser.open);
    EXPECT_EQ(settings.rom, "beta.sfc");

    // A double click on a file picks it.
    open_with_pad();
    // After reopening in the root, item 2 is alpha.sfc; a double click picks it.
    click(item_point(2), 2);
    EXPECT_FALSE(state.chooser.open);
    EXPECT_EQ(settings.rom, "alpha.sfc");
}

TEST_F(ChooserInput, TheWheelScrollsALongFolder)
{
    for (int i = 0; i < 40; i++) write_file(root + "many " + std::to_string(i) + ".sfc", "x");
    open_with_pad();
    const int selected = state.chooser.selected;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // One notch towards the user moves the first shown entry down by three and leaves the
    // selection where it was.
    e.wheel.y = -1;  // towards the user
    send(e);
    EXPECT_EQ(state.chooser.first, 3);
    EXPECT_EQ(state.chooser.selected, selected);
    EXPECT_EQ(regions_of(HIT_CHOOSER_ITEM).front().val2, 3) << "the frame shows from there";
    // Five notches away from the user would move above the top; the first shown entry stops at 0.
    e.wheel.y = 5;
    send(e);
    EXPECT_EQ(state.chooser.first, 0);
}

// --- end to end --------------------------------------------------------------------------

// A first run with nothing but a pad: the cartridge is chosen in a folder below quel.ini's in
// the chooser, and Save is pressed in the footer; the file says what was chosen.
TEST(ChooserEndToEnd, APadAloneChoosesACartridgeInAnotherFolderAndSaves)
{
    TempDir dir;
    platform_make_folders(dir.path + SEP + "roms" + SEP);
    for (const char* name : {"Disc 10.sfc", "Disc 2.sfc", "readme.txt"}) write_file(dir.file("roms") + SEP + name, "x");
    NoHelperPrograms no_helpers;  // a system dialog must not matter
    // Comma-separated scripted inputs. Inside roms the cartridge filter leaves "..", "Disc 2.sfc"
    // and "Disc 10.sfc", so two steps down reach "Disc 10.sfc".
    const std::string presses =
        "pad:a,"                        // the cartridge row: the chooser, in quel.ini's folder
        "pad:dpdown,pad:a,"             // "roms/", opened
        "pad:dpdown,pad:dpdown,pad:a,"  // ".." "Disc 2.sfc" "Disc 10.sfc": the last is picked
        "pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,pad:dpdown,"  // the footer
        "pad:dpleft,pad:dpleft,pad:a";                                                   // Play, Quit, Save
    // The launcher is run with the given arguments and working folder; its exit code and output
    // come back in run.
    const RunResult run = run_launcher(
        {"--config", dir.file("quel.ini"), "--press", presses, "--screenshot", dir.file("shot.png")}, dir.path);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::string text = read_file(dir.file("quel.ini"));
    // The whole value, up to the line's end (the template's lines end in CR LF).
    const std::string expected = std::string("rom = roms") + SEP + "Disc 10.sfc";
    const size_t at = text.find(expected);
    ASSERT_NE(at, std::string::npos) << text;
    // The next character must end the line; a value with anything after the file name would fail
    // here.
    EXPECT_TRUE(text[at + expected.size()] == '\r' || text[at + expected.size()] == '\n') << text;
}

}  // namespace
