// The window and its renderer, which all drawing uses; the scale they are drawn at is in
// screen/scale.h.
#pragma once

#include "screen/scale.h"

#include <SDL.h>

extern SDL_Window* window;
extern SDL_Renderer* renderer;
