// What the status line says when the game could not be started or has ended.
#pragma once

#include "platform/platform.h"

// game_path could not be started; error is the system's error number. The reason is in words
// ("it is not executable"), with the number after it.
void report_start_failure(const char* game_path, unsigned long error);

// The game has ended. A crash, a signal, a missing DLL or a code other than 0 goes to the
// status line; a clean exit leaves it as it is. True for a clean exit (code 0).
bool report_game_end(const GameEnd& end);
