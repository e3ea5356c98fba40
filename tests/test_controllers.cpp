// Game pads through SDL's own game-controller layer: virtual pads are plugged in, pressed
// and pushed, and the controller events SDL makes of that go through dispatch_event.
#include "input/controllers.h"
#include "input/dispatch.h"
#include "input/pad_mappings.h"
#include "platform/platform.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "shell/main_loop.h"
#include "support/test_support.h"
#include "support/test_world.h"
#include "support/virtual_pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Vendor and product ids the virtual pads report; the tests expect the first pair to give
// pad_style 2, the second 1, and the third, which SDL knows as no particular pad, 0.
constexpr Uint16 VENDOR_MICROSOFT = 0x045e, PRODUCT_XBOX360 = 0x028e;
constexpr Uint16 VENDOR_SONY = 0x054c, PRODUCT_DUALSHOCK4 = 0x09cc;
constexpr Uint16 VENDOR_NONE = 0x1234, PRODUCT_NONE = 0x5678;

constexpr int SKIP_INTRO_ROW = 1;  // Game tab, an Off/On choice
// The Game tab row whose list the D-pad tests open after setting settings.level to 30, so the
// list's highlight starts at 30.
constexpr int LEVEL_ROW = 2;

// Fixture that starts SDL once for the whole suite and resets the shared world before each test.
// It owns every virtual pad it plugs in, and pumps their removal at teardown.
class Controllers : public testing::Test {
protected:
    // The game-controller subsystem is what turns the virtual joysticks' activity into the
    // SDL_CONTROLLER* events that pump hands on. An ASSERT in SetUpTestSuite makes every test in
    // the suite fail when SDL cannot start.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    // Each test starts from the same launcher state and settings, whatever the test before it
    // changed.
    void SetUp() override { reset_world(); }
    void TearDown() override
    {
        // Ends any capture, then destroys every virtual pad and pumps. The removal events then
        // reach the dispatcher, and the pads it opened are closed before the next test.
        state.capturing = false;
        pads.clear();
        pump();
    }

    // The pump right after the push delivers the added event, so the pad is already opened and
    // names the inputs when this returns. The returned reference stays valid as more pads are
    // plugged, because the vector holds unique_ptrs and moving them does not move the pads.
    VirtualPad& plug(Uint16 vendor, Uint16 product)
    {
        pads.push_back(std::make_unique<VirtualPad>(vendor, product));
        pump();
        return *pads.back();
    }
    // Hands every waiting controller event to the dispatcher, as the main loop does, and
    // returns what they asked of the shell (REQUEST_NONE when nothing; two different requests
    // fail the test). redraw tells whether any of them asked for a frame.
    Request pump()
    {
        Request asked = REQUEST_NONE;
        redraw = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // SDL also queues joystick and other events for the virtual devices; only the
            // controller event types, the contiguous range from axis motion to device remapped,
            // are dispatched.
            if (e.type < SDL_CONTROLLERAXISMOTION || e.type > SDL_CONTROLLERDEVICEREMAPPED) continue;
            // Every event is handled at the fixed clock now, so timer values such as repeat_at can
            // be compared exactly.
            const EventResult result = dispatch_event(e, now);
            if (result.request != REQUEST_NONE) {
                // The same request asked by several events is allowed; only two different ones
                // fail.
                EXPECT_TRUE(asked == REQUEST_NONE || asked == result.request) << asked << " then " << result.request;
                asked = result.request;
            }
            // The flag is reset at the start of each pump, so it reports only this pump's events.
            redraw = redraw || result.redraw;
        }
        return asked;
    }
    // Presses and lets go of a button; what the press and the release asked, as pump.
    Request tap(VirtualPad& pad, SDL_GameControllerButton b)
    {
        pad.set_button(b, true);
        const Request on_press = pump();
        pad.set_button(b, false);
        const Request on_release = pump();
        // Either the press or the release may ask something of the shell, but not both.
        EXPECT_TRUE(on_press == REQUEST_NONE || on_release == REQUEST_NONE) << "a tap asks once";
        // Whichever half asked wins; REQUEST_NONE when neither did.
        return on_press != REQUEST_NONE ? on_press : on_release;
    }
    // unique_ptr keeps each pad at a fixed address while the vector grows, which the references
    // returned by plug rely on. Clearing it destroys the pads.
    std::vector<std::unique_ptr<VirtualPad>> pads;
    bool redraw = false;
    // The held-direction test expects repeat_at to be exactly this value plus 380 after a press.
    uint32_t now = 100000;  // the clock the events are handled at
    NoHelperPrograms no_helpers;
};

