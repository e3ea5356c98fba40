// The window and renderer's storage; start-up creates them, shut-down destroys them.
#include "draw/render_context.h"

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
