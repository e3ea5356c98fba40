// Whether the launcher runs under a full-screen game-mode compositor, which shows one window
// at a time over the whole screen. The same on both systems: a Windows launcher under Wine or
// Proton sees the session's environment too.
#include "platform/platform.h"

#include <SDL.h>

bool platform_game_mode_compositor()
{
    const char* desktop = SDL_getenv("XDG_CURRENT_DESKTOP");
    const char* wayland_display = SDL_getenv("GAMESCOPE_WAYLAND_DISPLAY");
    return (desktop && SDL_strcasecmp(desktop, "gamescope") == 0) || (wayland_display && *wayland_display);
}