TEST_F(Controllers, PadsAreOpenedAsTheyComeAndNameInputsAfterTheLastOneUsed)
{
    VirtualPad& xbox = plug(VENDOR_MICROSOFT, PRODUCT_XBOX360);
    EXPECT_TRUE(xbox.opened());
    // The Xbox ids name the inputs in style 2, and the plug alone is enough, with no button
    // pressed yet.
    EXPECT_EQ(state.pad_style, 2);
    EXPECT_TRUE(redraw);
    VirtualPad& sony = plug(VENDOR_SONY, PRODUCT_DUALSHOCK4);
    EXPECT_TRUE(sony.opened());
    // A newly plugged pad takes over the style at once, here 1 for the Sony ids.
    EXPECT_EQ(state.pad_style, 1);

    // A press on a pad makes it the last one used, so the style follows that pad again.
    tap(xbox, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(state.pad_style, 2);
    tap(sony, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(state.pad_style, 1);
    VirtualPad& other = plug(VENDOR_NONE, PRODUCT_NONE);
    // Plugging a pad with unknown ids sets style 0, like any other plug.
    EXPECT_EQ(state.pad_style, 0);
    tap(xbox, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(state.pad_style, 2);

    // Unplugged pads are closed; the names stay as they were.
    SDL_JoystickID xbox_id = xbox.id;
    xbox.unplug();
    other.unplug();
    // One pump handles both removals.
    pump();
    // Finding no controller for the old instance id shows the dispatcher closed the handle SDL
    // opened for it.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(xbox_id), nullptr);
    EXPECT_TRUE(redraw);
    EXPECT_EQ(state.pad_style, 2);
    EXPECT_TRUE(sony.opened());
}

TEST_F(Controllers, PadsComeAndGoDuringACapture)
{
    // Hot-plug is no input for the capture: a pad plugged in meanwhile is opened (and names the
    // inputs), one pulled out is closed, and the capture runs on.
    struct Case {
        const char* name;
        int tab;
        int code;
    };
    // One capture on the keyboard tab and one on the controller tab, so hot-plug is checked
    // against both kinds of capture.
    const Case cases[] = {
        {"a keyboard capture", TAB_KEYBOARD, action_code(ACTION_KEY_P1, SNES_B)},
        {"a pad capture", TAB_CONTROLLER, action_code(ACTION_PAD_HOTKEY, HOTKEY_QUICK_SAVE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh launcher state, because the previous case leaves its
        // capture running.
        reset_launcher_state();
        switch_tab(c.tab);
        start_capture(row_with_code(c.tab, c.code), SDL_GetTicks());
        ASSERT_TRUE(state.capturing);
        VirtualPad& pad = plug(VENDOR_MICROSOFT, PRODUCT_XBOX360);
        EXPECT_TRUE(pad.opened());
        EXPECT_EQ(state.pad_style, 2);
        EXPECT_TRUE(redraw);
        EXPECT_TRUE(state.capturing);

        SDL_JoystickID id = pad.id;
        pad.unplug();
        pump();
        EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
        EXPECT_TRUE(state.capturing);
        // Drops the already unplugged pad, so the next case's plug returns the only pad in the
        // list.
        pads.clear();
    }
}

namespace {

// A plain joystick that exists only inside SDL: SDL has no mapping for it of its own.
struct PlainJoystick {
    // The joystick is attached before any mapping names its GUID, so SDL sees it as a plain
    // joystick, not a game controller.
    PlainJoystick()
    {
        const int device =
            attach_virtual_joystick(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, VENDOR_NONE, PRODUCT_NONE, "Plain stick");
        // The instance id is kept rather than the device index, since indices shift as joysticks
        // come and go. device() looks the index up again each time.
        id = SDL_JoystickGetDeviceInstanceID(device);
        // A GUID string is 32 hex digits; the 33rd byte holds the terminator.
        char text[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), text, sizeof text);
        // The mapping file written by the test starts its first mapping with this string, so SDL
        // applies it to this stick.
        guid = text;
    }
    ~PlainJoystick()
    {
        // The controller exists only if something opened the stick as a pad. It is closed before
        // the joystick is detached.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
        // Nothing is detached when the stick is no longer in SDL's list and device() returns -1.
        if (int index = device(); index >= 0) SDL_JoystickDetachVirtual(index);
    }
    // A linear search over SDL's joystick list; -1 when the id is not found.
    int device() const
    {
        for (int i = 0; i < SDL_NumJoysticks(); i++)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }
    SDL_JoystickID id = -1;
    std::string guid;
};

}  // namespace

TEST_F(Controllers, AMappingFileMakesAPlainJoystickAPadAndReportsWhatSDLRefuses)
{
    PlainJoystick stick;
    // Delivers the stick's added event before the mapping exists; nothing opens it then.
    pump();
    ASSERT_GE(stick.device(), 0);
    ASSERT_FALSE(SDL_IsGameController(stick.device()));

    TempDir dir;
    const std::string file = dir.file(PAD_MAPPINGS_FILE), platform = SDL_GetPlatform();
    // A line with no comma after its GUID, for this platform: SDL refuses it. It is the third line
    // of the file, after the comment and the stick's mapping.
    const std::string broken = "030000005e0400008e02000010010000 Xbox pad a:b0 platform:" + platform + ",";
    // CRLF line endings check that the carriage return is not left in a mapping handed to SDL.
    write_file(file, "# Pads SDL does not know\r\n" + stick.guid +
                         ",Plain stick,a:b0,b:b1,x:b2,y:b3,back:b4,start:b5,leftshoulder:b6,rightshoulder:b7,"
                         "leftx:a0,lefty:a1,platform:" +
                         platform + ",\r\n" + broken + "\r\n" +
                         // For another system, or none: passed over, as SDL's own loader does.
                         "03000000aaaa0000bbbb000000000000,Elsewhere,a:b0,platform:Nowhere,\r\n"
                         "03000000aaaa0000bbbb000000000000,Anywhere,a:b0\r\n");
    testing::internal::CaptureStdout();
    // The result counts the problems reported. Here only the broken third line is reported; the
    // lines for another system or none are passed over silently.
    EXPECT_EQ(load_pad_mappings(file.c_str()), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string expected = "pads: " + file + ":3: SDL cannot use this mapping (";
    EXPECT_EQ(out.rfind(expected, 0), 0u) << out;
    EXPECT_NE(out.find(broken + ")\n"), std::string::npos) << out;  // SDL's own words name the line
    // No second "pads:" anywhere after the first character means exactly one report was printed.
    EXPECT_EQ(out.find("pads:", 1), std::string::npos) << out;

    ASSERT_TRUE(SDL_IsGameController(stick.device()));
    // Neither the other-platform line nor the line with no platform added a mapping for their
    // GUID.
    EXPECT_STREQ(SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000000000000")),
                 nullptr);
    // Connected before its mapping came, it is opened and drives the launcher.
    open_new_pads();
    pump();
    EXPECT_NE(SDL_GameControllerFromInstanceID(stick.id), nullptr);
    // The stick's unknown ids give style 0.
    EXPECT_EQ(state.pad_style, 0);

    // No file beside the launcher: nothing to say.
    testing::internal::CaptureStdout();
    // A missing file yields 0 and no output at all.
    EXPECT_EQ(load_pad_mappings(dir.file("missing.txt").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Controllers, MappingReportsCannotDriveATerminalNorFloodIt)
{
    // As quel.ini's reports: control characters in the file's name and lines are shown, not
    // sent; past 200 reports the rest are counted. Windows names hold no character below 0x20:
    // there the name holds OSC, the byte code page 1252 reads as U+009D.
    TempDir dir;
    const std::string file = dir.file(PLATFORM_TEXT_UTF8 ? "pads\x1b[2J.txt" : "pads\x9d[2J.txt");
    std::string text;
    // Each of the 250 lines holds an escape sequence that sets a terminal title, a BEL, and a
    // carriage return followed by text that looks like a report. SDL refuses every one of them.
    for (int i = 0; i < 250; i++)
        text += "\x1b]0;title\x07 pad\rpads: fine platform:" + std::string(SDL_GetPlatform()) + ",\n";
    write_file(file, text);
    testing::internal::CaptureStdout();
    // All 250 problems are counted in the result, though only 200 are listed.
    EXPECT_EQ(load_pad_mappings(file.c_str()), 250);
    const std::string out = testing::internal::GetCapturedStdout();
    // None of the control bytes reaches stdout raw, whether from the file name or from the lines.
    for (char control : {'\x1b', '\x07', '\r', '\x9d'}) EXPECT_EQ(out.find(control), std::string::npos) << int(control);
    const std::string name = dir.file(PLATFORM_TEXT_UTF8 ? "pads\\x1b[2J.txt" : "pads\\x9d[2J.txt");
    EXPECT_EQ(out.rfind("pads: " + name + ":1: SDL cannot use this mapping (", 0), 0u) << out.substr(0, 300);
    // The carriage return is shown as \x0d, so the fake "pads: fine" stays inside the report's
    // parentheses.
    EXPECT_NE(out.find("\\x1b]0;title\\x07 pad\\x0dpads: fine"), std::string::npos) << out.substr(0, 300);
    // 200 listed reports plus the one summary line give 201 newlines.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 201);
    // 250 problems minus the 200 listed leaves 50 unlisted.
    const std::string last = "pads: " + name + ": 50 more problems are not listed.\n";
    // std::min keeps substr from starting before the beginning when the output is shorter than the
    // expected line.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), last.size())), last);
}

namespace {

// A mapping line for this system with no name SDL can find: refused, with a report.
std::string refused_mapping(int n) { return "no name " + std::to_string(n) + " platform:" + SDL_GetPlatform() + ",\n"; }

// Counts the calls add_pad_mappings makes to count_mapping; each test part sets it to 0 first.
int mappings_given = 0;
// Given to add_pad_mappings as the function that takes each mapping. Its 0 result draws no report,
// so the lines it gets count as added.
int count_mapping(const char*)
{
    ++mappings_given;
    return 0;
}

}  // namespace

#ifndef _WIN32
// mkfifo, symlink and mkdir need a POSIX system.
TEST_F(Controllers, AMappingFileThatIsNoRegularFileIsNotWaitedOnNorRead)
{
    // A pipe without a writer would hold start-up up; a device would never end.
    TempDir dir;
    const std::string fifo = dir.file("fifo.txt"), zero = dir.file("zero.txt"), folder = dir.file("folder.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A link to /dev/zero, a device that would never reach end of file if read.
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const std::string& file : {fifo, zero, folder}) {
        testing::internal::CaptureStdout();
        // Each such path gives exactly one report and is not opened for reading.
        EXPECT_EQ(load_pad_mappings(file.c_str()), 1) << file;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "pads: " + file + ": could not be read (it is not a regular file)\n");
    }
}
#endif

TEST_F(Controllers, AMappingFileIsReadWithinItsLimitsAndSaysWhichWasReached)
{
    TempDir dir;
    const std::string file = dir.file(PAD_MAPPINGS_FILE);
    // Past the size limit: the line the limit cuts and all after it are not read.
    std::string text = refused_mapping(1);
    const std::string filler = "# " + std::string(1000, '-') + "\n";
    while (text.size() + filler.size() < PAD_MAPPINGS_MAX_SIZE) text += filler;
    // The padding comment is sized so the text ends exactly 10 bytes before PAD_MAPPINGS_MAX_SIZE.
    // The next line is longer than 10 bytes, so the limit cuts it.
    text += "#" + std::string(PAD_MAPPINGS_MAX_SIZE - 10 - text.size() - 2, '-') + "\n";
    // The number of whole lines before the cut. The cut line is one past it.
    const int last_read = int(std::count(text.begin(), text.end(), '\n'));
    text += refused_mapping(2) + refused_mapping(3);
    write_file(file, text);
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_pad_mappings(file.c_str()), 2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("pads: " + file + ": it is larger than 4 MiB; only the lines in its first 4 MiB are read\n", 0),
              0u)
        << out;
    EXPECT_NE(out.find("pads: " + file + ":1: SDL cannot use this mapping"), std::string::npos) << out;
    // The refused line the limit cuts never shows up in a report, nor does the one after it.
    EXPECT_EQ(out.find(":" + std::to_string(last_read + 1) + ": "), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;

    // A line longer than any mapping is none; the lines after it still count.
    const std::string platform = std::string(",platform:") + SDL_GetPlatform() + ",";
    const std::string long_line =
        "03000000aaaa0000bbbb000000000000,Long" + std::string(PAD_MAPPING_LINE_LIMIT, 'x') + platform;
    // A line of exactly PAD_MAPPING_LINE_LIMIT bytes draws no report and still reaches
    // count_mapping, so the limit includes its last byte.
    const std::string longest = std::string(PAD_MAPPING_LINE_LIMIT - platform.size(), 'y') + platform;
    // A NUL byte would end the line early for SDL, leaving a mapping nobody wrote.
    const std::string cut_short =
        "03000000aaaa0000bbbb000000000000,Cut" + platform + "\r" + std::string(1, '\0') + "a:b0";
    text = long_line + "\r\n" + longest + "\n" + cut_short + "\r\n" + refused_mapping(3);
    mappings_given = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(add_pad_mappings(text.data(), text.size(), "db.txt", count_mapping), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pads: db.txt:1: the line is longer than 4096 bytes, so it is no mapping\n"
              "pads: db.txt:3: the line holds a NUL byte, so it is no mapping\n");
    EXPECT_EQ(mappings_given, 2);

    // Past the number of mappings SDL can take in a moment: the rest are not added.
    text.clear();
    for (int i = 0; i < PAD_MAPPINGS_MAX + 5; i++) {
        // Lines for other systems do not count.
        text += "03000000aaaa0000bbbb000000000000,Other,a:b0,platform:Nowhere,\n" + refused_mapping(i);
    }
    mappings_given = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(add_pad_mappings(text.data(), text.size(), "db.txt", count_mapping), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pads: db.txt:" + std::to_string(2 * PAD_MAPPINGS_MAX + 2) +
                  ": more than 3000 mappings; this one and those after it are not added\n");
    // Exactly PAD_MAPPINGS_MAX mappings were given, so the other-system lines never counted
    // towards the limit.
    EXPECT_EQ(mappings_given, PAD_MAPPINGS_MAX);
}

TEST_F(Controllers, PadsThatCameOrWentWhileNoInputWasTakenAreOpenedOrClosedAfter)
{
    // As while the game or a file dialog runs: the pads' events reach no dispatcher.
    VirtualPad& stays = plug(VENDOR_SONY, PRODUCT_DUALSHOCK4);
    ASSERT_TRUE(stays.opened());
    VirtualPad& goes = plug(VENDOR_NONE, PRODUCT_NONE);
    ASSERT_TRUE(goes.opened());
    const SDL_JoystickID gone = goes.id;
    // Pushed without a pump, so its added event waits in SDL's queue.
    pads.push_back(std::make_unique<VirtualPad>(VENDOR_MICROSOFT, PRODUCT_XBOX360));
    VirtualPad& comes = *pads.back();
    goes.unplug();
    SDL_Event e;
    while (SDL_PollEvent(&e)) close_removed_pad(e);
    EXPECT_FALSE(comes.opened());
    EXPECT_EQ(SDL_GameControllerFromInstanceID(gone), nullptr);

    // Opens the pad whose added event was consumed unhandled, and leaves the already open pad as
    // it is.
    open_new_pads();
    EXPECT_TRUE(comes.opened());
    EXPECT_TRUE(stays.opened());
    // The Xbox pad opened here names the inputs.
    EXPECT_EQ(state.pad_style, 2);
    // Opened once: its one removal closes it.
    SDL_JoystickID id = comes.id;
    // A second call must find comes already open. Opened twice, a single removal would leave a
    // handle behind, and the check after the unplug would fail.
    open_new_pads();
    comes.unplug();
    pump();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
}

TEST_F(Controllers, ButtonsActOnTheScreen)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    const int start_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_BUTTON, SNES_START));
    struct Case {
        const char* name;
        SDL_GameControllerButton button;
        int tab, row;    // before
        bool list_open;  // before
        int tab_after, dropdown_after, bindings_after;
    };
    // Taken from the defaults, which reset_settings restores for each case; X has at least one
    // binding to remove.
    const int start_bindings = binding_count(default_settings.pad_buttons[SNES_START], NO_PAD_INPUT);
    ASSERT_GT(start_bindings, 0);
    // dropdown_after is the open list's row afterwards, -1 when closed; bindings_after of -1 means
    // the count is not checked.
    const Case cases[] = {
        {"A opens a list", SDL_CONTROLLER_BUTTON_A, TAB_GAME, SKIP_INTRO_ROW, false, TAB_GAME, SKIP_INTRO_ROW, -1},
        {"A commits an open list", SDL_CONTROLLER_BUTTON_A, TAB_GAME, SKIP_INTRO_ROW, true, TAB_GAME, -1, -1},
        {"B closes an open list", SDL_CONTROLLER_BUTTON_B, TAB_GAME, SKIP_INTRO_ROW, true, TAB_GAME, -1, -1},
        {"B alone does nothing", SDL_CONTROLLER_BUTTON_B, TAB_GAME, SKIP_INTRO_ROW, false, TAB_GAME, -1, -1},
        {"X takes the last binding off", SDL_CONTROLLER_BUTTON_X, TAB_CONTROLLER, start_row, false, TAB_CONTROLLER, -1,
         start_bindings - 1},
        {"Y does nothing", SDL_CONTROLLER_BUTTON_Y, TAB_CONTROLLER, start_row, false, TAB_CONTROLLER, -1,
         start_bindings},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, TAB_GAME, SKIP_INTRO_ROW, false, TAB_CHEATS, -1, -1},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, TAB_CHEATS, 1, false, TAB_GAME, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_settings(settings);
        reset_launcher_state();
        switch_tab(c.tab);
        state.selected_row = c.row;
        // The list cases open the row's list before the button.
        if (c.list_open) open_dropdown(c.row);
        pad.set_button(c.button, true);
        // No case asks anything of the shell, and each press draws a frame.
        EXPECT_EQ(pump(), REQUEST_NONE);
        EXPECT_TRUE(redraw);
        pad.set_button(c.button, false);
        pump();
        EXPECT_FALSE(redraw) << "a release of a button that is no direction draws nothing";
        EXPECT_EQ(state.current_tab, c.tab_after);
        EXPECT_EQ(state.dropdown_row, c.dropdown_after);
        // Skip Intro stays Off in every case. A commits the highlight, which is still the current
        // value.
        EXPECT_EQ(settings.skip_intro, 0);
        if (c.bindings_after >= 0) {
            EXPECT_EQ(binding_count(settings.pad_buttons[SNES_START], NO_PAD_INPUT), c.bindings_after);
        }
    }
}

TEST_F(Controllers, XLeavesBindingsAloneWhileTheFooterIsFocused)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    switch_tab(TAB_CONTROLLER);
    state.selected_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_BUTTON, SNES_START));
    state.footer_focus = true;
    tap(pad, SDL_CONTROLLER_BUTTON_X);
    // SetUp restored the defaults, so an unchanged count means X removed nothing.
    EXPECT_EQ(binding_count(settings.pad_buttons[SNES_START], NO_PAD_INPUT),
              binding_count(default_settings.pad_buttons[SNES_START], NO_PAD_INPUT));
}

