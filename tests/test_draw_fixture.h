// A headless frame for the drawing tests: a software renderer over a surface of the chosen
// size, the real fonts at the chosen scale, the real rows, defaults in settings and state.
// Pixels are read back as packed 0xAABBGGRR colours, so they compare with the palette.
#pragma once

#include "config/settings.h"
#include "draw/frame.h"
#include "draw/logo.h"
#include "draw/render_context.h"
#include "draw/text_layout.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "shell/png_encoder.h"
#include "support/test_world.h"

#include <SDL.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class DrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_Init(SDL_INIT_VIDEO);
        font_regular = load_font_file(false);
        font_bold_face = load_font_file(true);
    }
    static void TearDownTestSuite()
    {
        free_font_buffer(font_regular);
        free_font_buffer(font_bold_face);
        SDL_Quit();
    }
    void SetUp() override
    {
        ASSERT_NE(font_regular.data, nullptr) << "quel-launcher-fonts/arial.ttf beside the test program";
        reset_world();
        pixel_ratio = 1.0f;
        open(921, 691, 1.0f);
    }
    void TearDown() override { close(); }

    // A new target of w x h output pixels at this ui_scale, with fonts built for it.
    void open(int w, int h, float scale)
    {
        close();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ui_scale = scale;
        ASSERT_TRUE(build_fonts());
        // What the drawing code reads before the first frame sets it.
        frame_width = w;
        frame_height = h;
    }
    void close()
    {
        destroy_fonts();
        destroy_logo();
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }

    void draw()
    {
        take_drawn_frame(draw_frame());
        SDL_RenderPresent(renderer);
    }
    // Clears the target to black, for drawing one widget alone.
    void clear()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        hit_regions.count = 0;
    }

    uint32_t pixel(float x, float y) const
    {
        const uint32_t argb = static_cast<const uint32_t*>(surface->pixels)[int(y) * surface->w + int(x)];
        return 0xff000000u | ((argb & 0xff) << 16) | (argb & 0xff00) | ((argb >> 16) & 0xff);
    }

    // The regions of one type recorded by the last frame, oldest first.
    static std::vector<HitRegion> regions_of(HitType type)
    {
        std::vector<HitRegion> found;
        for (int i = 0; i < hit_regions.count; i++)
            if (hit_regions.regions[i].type == type) found.push_back(hit_regions.regions[i]);
        return found;
    }

    // The top of row i of the current tab in the window, after the last layout.
    static float row_y(int i) { return list_top() + row_top[i] - state.scroll; }

    // Writes the target as a PNG when QUEL_DRAW_SHOTS names a folder, to look at by eye.
    void save_shot(const std::string& name) const
    {
        const char* folder = SDL_getenv("QUEL_DRAW_SHOTS");
        if (!folder) return;
        std::vector<uint32_t> rgba(size_t(surface->w) * surface->h);
        for (int y = 0; y < surface->h; y++)
            for (int x = 0; x < surface->w; x++) rgba[size_t(y) * surface->w + x] = pixel(float(x), float(y));
        std::vector<unsigned char> png;
        if (!encode_png(reinterpret_cast<const unsigned char*>(rgba.data()), surface->w, surface->h, surface->w * 4,
                        png))
            return;
        if (FILE* file = std::fopen((std::string(folder) + "/" + name + ".png").c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }

    SDL_Surface* surface = nullptr;
};
