// A press list through the real dispatcher, from a fresh screen on default settings: any
// list leaves every setting within its range, the screen's state pointing at real rows,
// its texts ended, and no game started. Saves go to a scratch folder, and no file dialog
// can open (nothing on the search path to show one).
#include "config/config_reader.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "draw/render_context.h"
#include "fuzz_failure.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "settings_check.h"
#include "shell/game_launch.h"
#include "shell/press_list.h"
#include "shell/startup.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so this array must stay writable and keep that
// ending; the folder it names holds the saved quel.ini and becomes the whole search path.
char scratch[] = "/tmp/quel-fuzz-press-XXXXXX";

// Shows the full press list byte for byte with the failed check, then aborts through fuzz_failure
// so the fuzzer keeps the input.
[[noreturn]] void fail(const std::string& what, const std::string& keys)
{
    fuzz_failure("after the presses %s: %s", printable(keys).c_str(), what.c_str());
}

bool is_row(int row) { return row_at(row) != nullptr; }

// Returns an empty string when every check passes, else a few words naming the first field found
// out of place, checked in this fixed order.
std::string state_fault()
{
    if (state.current_tab < 0 || state.current_tab >= TAB_COUNT) return "tab " + std::to_string(state.current_tab);
    const Row* selected = row_at(state.selected_row);
    // A selection on a heading counts as a fault as much as one on no row at all.
    if (!selected || selected->kind == ROW_HEADING) return "selected row " + std::to_string(state.selected_row);
    if (state.footer_button < 0 || state.footer_button >= FOOTER_BUTTON_COUNT) {
        return "footer button " + std::to_string(state.footer_button);
    }
    if (state.dropdown_row != -1 && !is_row(state.dropdown_row)) {
        return "drop-down of row " + std::to_string(state.dropdown_row);
    }
    if (state.editing) {
        const Row* row = row_at(state.edit_row);
        if (!row || row->kind != ROW_PATH) return "editing row " + std::to_string(state.edit_row);
        // The edit text must end within its buffer, and the cursor may sit from 0 up to that end:
        // for the text "ab", cursor values 0 to 2 pass and 3 fails.
        const char* end = static_cast<const char*>(std::memchr(state.edit_text, '\0', sizeof state.edit_text));
        if (!end) return "edit text without an end";
        if (state.edit_cursor < 0 || state.edit_cursor > end - state.edit_text) {
            return "edit cursor " + std::to_string(state.edit_cursor);
        }
    }
    if (state.capturing) {
        const Row* row = row_at(state.capture_row);
        if (!row || (row->kind != ROW_KEY_BINDING && row->kind != ROW_PAD_BINDING)) {
            return "capturing for row " + std::to_string(state.capture_row);
        }
    }
    if (!std::memchr(state.status_message, '\0', sizeof state.status_message)) return "status line without an end";
    if (game_process.running) return "a game was started";
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    keep_failure_stream();
    // Headless, as the tests run.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!mkdtemp(scratch)) std::abort();
    // With the empty scratch folder as the only search path, no program that shows a file dialog
    // can be found.
    setenv("PATH", scratch, 1);
    // Silenced only after keep_failure_stream has copied standard error, so failures still print.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    std::atexit([] {
        std::remove((std::string(scratch) + "/quel.ini").c_str());
        std::remove(scratch);
    });

    // The two folder paths end in a slash; the file path names quel.ini inside the scratch folder.
    std::snprintf(launcher_dir, sizeof launcher_dir, "%s/", scratch);
    std::snprintf(config_dir, sizeof config_dir, "%s/", scratch);
    std::snprintf(config_file, sizeof config_file, "%s/quel.ini", scratch);
    frame_width = 1000;
    frame_height = 700;
    build_rows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string keys(reinterpret_cast<const char*>(data), size);
    keys = keys.c_str();  // the command line ends a list at its first NUL

    // Each input starts with no saved file, default settings and a fresh screen, so no run depends
    // on what an earlier one saved.
    std::remove(config_file);
    reset_settings(default_settings);
    reset_settings(settings);
    std::snprintf(settings.ini_path, sizeof settings.ini_path, "%s", config_file);
    reset_launcher_state();
    // The selection starts on a selectable row, which state_fault demands afterwards.
    state.selected_row = first_selectable_row();

    apply_press_list(keys.c_str());

    std::string fault = settings_fault(settings);
    if (!fault.empty()) fail("the settings hold " + fault, keys);
    fault = state_fault();
    if (!fault.empty()) fail(fault, keys);
    return 0;
}