TEST_F(Controllers, AOnAPathRowOpensTheChooserAndAnyButtonCommitsAnEdit)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    state.selected_row = 0;  // the cartridge
    // A on a path row opens the chooser instead of a text edit.
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(state.editing);
    EXPECT_TRUE(state.chooser.open) << "a pad gets the chooser drawn in the window";
    EXPECT_EQ(state.chooser.code, SET_ROM);
    tap(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(state.chooser.open);

    start_text_edit(0);
    // The spaces around the name test that the commit trims them.
    std::strcpy(state.edit_text, " typed.sfc ");
    // During an edit, B, like any pad button, stores the edited text.
    tap(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(state.editing);
    EXPECT_EQ(settings.rom, "typed.sfc");
    EXPECT_TRUE(state.show_rom_missing);
}

TEST_F(Controllers, HeldDPadStepsAtOnceThenAfter380ThenEvery70)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    switch_tab(TAB_KEYBOARD);
    const int first = state.selected_row;
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // The press steps one row at once and schedules the first repeat 380 ms on.
    pump();
    EXPECT_EQ(state.held_direction, DIRECTION_DOWN);
    EXPECT_EQ(state.selected_row, first + 1);
    ASSERT_EQ(state.repeat_at, now + 380);

    const uint32_t t = now + 380;
    struct Tick {
        Uint32 now;
        int row;
    };
    // Nothing happens 1 ms early; after that, a step at t, at t+70 and at t+140, each 70 ms apart.
    const Tick ticks[] = {{t - 1, first + 1},  {t, first + 2},       {t + 69, first + 2},
                          {t + 70, first + 3}, {t + 139, first + 3}, {t + 140, first + 4}};
    for (const Tick& tick : ticks) {
        run_timers(tick.now);
        EXPECT_EQ(state.selected_row, tick.row) << "at +" << tick.now - t;
    }

    // The release clears the held direction and draws nothing.
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    pump();
    EXPECT_EQ(state.held_direction, DIRECTION_NONE);
    EXPECT_FALSE(redraw);
    // A timer run long after the release moves nothing.
    run_timers(t + 1000);
    EXPECT_EQ(state.selected_row, first + 4);
}

