#include "shell/game_launch.h"

GameProcess game_process;

bool launch_game() { return false; }
