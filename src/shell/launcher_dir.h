// The launcher's own folder, where the game's program and the fallback quel.ini are found.
#pragma once

#include "platform/path_size.h"

// The launcher's own folder with its trailing separator; "" means the working directory.
// The game's path and working directory and the fallback quel.ini are found from it.
extern char launcher_dir[PATH_SIZE];

// Fills launcher_dir from the executable's path, else from SDL_GetBasePath. False, with
// launcher_dir empty, when the folder's path does not fit.
bool find_launcher_dir();