TEST_F(Controllers, DPadWithAListOpenMovesOnlyItsHighlight)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    settings.level = 30;
    open_dropdown(LEVEL_ROW);
    // Left and right have no meaning in an open list: neither the highlight nor the value changes.
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(state.dropdown_highlight, 30);
    EXPECT_EQ(settings.level, 30);
    // Up moves only the highlight, from 30 to 29; the value and the selected row stay.
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(state.dropdown_highlight, 29);
    EXPECT_EQ(state.selected_row, LEVEL_ROW);
}

TEST_F(Controllers, LeftStickStartsAndStopsDirectionsWithHysteresis)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    struct Step {
        const char* name;
        SDL_GameControllerAxis axis;
        int value;
        int held;
        bool redraw;
    };
    // A direction starts past 20000 and ends only once both axes are inside 12000. The larger
    // deflection picks the direction, and a tie goes to the vertical one. Only a change of held
    // direction redraws.
    const Step steps[] = {
        {"between thresholds from rest: nothing", SDL_CONTROLLER_AXIS_LEFTX, 15000, DIRECTION_NONE, false},
        {"past 20000: right", SDL_CONTROLLER_AXIS_LEFTX, 25000, DIRECTION_RIGHT, true},
        {"same direction again: nothing new", SDL_CONTROLLER_AXIS_LEFTX, 30000, DIRECTION_RIGHT, false},
        {"back between thresholds: still held", SDL_CONTROLLER_AXIS_LEFTX, 15000, DIRECTION_RIGHT, false},
        {"the other stick does nothing", SDL_CONTROLLER_AXIS_RIGHTY, -32000, DIRECTION_RIGHT, false},
        {"a trigger does nothing", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000, DIRECTION_RIGHT, false},
        {"inside 12000 on both: let go", SDL_CONTROLLER_AXIS_LEFTX, 11000, DIRECTION_NONE, true},
        {"diagonal tie: vertical wins", SDL_CONTROLLER_AXIS_LEFTY, -21000, DIRECTION_UP, true},
        {"x keeps its value: tie broken to the right", SDL_CONTROLLER_AXIS_LEFTX, 21001, DIRECTION_RIGHT, true},
        {"larger deflection down", SDL_CONTROLLER_AXIS_LEFTY, 30000, DIRECTION_DOWN, true},
        {"left", SDL_CONTROLLER_AXIS_LEFTX, -32768, DIRECTION_LEFT, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The triggers go through set_trigger, the stick axes through set_axis.
        if (step.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            pad.set_trigger(step.axis, step.value);
        else
            pad.set_axis(step.axis, step.value);
        pump();
        EXPECT_EQ(state.held_direction, step.held);
        EXPECT_EQ(redraw, step.redraw);
    }
}

TEST_F(Controllers, StickPushTakesTheFirstStepAtOnce)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    state.selected_row = SKIP_INTRO_ROW;
    pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, 25000);
    pump();
    // The push past 20000 steps the Off/On value at once, from 0 to 1.
    EXPECT_EQ(settings.skip_intro, 1);
    // A D-pad release also lets go of what the stick holds.
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(state.held_direction, DIRECTION_NONE);
}

