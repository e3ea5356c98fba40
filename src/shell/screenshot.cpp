// --screenshot: one frame rendered off-screen and written as PNG.
#include "shell/screenshot.h"

#include "draw/frame.h"
#include "draw/render_context.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

// stb_image_write keeps its in-memory encoder out of the public part of its header.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes, int x, int y,
                                                int n, int* out_len);

namespace {

bool write_png(const char* path, const unsigned char* pixels, int w, int h)
{
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels, w * 4, w, h, 4, &length);
    if (!png) return false;
    bool ok = false;
    if (FILE* file = std::fopen(path, "wb")) {
        ok = std::fwrite(png, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
        // A full disk shows only when the buffered bytes go out.
        if (std::fclose(file) != 0) ok = false;
    }
    std::free(png);
    return ok;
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
        draw_frame();
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels, w * 4) == 0 &&
             write_png(path, pixels, w, h);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    std::free(pixels);
    if (!ok) std::fprintf(stderr, "error: cannot write '%s'\n", path);
    return ok;
}
