// --screenshot: one frame rendered off-screen and written as PNG.
#include "shell/screenshot.h"

#include "draw/frame.h"
#include "draw/render_context.h"
#include "shell/png_encoder.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// An ARGB8888 word as the word whose bytes, from the lowest address up, are R, G, B and 255.
uint32_t opaque_rgba(uint32_t argb)
{
    return SDL_SwapLE32(0xFF000000u | (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF));
}

// The target's ARGB8888 words, in place, as the PNG's R, G, B, A bytes. The pixels are read
// in the target's own order and turned here, in the same pass that makes them opaque: SDL's
// general converter costs more than compressing most frames.
// The window shows every pixel opaque, so the picture of it is opaque too. Blending into the
// target leaves an alpha just below 255 where the scaled logo's edges meet the background;
// the colours themselves are what the window shows.
void argb_to_opaque_rgba(unsigned char* pixels, size_t pixel_count)
{
    // Blocks of a fixed count, which the compiler turns into vector operations.
    constexpr size_t BLOCK = 8;
    size_t i = 0;
    for (; i + BLOCK <= pixel_count; i += BLOCK) {
        uint32_t words[BLOCK];
        std::memcpy(words, pixels + i * 4, sizeof words);
        for (uint32_t& word : words) word = opaque_rgba(word);
        std::memcpy(pixels + i * 4, words, sizeof words);
    }
    for (; i < pixel_count; ++i) {
        uint32_t word;
        std::memcpy(&word, pixels + i * 4, 4);
        word = opaque_rgba(word);
        std::memcpy(pixels + i * 4, &word, 4);
    }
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
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4) == 0;
        if (ok) argb_to_opaque_rgba(pixels, static_cast<size_t>(w) * h);
        ok = ok && write_png(path, pixels, w, h);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    std::free(pixels);
    if (!ok) std::fprintf(stderr, "error: cannot write '%s'\n", path);
    return ok;
}
