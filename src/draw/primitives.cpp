// Filled and outlined rectangles in packed colours.
#include "draw/primitives.h"

#include "draw/palette.h"
#include "draw/render_context.h"

void fill_rect(float x, float y, float w, float h, uint32_t color)
{
    SDL_SetRenderDrawColor(renderer, color_red(color), color_green(color), color_blue(color), color_alpha(color));
    const SDL_Rect r = {int(x), int(y), int(w), int(h)};
    if (color_alpha(color) != 0xff) {
        SDL_RenderFillRect(renderer, &r);
        return;
    }
    // An opaque colour covers what lies below in any blend mode; without blending a software
    // renderer fills the rectangle instead of mixing it into every pixel.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

void outline_rect(float x, float y, float w, float h, float thickness, uint32_t color)
{
    fill_rect(x, y, w, thickness, color);
    fill_rect(x, y + h - thickness, w, thickness, color);
    fill_rect(x, y, thickness, h, color);
    fill_rect(x + w - thickness, y, thickness, h, color);
}

void fill_triangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color)
{
    const SDL_Color c = {color_red(color), color_green(color), color_blue(color), color_alpha(color)};
    const SDL_Vertex v[3] = {
        {{x0, y0}, c, {0, 0}},
        {{x1, y1}, c, {0, 0}},
        {{x2, y2}, c, {0, 0}},
    };
    SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
}
