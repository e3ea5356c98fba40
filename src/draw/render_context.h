// The window, its renderer and the scale values that all drawing and mouse handling read.
#pragma once

#include <SDL.h>

extern SDL_Window* window;
extern SDL_Renderer* renderer;

// Display DPI over 96, clamped to 1..4; every design length is multiplied by it.
extern float ui_scale;
// Renderer output pixels per window unit; mouse positions are multiplied by it.
extern float pixel_ratio;

// The renderer's output size, read at the start of every frame.
extern int frame_width;
extern int frame_height;