// Fixture on the Controller tab with the quick-save hotkey and SNES X emptied, so a captured input
// lands in slot 0.
class PadCapture : public Controllers {
protected:
    void SetUp() override
    {
        Controllers::SetUp();
        switch_tab(TAB_CONTROLLER);
        hotkey_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_HOTKEY, HOTKEY_QUICK_SAVE));
        button_row = row_with_code(TAB_CONTROLLER, action_code(ACTION_PAD_BUTTON, SNES_X));
        settings.pad_hotkeys[HOTKEY_QUICK_SAVE] = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
        settings.pad_buttons[SNES_X] = {{NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT, NO_PAD_INPUT}};
    }
    const BindingList& hotkey() const { return settings.pad_hotkeys[HOTKEY_QUICK_SAVE]; }
    int hotkey_row = -1, button_row = -1;
};

TEST_F(PadCapture, HotkeyRowsBindChordsOrOneInputLetGoAlone)
{
    VirtualPad& pad = plug(VENDOR_MICROSOFT, PRODUCT_XBOX360);
    state.selected_row = hotkey_row;

    // Start held, then Back: the pair. The other order gives the same chord, so nothing new.
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(state.capturing);
    // While Start is held alone, the capture waits: no Play, no frame, still capturing.
    pad.set_button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(pump(), REQUEST_NONE) << "Start in a capture is an input, not Play";
    EXPECT_TRUE(state.capturing);
    EXPECT_FALSE(redraw);
    // Back pressed while Start is held binds the pair as one chord and ends the capture.
    pad.set_button(SDL_CONTROLLER_BUTTON_BACK, true);
    pump();
    EXPECT_FALSE(state.capturing);
    EXPECT_TRUE(redraw);
    EXPECT_EQ(hotkey().slots[0], chord_code(SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK));
    // Both releases are pumped before the next capture, so they cannot reach it.
    pad.set_button(SDL_CONTROLLER_BUTTON_START, false);
    pad.set_button(SDL_CONTROLLER_BUTTON_BACK, false);
    pump();

    // The same two buttons in the other order make the chord already bound, so slot 1 stays empty.
    start_capture(hotkey_row, SDL_GetTicks());
    pad.set_button(SDL_CONTROLLER_BUTTON_BACK, true);
    pad.set_button(SDL_CONTROLLER_BUTTON_START, true);
    pump();
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(hotkey().slots[1], NO_PAD_INPUT);
    pad.set_button(SDL_CONTROLLER_BUTTON_BACK, false);
    pad.set_button(SDL_CONTROLLER_BUTTON_START, false);
    pump();

    // Start pressed and let go alone.
    start_capture(hotkey_row, SDL_GetTicks());
    // Start alone binds on its release, as the plain button code, with nothing asked of the shell.
    EXPECT_EQ(tap(pad, SDL_CONTROLLER_BUTTON_START), REQUEST_NONE);
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(hotkey().slots[1], SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(state.current_tab, TAB_CONTROLLER) << "no navigation during a capture";
}

TEST_F(PadCapture, TriggerPressedPast16000AndLetGoBelow8000BindsItAlone)
{
    VirtualPad& pad = plug(VENDOR_NONE, PRODUCT_NONE);
    start_capture(hotkey_row, SDL_GetTicks());
    struct Step {
        int value;
        bool capturing;
    };
    // 16000 is no press yet, so falling back from it releases nothing.
    const Step steps[] = {{16000, true}, {7999, true},  {16001, true}, {24000, true} /* the same input again */,
                          {8000, true},  {12000, true}, {7999, false}};
    for (const Step& step : steps) {
        pad.set_trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, step.value);
        pump();
        EXPECT_EQ(state.capturing, step.capturing) << step.value;
    }
    EXPECT_EQ(hotkey().slots[0], PAD_LEFT_TRIGGER);
    EXPECT_EQ(hotkey().slots[1], NO_PAD_INPUT);

    // On a button row the right trigger binds at once.
    start_capture(button_row, SDL_GetTicks());
    // On a button row, 20000 is past the press threshold and binds at once, with no release
    // needed.
    pad.set_trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
    pump();
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(settings.pad_buttons[SNES_X].slots[0], PAD_RIGHT_TRIGGER);
}

TEST_F(PadCapture, ButtonRowBindsTheFirstPressAndKeepsThePadStyle)
{
    VirtualPad& xbox = plug(VENDOR_MICROSOFT, PRODUCT_XBOX360);
    VirtualPad& sony = plug(VENDOR_SONY, PRODUCT_DUALSHOCK4);
    // Y on the Xbox pad makes it the last used: style 2.
    tap(xbox, SDL_CONTROLLER_BUTTON_Y);
    ASSERT_EQ(state.pad_style, 2);
    start_capture(button_row, SDL_GetTicks());
    // The capture takes the Sony press as the binding, but a press during a capture does not
    // rename the inputs.
    sony.set_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pump();
    EXPECT_FALSE(state.capturing);
    EXPECT_EQ(settings.pad_buttons[SNES_X].slots[0], SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(state.pad_style, 2);
    // The shoulder button switches no tab during a capture.
    EXPECT_EQ(state.current_tab, TAB_CONTROLLER);
}

}  // namespace
