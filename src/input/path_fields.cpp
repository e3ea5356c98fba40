// Path values from the file dialogs and from files dropped on the window.
#include "input/path_fields.h"

#include "config/config_reader.h"
#include "config/settings.h"
#include "draw/render_context.h"
#include "platform/platform.h"
#include "screen/file_chooser.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/text_edit.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool has_cartridge_extension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    return SDL_strcasecmp(dot, ".sfc") == 0 || SDL_strcasecmp(dot, ".smc") == 0;
}

// The path setting the running dialog was opened for.
int browse_code = SET_ROM;
// The status message the dialog's hint replaced, and the helper program whose window is
// marked as the launcher's dialog (0: none yet; the next program, when one fails, anew).
std::string previous_status;
intptr_t dialog_kept_above = 0;

}  // namespace

FileDialog file_dialog;

std::string dialog_start_path(int code)
{
    const std::string& value = code == SET_ROM ? settings.rom : settings.high_scores_file;
    std::string folder = config_dir;
    // An empty high-score path means the game's own file, which is the name to offer.
    std::string name = code == SET_ROM ? "" : DEFAULT_HIGH_SCORES_NAME;
    if (!value.empty()) {
        // Relative paths count from the configuration file's folder, as the game reads them.
        const bool absolute =
            value[0] == '/' || (!PLATFORM_TEXT_UTF8 && (value[0] == '\\' || (value.size() >= 2 && value[1] == ':')));
        const std::string full = absolute ? value : folder + value;
        const size_t separator = full.find_last_of(PLATFORM_TEXT_UTF8 ? "/" : "/\\");
        name = separator == std::string::npos ? full : full.substr(separator + 1);
        if (separator != std::string::npos) {
            std::string value_folder = full.substr(0, separator + 1);
            if (platform_is_folder(value_folder.c_str())) folder = value_folder;
        }
    }
    // The user's own settings folder is hidden and holds no game files: with the value's file
    // not there, the dialog starts at home instead.
    if (config_in_user_folder && folder == config_dir) {
        std::FILE* there = platform_open_regular((folder + name).c_str());
        const std::string home = there ? "" : platform_home_dir();
        if (there) std::fclose(there);
        if (!home.empty()) folder = home;
    }
    // A path too long for the dialog's buffer would be cut into another file or folder; the
    // name is dropped first, then the folder, and the dialog starts where it likes.
    if (folder.size() + name.size() >= size_t(DIALOG_BUFFER_SIZE)) name.clear();
    if (folder.size() >= size_t(DIALOG_BUFFER_SIZE)) folder.clear();
    return folder + name;
}

bool browse_for_path(int code, bool from_pad)
{
    // A pad cannot work the system dialog: it gets the chooser drawn in the window.
    if (from_pad) {
        open_file_chooser(code, dialog_start_path(code));
        return true;
    }
    // Said before the dialog starts: where it runs beside the window, this is what the
    // window shows meanwhile; the message it replaces comes back afterwards.
    previous_status = state.status_message;
    set_status("%s", DIALOG_HINT);
    FileDialogKind kind = code == SET_ROM ? DIALOG_OPEN_CARTRIDGE : DIALOG_SAVE_HIGH_SCORES;
    if (!platform_start_file_dialog(kind, dialog_start_path(code).c_str(), window, file_dialog)) {
        // No dialog program here, or it would not start: the chooser in the window serves.
        set_status("%s", previous_status.c_str());
        previous_status.clear();
        open_file_chooser(code, dialog_start_path(code));
        return true;
    }
    browse_code = code;
    state.held_direction = DIRECTION_NONE;
    dialog_kept_above = 0;
    // The dialog has the focus, and SDL drops pad input while the launcher's window has not;
    // a pad-only player must still be able to cancel it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    return true;
}

// The window's state from before the dialog, once it has ended: the hint goes, the message it
// replaced comes back, and pads are heard only while the window has the focus again.
void dialog_ended()
{
    if (std::strcmp(state.status_message, DIALOG_HINT) == 0) set_status("%s", previous_status.c_str());
    previous_status.clear();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

bool poll_browse()
{
    char chosen[DIALOG_BUFFER_SIZE] = "";
    FileDialogResult result = DIALOG_CANCELLED;
    if (!platform_poll_file_dialog(file_dialog, result, chosen, sizeof chosen)) {
        // zenity does not make its file chooser transient for the window it is attached to;
        // until its window is found and marked, it is looked for again.
        if (dialog_kept_above != file_dialog.process && platform_keep_dialog_above(window, file_dialog.process))
            dialog_kept_above = file_dialog.process;
        return false;
    }
    dialog_ended();
    if (result == DIALOG_FAILED) {
        // An error is no Cancel: the chooser in the window serves instead, and says why once.
        set_status("The file dialog did not work (%s), so the launcher's own file chooser opened instead.",
                   file_dialog.failure.c_str());
        open_file_chooser(browse_code, dialog_start_path(browse_code));
        return true;
    }
    if (result != DIALOG_CHOSEN) return true;
    if (has_line_break(chosen)) {
        set_status("%s", LINE_BREAK_MESSAGE);
        return true;
    }
    set_path_setting(browse_code, make_relative(chosen));
    return true;
}

void close_browse()
{
    if (!file_dialog.running) return;
    platform_close_file_dialog(file_dialog);
    dialog_ended();
}

// The dialogs belong to the launcher's window, and to none while there is none.
void raise_browse() { platform_raise_dialog(window, file_dialog.process); }

void drop_file(const char* utf8_path)
{
    char path[PATH_SIZE];
    if (!utf8_to_ansi(utf8_path, path, sizeof path)) {
        set_status("That path is too long, so it was not used.");
        return;
    }
    if (!has_cartridge_extension(path)) {
        set_status("That is not a .sfc or .smc file.");
        return;
    }
    if (has_line_break(path)) {
        set_status("%s", LINE_BREAK_MESSAGE);
        return;
    }
    if (refuse_without_ansi_form(utf8_path)) return;
    cancel_text_edit();
    set_path_setting(SET_ROM, make_relative(path));
    clear_status();
}
