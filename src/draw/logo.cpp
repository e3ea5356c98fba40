// The logo bitmap made into a texture at a whole-number factor of the scale, and drawn.
#include "draw/logo.h"

#include "draw/frame_layout.h"
#include "draw/render_context.h"

#include <algorithm>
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

namespace {

struct Rgba {
    double r, g, b, a;
};

// The painted part of the logo above its name, centred on a transparent square.
std::vector<Rgba> badge_square(int& side)
{
    int left = LOGO_WIDTH, right = 0, top = LOGO_NAME_TOP, bottom = 0;
    for (int y = 0; y < LOGO_NAME_TOP; y++)
        for (int x = 0; x < LOGO_WIDTH; x++)
            if (logo_bitmap[y * LOGO_WIDTH + x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left) {
        side = 0;
        return {};
    }
    side = std::max(right - left, bottom - top);
    const int ox = (side - (right - left)) / 2, oy = (side - (bottom - top)) / 2;
    std::vector<Rgba> square(size_t(side) * size_t(side), Rgba{0, 0, 0, 0});
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            const uint32_t p = logo_bitmap[y * LOGO_WIDTH + x];
            square[size_t(oy + y - top) * size_t(side) + size_t(ox + x - left)] =
                Rgba{double((p >> 16) & 0xff), double((p >> 8) & 0xff), double(p & 0xff), double(p >> 24)};
        }
    return square;
}

// Rounds half to even, as the icon tool does, so both make the same pixels.
uint32_t channel(double value) { return uint32_t(std::min(255.0, std::nearbyint(value))); }

}  // namespace

std::vector<uint32_t> emblem_icon(int size)
{
    int side = 0;
    const std::vector<Rgba> square = badge_square(side);
    std::vector<uint32_t> out(size_t(size) * size_t(size), 0);
    if (side == 0 || size <= 0) return out;
    // Each new pixel averages the area it covers, colours weighted by their alpha so that
    // transparent pixels lend no colour to the edge.
    const double step = double(side) / size;
    const double area = step * step;
    for (int oy = 0; oy < size; oy++) {
        const double y0 = oy * step, y1 = (oy + 1) * step;
        for (int ox = 0; ox < size; ox++) {
            const double x0 = ox * step, x1 = (ox + 1) * step;
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = int(y0); sy < std::min(side, int(y1) + 1); sy++) {
                const double wy = std::min(y1, double(sy + 1)) - std::max(y0, double(sy));
                if (wy <= 0) continue;
                for (int sx = int(x0); sx < std::min(side, int(x1) + 1); sx++) {
                    const double wx = std::min(x1, double(sx + 1)) - std::max(x0, double(sx));
                    if (wx <= 0) continue;
                    const Rgba& p = square[size_t(sy) * size_t(side) + size_t(sx)];
                    const double w = wx * wy * p.a;
                    r += p.r * w;
                    g += p.g * w;
                    b += p.b * w;
                    a += w;
                }
            }
            if (a <= 0) continue;
            out[size_t(oy) * size_t(size) + size_t(ox)] =
                channel(a / area) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
        }
    }
    return out;
}

std::vector<IconImage> window_icon_images()
{
    std::vector<IconImage> images;
    for (int size : WINDOW_ICON_SIZES) images.push_back(IconImage{size, emblem_icon(size)});
    return images;
}
