// --screenshot: one frame rendered off-screen and written as PNG.
#include "shell/screenshot.h"

#include "draw/frame.h"
#include "draw/render_context.h"
#include "shell/png_encoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Rows are read from the target and compressed a band of about this many bytes at a time, so
// the frame is never copied whole.
constexpr size_t BAND_BYTES = 256 * 1024;

bool write_file(const char* path, const std::vector<unsigned char>& bytes)
{
    bool ok = false;
    if (FILE* file = std::fopen(path, "wb")) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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

// The target's ARGB8888 words, in place, as the PNG's R, G, B, A bytes, all opaque. They are
// read in the target's own order and turned here in one pass: SDL's general converter costs
// more than compressing most frames.
// Opaque because the window shows every pixel opaque. Blending into the target leaves an alpha
// just below 255 where the scaled logo's edges meet the background; the colours themselves
// are what the window shows.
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

// The PNG of the current render target, w x h, read a band of rows at a time.
bool encode_target(int w, int h, std::vector<unsigned char>& png)
{
    const size_t row_bytes = size_t(w) * 4;
    const int band = int(std::clamp(BAND_BYTES / row_bytes, size_t(1), size_t(h)));
    std::vector<unsigned char> pixels;
    try {
        pixels.resize(row_bytes * size_t(band));
    } catch (const std::bad_alloc&) {
        return false;
    }
    PngEncoder encoder(w, h);
    for (int y = 0; y < h; y += band) {
        const int rows = std::min(band, h - y);
        const SDL_Rect area{0, y, w, rows};
        if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), int(row_bytes)) != 0)
            return false;
        argb_to_opaque_rgba(pixels.data(), size_t(w) * size_t(rows));
        if (!encoder.add_rows(pixels.data(), rows, int(row_bytes))) return false;
    }
    return encoder.finish(png);
}

}  // namespace

bool take_screenshot(const char* path)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* target = nullptr;
    if (w > 0 && h > 0) target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    bool ok = false;
    if (target && SDL_SetRenderTarget(renderer, target) == 0) {
        take_drawn_frame(draw_frame());
        std::vector<unsigned char> png;
        ok = encode_target(w, h, png) && write_file(path, png);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    if (!ok) std::fprintf(stderr, "error: cannot write '%s'\n", path);
    return ok;
}
