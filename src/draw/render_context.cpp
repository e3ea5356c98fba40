#include "draw/render_context.h"

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
float ui_scale = 1.0f;
float pixel_ratio = 1.0f;
int frame_width = 0;
int frame_height = 0;
