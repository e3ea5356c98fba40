// Play: the checks, the save, starting the game and hiding the window.
#include "shell/game_launch.h"

#include "config/config_reader.h"
#include "config/rom_path.h"
#include "draw/render_context.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/save_settings.h"
#include "shell/game_messages.h"
#include "shell/launcher_dir.h"

#include <SDL.h>

#include <cstdio>
#include <string>

GameProcess game_process;

namespace {

void show_cartridge_missing()
{
    state.current_tab = TAB_GAME;
    state.footer_focus = false;
    state.selected_row = first_selectable_row();
    state.scroll = 0;
    // A value list left open on another tab would otherwise show over the Game tab.
    close_dropdown();
    state.show_rom_missing = true;
    clear_status();
}

// A regular file that opens; a folder or a pipe by that name is no game.
bool readable(const char* path)
{
    FILE* file = platform_open_regular(path);
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

bool launch_game()
{
    std::string rom_path;
    if (!resolve_rom_path(rom_path)) {
        show_cartridge_missing();
        return false;
    }

    char game_path[GAME_PATH_SIZE];
    std::snprintf(game_path, sizeof game_path, "%s%s", launcher_dir, GAME_PROGRAM);
    if (!readable(game_path)) {
        set_status("%s is not beside the launcher, in %s", GAME_PROGRAM, launcher_dir);
        return false;
    }

    if (!save_settings()) {
        // Said first, as the reason alone reads like any failed save.
        const std::string reason = state.status_message;
        set_status("The game was not started: %s", reason.c_str());
        return false;
    }

    unsigned long error = 0;
    if (!platform_start_game(game_path, config_file, launcher_dir, game_process, error)) {
        report_start_failure(game_path, error);
        return false;
    }
    state.held_direction = DIRECTION_NONE;
    close_dropdown();
    SDL_HideWindow(window);
    return false;
}

bool play_at_once(bool message_waiting)
{
    if (message_waiting) {
        // The window comes instead of the game: it says so before what is to be read.
        const std::string message = state.status_message;
        set_status("The game was not started: %s", message.c_str());
        return false;
    }
    launch_game();
    return game_process.running;
}
