// Play: check the cartridge and quel.exe, save, start the game and hide until it ends.
#pragma once

#include "platform/platform.h"

#include <cstddef>

constexpr const char* GAME_PROGRAM = "quel.exe";
constexpr size_t GAME_PATH_SIZE = 1040;

// The running game; running is false when there is none.
extern GameProcess game_process;

// Always false: starting the game never quits the launcher. A missing cartridge shows the
// Game tab with its mark; a missing quel.exe, a failed save or a failed start puts its
// message in the status line and starts nothing.
bool launch_game();
