// Finding the launcher's own folder.
#include "shell/launcher_dir.h"

#include "platform/platform.h"

#include <SDL.h>

#include <cstring>
#include <string>

char launcher_dir[LAUNCHER_DIR_SIZE];

void find_launcher_dir()
{
    std::string dir = platform_executable_dir();
    if (!dir.empty() && dir.size() < sizeof launcher_dir) {
        std::memcpy(launcher_dir, dir.c_str(), dir.size() + 1);
        return;
    }
    char* base = SDL_GetBasePath();
    SDL_strlcpy(launcher_dir, base ? base : "", sizeof launcher_dir);
    SDL_free(base);
}
