// The logo bitmap made into a texture at a whole-number factor of the scale, and drawn.
#include "draw/logo.h"

#include "draw/render_context.h"

#include <cmath>
#include <new>
#include <vector>

SDL_Texture* logo_texture = nullptr;
int logo_factor = 0;

static float shown_factor(float scale) { return scale * LOGO_HEIGHT_SHOWN / LOGO_HEIGHT; }

int logo_factor_for(float scale)
{
    const float k = shown_factor(scale);
    return k <= 1 ? 1 : int(std::ceil(k));
}

SDL_Rect logo_rect(float scale)
{
    const int d = int(LOGO_HEIGHT_SHOWN * scale + 0.5f);
    return {int(LOGO_LEFT * scale), int((LOGO_BAND_HEIGHT * scale - float(d)) / 2),
            int(LOGO_WIDTH * shown_factor(scale) + 0.5f), d};
}

// A static texture of the bitmap with every pixel an f x f block, or nullptr.
static SDL_Texture* make_logo_texture(int f)
{
    const int w = LOGO_WIDTH * f;
    const int h = LOGO_HEIGHT * f;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<uint32_t> pixels;
    try {
        pixels.resize(size_t(w) * size_t(h));
    } catch (const std::bad_alloc&) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    for (int i = 0; i < h; i++)
        for (int j = 0; j < w; j++)
            pixels[size_t(i) * size_t(w) + size_t(j)] = logo_bitmap[(i / f) * LOGO_WIDTH + j / f];
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool draw_logo()
{
    const int f = logo_factor_for(ui_scale);
    if (f != logo_factor) {
        destroy_logo();
        logo_texture = make_logo_texture(f);
        if (!logo_texture) return false;
        logo_factor = f;
    }
    const SDL_Rect dst = logo_rect(ui_scale);
    SDL_RenderCopy(renderer, logo_texture, nullptr, &dst);
    return true;
}

void destroy_logo()
{
    if (logo_texture) SDL_DestroyTexture(logo_texture);
    logo_texture = nullptr;
    logo_factor = 0;
}

SDL_Surface* make_window_icon()
{
    const int side = SDL_max(LOGO_WIDTH, LOGO_HEIGHT);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    SDL_memset(icon->pixels, 0, size_t(icon->pitch) * size_t(side));
    const int left = (side - LOGO_WIDTH) / 2, top = (side - LOGO_HEIGHT) / 2;
    for (int row = 0; row < LOGO_HEIGHT; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                 size_t(top + row) * size_t(icon->pitch));
        SDL_memcpy(line + left, logo_bitmap + row * LOGO_WIDTH, LOGO_WIDTH * sizeof(uint32_t));
    }
    return icon;
}
