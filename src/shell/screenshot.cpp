// --screenshot: one frame rendered off-screen and written as PNG.
#include "shell/screenshot.h"

#include "draw/frame.h"
#include "draw/render_context.h"
#include "shell/png_encoder.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool write_png(const char* path, const unsigned char* pixels, int w, int h)
{
    std::vector<unsigned char> png;
    if (!encode_png(pixels, w, h, w * 4, png)) return false;
    bool ok = false;
    if (FILE* file = std::fopen(path, "wb")) {
        ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        // A full disk shows only when the buffered bytes go out.
        if (std::fclose(file) != 0) ok = false;
    }
    return ok;
}

// The window shows every pixel opaque, so the picture of it is opaque too. Blending into the
// target leaves an alpha just below 255 where the scaled logo's edges meet the background;
// the colours themselves are what the window shows.
void make_opaque(unsigned char* rgba, size_t pixel_count)
{
    for (size_t i = 0; i < pixel_count; ++i) rgba[i * 4 + 3] = 0xFF;
}

}  // namespace

bool take_screenshot(const char* path)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* target = nullptr;
    unsigned char* pixels = nullptr;
    if (w > 0 && h > 0) {
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
    }
    bool ok = false;
    if (target && pixels && SDL_SetRenderTarget(renderer, target) == 0) {
        take_drawn_frame(draw_frame());
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels, w * 4) == 0;
        if (ok) make_opaque(pixels, static_cast<size_t>(w) * h);
        ok = ok && write_png(path, pixels, w, h);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    std::free(pixels);
    if (!ok) std::fprintf(stderr, "error: cannot write '%s'\n", path);
    return ok;
}
