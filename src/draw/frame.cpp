#include "draw/frame.h"

#include "draw/render_context.h"

void draw_frame()
{
    SDL_GetRendererOutputSize(renderer, &frame_width, &frame_height);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}
