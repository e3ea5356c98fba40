// Path values from the file dialogs and from files dropped on the window.
#include "input/path_fields.h"

#include "config/config_reader.h"
#include "config/settings.h"
#include "draw/render_context.h"
#include "screen/text_edit.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const LINE_BREAK_MESSAGE = "That path has a line break in it, so it was not used.";

bool has_cartridge_extension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    return SDL_strcasecmp(dot, ".sfc") == 0 || SDL_strcasecmp(dot, ".smc") == 0;
}

// The path setting the running dialog was opened for.
int browse_code = SET_ROM;

}  // namespace

FileDialog file_dialog;

bool browse_for_path(int code)
{
    // A folder too long for the dialog's buffer would be cut into another folder; the
    // dialog then starts where it likes instead.
    char initial_dir[DIALOG_BUFFER_SIZE] = "";
    size_t dir_length = std::strlen(config_dir);
    if (dir_length < sizeof initial_dir) std::memcpy(initial_dir, config_dir, dir_length + 1);
    FileDialogKind kind = code == SET_ROM ? DIALOG_OPEN_CARTRIDGE : DIALOG_SAVE_HIGH_SCORES;
    if (!platform_start_file_dialog(kind, initial_dir, window, file_dialog)) {
        set_status("No file dialog is available here, so type the path into the field instead.");
        return false;
    }
    browse_code = code;
    state.held_direction = 0;
    return true;
}

bool poll_browse()
{
    char chosen[DIALOG_BUFFER_SIZE] = "";
    FileDialogResult result = DIALOG_CANCELLED;
    if (!platform_poll_file_dialog(file_dialog, result, chosen, sizeof chosen)) return false;
    if (result != DIALOG_CHOSEN) return true;
    if (has_line_break(chosen)) {
        set_status("%s", LINE_BREAK_MESSAGE);
        return true;
    }
    set_path_setting(browse_code, make_relative(chosen));
    return true;
}

void close_browse() { platform_close_file_dialog(file_dialog); }

void drop_file(const char* utf8_path)
{
    char path[DROP_BUFFER_SIZE];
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
    char relative[DROP_BUFFER_SIZE];
    std::snprintf(relative, sizeof relative, "%s", make_relative(path));
    if (settings.rom != relative) settings.rom = relative;
    state.show_rom_missing = true;
    clear_status();
}
