// Play: check the cartridge and quel.exe, save, start the game and hide until it ends.
#pragma once

#include "platform/platform.h"

extern GameProcess game_process;

// Always false: starting the game never quits the launcher.
bool launch_game();
