// Finding the launcher's own folder.
#include "shell/launcher_dir.h"

#include "platform/platform.h"

#include <SDL.h>

#include <cstring>
#include <string>

char launcher_dir[PATH_SIZE];

bool find_launcher_dir()
{
    std::string dir = platform_executable_dir();
    if (dir.empty()) {
        char* base = SDL_GetBasePath();
        dir = base ? base : "";
        SDL_free(base);
    }
    // Cut to fit, the folder would be another one, and Play would start another program.
    if (dir.size() >= sizeof launcher_dir) {
        launcher_dir[0] = '\0';
        return false;
    }
    std::memcpy(launcher_dir, dir.c_str(), dir.size() + 1);
    return true;
}
