// The logo bitmap made into a texture at a whole-number factor of the scale, and drawn; the
// window's icon unpacked from what the build made.
#include "draw/logo.h"

#include "draw/frame_layout.h"
#include "draw/render_context.h"

#include <zlib.h>

#include <cmath>
#include <new>
#include <vector>

SDL_Texture* logo_texture = nullptr;

namespace {

// The factor logo_texture was made at; 0 while there is none.
int logo_factor = 0;

float shown_factor(float scale) { return scale * LOGO_HEIGHT_SHOWN / LOGO_HEIGHT; }

}  // namespace

int logo_factor_for(float scale)
{
    const float k = shown_factor(scale);
    return k <= 1 ? 1 : int(std::ceil(k));
}

SDL_Rect logo_rect(float scale)
{
    const int d = int(LOGO_HEIGHT_SHOWN * scale + 0.5f);
    return {int(LAYOUT_MARGIN * scale), int((HEADING_BAND_HEIGHT * scale - float(d)) / 2),
            int(LOGO_WIDTH * shown_factor(scale) + 0.5f), d};
}

namespace {

// A static texture of the bitmap with every pixel an f x f block, or nullptr.
SDL_Texture* make_logo_texture(int f)
{
    const int w = LOGO_WIDTH * f;
    const int h = LOGO_HEIGHT * f;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    // At factor 1 (every scale up to 1.66) the bitmap is the texture's pixels as they stand.
    std::vector<uint32_t> pixels;
    if (f > 1) {
        try {
            pixels.resize(size_t(w) * size_t(h));
        } catch (const std::bad_alloc&) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        for (int i = 0; i < h; i++)
            for (int j = 0; j < w; j++)
                pixels[size_t(i) * size_t(w) + size_t(j)] = logo_bitmap[(i / f) * LOGO_WIDTH + j / f];
    }
    if (SDL_UpdateTexture(texture, nullptr, f > 1 ? pixels.data() : logo_bitmap, w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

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

std::vector<uint32_t> emblem_icon(int size)
{
    for (const PackedIcon& icon : packed_window_icons) {
        if (icon.size != size) continue;
        std::vector<uint32_t> pixels(size_t(size) * size_t(size));
        uLongf length = uLongf(pixels.size() * 4);
        if (uncompress(reinterpret_cast<Bytef*>(pixels.data()), &length, icon.data, uLong(icon.length)) != Z_OK ||
            length != pixels.size() * 4)
            return {};
        for (uint32_t& pixel : pixels) pixel = SDL_SwapLE32(pixel);
        return pixels;
    }
    return {};
}
