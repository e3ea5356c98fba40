// Play: check the cartridge and quel.exe, save, start the game and hide until it ends.
#pragma once

#include "platform/path_size.h"
#include "platform/platform.h"

#include <cstddef>
#include <string_view>

constexpr const char* GAME_PROGRAM = "quel.exe";
// launcher_dir and GAME_PROGRAM after it, with room to spare.
constexpr size_t GAME_PATH_SIZE = PATH_SIZE + 16;
static_assert(GAME_PATH_SIZE >= PATH_SIZE + std::string_view(GAME_PROGRAM).size(), "the game's path fits whole");

// The running game; running is false when there is none.
extern GameProcess game_process;

// Always false: starting the game never quits the launcher. A missing cartridge shows the
// Game tab with its mark; a missing quel.exe, a failed save or a failed start puts its
// message in the status line and starts nothing.
bool launch_game();

// --play: Play at once, before anything is drawn, unless start-up has a message for the user
// (message_waiting), which then comes first, after "The game was not started: ", and nothing
// starts. What stopped Play is in the status line; the window is shown when the game is not
// running. True when the game started: when it ends cleanly the launcher ends too, without
// showing its window; any other end brings the window back as after Play.
bool play_at_once(bool message_waiting);
