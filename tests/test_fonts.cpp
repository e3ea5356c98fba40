// Fonts and text: loading the faces, the atlases (against a whole-square build), measuring,
// eliding and wrapping.
// Drawing goes into a software renderer over a surface, so the pixels can be compared.
#include "draw/fonts.h"
#include "draw/render_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;

class Fonts : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        font_regular = load_font_file(false);
        font_bold_face = load_font_file(true);
    }
    static void TearDownTestSuite()
    {
        free_font_buffer(font_regular);
        free_font_buffer(font_bold_face);
    }
    void SetUp() override
    {
        ASSERT_NE(font_regular.data, nullptr) << "fonts/arial.ttf beside the test program";
        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 160, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ui_scale = 1.0f;
        ASSERT_TRUE(build_fonts());
    }
    void TearDown() override
    {
        destroy_fonts();
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        SDL_FreeSurface(surface);
    }
    // The pixels after drawing into a cleared surface.
    std::vector<uint32_t> render(const std::function<void()>& draw)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw();
        SDL_RenderPresent(renderer);
        const uint32_t* p = static_cast<const uint32_t*>(surface->pixels);
        return std::vector<uint32_t>(p, p + surface->w * surface->h);
    }
    static bool blank(const std::vector<uint32_t>& pixels)
    {
        for (uint32_t p : pixels)
            if ((p & 0xFFFFFF) != 0) return false;
        return true;
    }
    SDL_Surface* surface = nullptr;
};

}  // namespace

TEST_F(Fonts, FacesLoadWithTrailingZeroAndBoldIsItsOwnFace)
{
    ASSERT_GT(font_regular.size, 1000);
    EXPECT_EQ(font_regular.data[font_regular.size], 0);
    ASSERT_NE(font_bold_face.data, nullptr);
    EXPECT_NE(font_bold_face.data, font_regular.data);
    EXPECT_TRUE(font_bold_face.size != font_regular.size ||
                std::memcmp(font_bold_face.data, font_regular.data, font_regular.size) != 0);
}

TEST_F(Fonts, AtlasSizeAndMetricsByPixelHeight)
{
    struct Case {
        float pixel_height;
        int size;
    } cases[] = {{16.0f, 1024}, {60.0f, 1024}, {60.56f, 2048}, {120.0f, 2048}};
    for (const Case& c : cases) {
        FontAtlas atlas;
        ASSERT_TRUE(build_atlas(atlas, font_regular.data, c.pixel_height)) << c.pixel_height;
        EXPECT_EQ(atlas.width, c.size) << c.pixel_height;
        EXPECT_EQ(atlas.height, c.size) << c.pixel_height;
        int w = 0, h = 0;
        SDL_QueryTexture(atlas.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.size);
        // Ascender over ascender - descender of the pixel height; a line adds the descender and gap.
        EXPECT_GT(atlas.ascent, 0.6f * c.pixel_height);
        EXPECT_LT(atlas.ascent, c.pixel_height);
        EXPECT_GE(atlas.line_height, c.pixel_height);
        SDL_DestroyTexture(atlas.texture);
    }
}

TEST_F(Fonts, FourAtlasesFollowTheScale)
{
    EXPECT_EQ(font_body.width, 1024);
    // The title face waits until the heading asks for it.
    EXPECT_EQ(font_title.texture, nullptr);
    ASSERT_TRUE(build_title_font());
    EXPECT_NE(font_title.texture, nullptr);
    EXPECT_EQ(font_title.width, 1024);
    EXPECT_GT(text_width(font_title, "QUELLMIRE"), text_width(font_bold, "QUELLMIRE"));
    EXPECT_GT(text_width(font_bold, "Video"), text_width(font_body, "Video"));

    // 19 x 3.16 is just above 60; 16 x 3.16 is not. A new scale drops the title until asked.
    ui_scale = 3.16f;
    ASSERT_TRUE(build_fonts());
    EXPECT_EQ(font_body.width, 2048);
    EXPECT_EQ(font_small.width, 1024);
    EXPECT_EQ(font_bold.width, 2048);
    EXPECT_EQ(font_title.texture, nullptr);
    ASSERT_TRUE(build_title_font());
    EXPECT_EQ(font_title.width, 2048);
    EXPECT_GT(font_title.line_height, 3.16f * 30.0f);
}

TEST_F(Fonts, TooSmallFontFileFailsToBuild)
{
    FontBuffer saved = font_regular;
    unsigned char empty[1] = {0};
    font_regular = FontBuffer{empty, 0};
    EXPECT_FALSE(build_fonts());
    EXPECT_EQ(font_body.texture, nullptr);
    EXPECT_FALSE(build_title_font());
    EXPECT_EQ(font_title.texture, nullptr);
    font_regular = saved;
}

// The atlas as a straightforward build makes it: the whole N x N square cleared, packed and
// rasterised at once.
struct SquareAtlas {
    std::vector<unsigned char> coverage;
    stbtt_packedchar glyphs[ATLAS_CHAR_COUNT];
};

SquareAtlas pack_whole_square(const unsigned char* font, float pixel_height, int n)
{
    SquareAtlas square;
    square.coverage.assign(size_t(n) * n, 0);
    std::memset(square.glyphs, 0, sizeof square.glyphs);
    stbtt_pack_context pack;
    EXPECT_TRUE(stbtt_PackBegin(&pack, square.coverage.data(), n, n, n, 1, nullptr));
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_PackSetSkipMissingCodepoints(&pack, 0);
    stbtt_pack_range range{};
    range.font_size = pixel_height;
    range.first_unicode_codepoint_in_range = ATLAS_FIRST_CHAR;
    range.num_chars = ATLAS_CHAR_COUNT;
    range.chardata_for_range = square.glyphs;
    EXPECT_TRUE(stbtt_PackFontRanges(&pack, font, 0, &range, 1));
    stbtt_PackEnd(&pack);
    return square;
}

// A software renderer over an N x N surface, standing in for the frame's while alive, so
// that an atlas's texture can be read back whole.
struct SquareTarget {
    explicit SquareTarget(int n)
    {
        saved = renderer;
        surface = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SquareTarget()
    {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        renderer = saved;
    }
    // The texels of a texture made by this renderer, copied without blending.
    std::vector<uint32_t> read(SDL_Texture* texture) const
    {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, &all, &all);
        SDL_RenderPresent(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<uint32_t> texels(size_t(w) * h);
        for (int y = 0; y < h; y++)
            std::memcpy(&texels[size_t(y) * w], static_cast<const char*>(surface->pixels) + size_t(y) * surface->pitch,
                        size_t(w) * 4);
        return texels;
    }
    SDL_Renderer* saved;
    SDL_Surface* surface;
};

// The atlas holds the square's glyph boxes and offsets, so text lands on the same pixels, and
// its texture is the square's used rows: white, with the coverage as alpha.
void expect_same_as_square(const FontAtlas& atlas, const SquareTarget& target, const unsigned char* font,
                           float pixel_height)
{
    const int n = pixel_height > 60.0f ? 2048 : 1024;
    SquareAtlas square = pack_whole_square(font, pixel_height, n);
    EXPECT_EQ(std::memcmp(atlas.glyphs, square.glyphs, sizeof square.glyphs), 0) << pixel_height;
    int w = 0, rows = 0;
    SDL_QueryTexture(atlas.texture, nullptr, nullptr, &w, &rows);
    EXPECT_EQ(w, n);
    EXPECT_LT(rows, n / 2) << pixel_height;
    const std::vector<uint32_t> texels = target.read(atlas.texture);
    size_t wrong = 0;
    for (size_t i = 0; i < texels.size(); i++)
        if (texels[i] != ((uint32_t(square.coverage[i]) << 24) | 0xFFFFFFu)) wrong++;
    EXPECT_EQ(wrong, 0u) << pixel_height;
    size_t inked_below = 0;
    for (size_t i = size_t(n) * rows; i < square.coverage.size(); i++) inked_below += square.coverage[i] != 0;
    EXPECT_EQ(inked_below, 0u) << pixel_height;
}

TEST_F(Fonts, AtlasIsTheUsedRowsOfTheWholeSquare)
{
    struct Case {
        bool bold;
        float pixel_height;
    } cases[] = {{false, 16.0f}, {false, 19.0f}, {true, 19.0f}, {true, 30.0f},
                 {true, 60.0f},  {false, 60.56f}, {true, 76.0f}, {true, 120.0f}};
    for (const Case& c : cases) {
        const unsigned char* font = c.bold ? font_bold_face.data : font_regular.data;
        SquareTarget target(c.pixel_height > 60.0f ? 2048 : 1024);
        ASSERT_NE(renderer, nullptr);
        FontAtlas atlas;
        ASSERT_TRUE(build_atlas(atlas, font, c.pixel_height)) << c.pixel_height;
        expect_same_as_square(atlas, target, font, c.pixel_height);
        SDL_DestroyTexture(atlas.texture);
    }
}

TEST_F(Fonts, AtlasesBuiltTogetherLeaveNothingInEachOther)
{
    // build_fonts shares one scratch bitmap between its atlases; the smaller face after the
    // larger one and the bold after both must come out as if each had been built alone.
    destroy_fonts();
    for (float scale : {1.0f, 2.0f, 3.16f}) {
        SquareTarget target(2048);
        ASSERT_NE(renderer, nullptr);
        ui_scale = scale;
        ASSERT_TRUE(build_fonts());
        expect_same_as_square(font_body, target, font_regular.data, 19.0f * scale);
        expect_same_as_square(font_small, target, font_regular.data, 16.0f * scale);
        expect_same_as_square(font_bold, target, font_bold_face.data, 19.0f * scale);
        ASSERT_TRUE(build_title_font());
        expect_same_as_square(font_title, target, font_bold_face.data, 30.0f * scale);
        destroy_fonts();
    }
    ui_scale = 1.0f;
}

TEST_F(Fonts, ControlBytesTakeNoRoomAndDrawNothing)
{
    EXPECT_FLOAT_EQ(text_width(font_body, "a\tb\nc\x01"), text_width(font_body, "abc"));
    EXPECT_FLOAT_EQ(text_width(font_body, ""), 0.0f);
    EXPECT_GT(text_width(font_body, "\xD7"), 0.0f);  // bytes above 127 are Latin-1 glyphs
    auto with_controls = render([] { draw_text(font_body, 4, 4, "a\tb\r\nc", WHITE); });
    auto plain = render([] { draw_text(font_body, 4, 4, "abc", WHITE); });
    EXPECT_FALSE(blank(plain));
    EXPECT_EQ(with_controls, plain);
    EXPECT_FLOAT_EQ(draw_text(font_body, 10, 0, "ab", WHITE), 10 + text_width(font_body, "ab"));
}

TEST_F(Fonts, ElisionCutsFromTheLeft)
{
    const char* text = "/home/player/roms/quellmire.sfc";
    const float full = text_width(font_body, text), dots = text_width(font_body, "...");

    // Exactly at the limit: drawn whole.
    auto whole = render([&] { EXPECT_FLOAT_EQ(draw_text_elided(font_body, 2, 2, full, text, WHITE), 2 + full); });
    EXPECT_EQ(whole, render([&] { draw_text(font_body, 2, 2, text, WHITE); }));

    // Just below: the longest tail that fits behind "...".
    const float limit = full - 1.0f;
    const char* tail = text;
    while (text_width(font_body, tail) + dots > limit) ++tail;
    ASSERT_GT(tail, text);
    EXPECT_GT(text_width(font_body, tail - 1) + dots, limit);
    auto cut = render([&] { EXPECT_LE(draw_text_elided(font_body, 2, 2, limit, text, WHITE), 2 + limit); });
    EXPECT_EQ(cut, render([&] {
                  float x = draw_text(font_body, 2, 2, "...", WHITE);
                  draw_text(font_body, x, 2, tail, WHITE);
              }));

    // "..." alone does not fit: it is all that is drawn.
    auto only_dots = render([&] { EXPECT_FLOAT_EQ(draw_text_elided(font_body, 2, 2, dots - 1, text, WHITE), 2 + dots); });
    EXPECT_EQ(only_dots, render([&] { draw_text(font_body, 2, 2, "...", WHITE); }));
}

TEST_F(Fonts, WrappingIntoLimitedLines)
{
    const char* text = "alpha beta gamma delta";
    // Room for "alpha beta" but not "alpha beta gamma", nor "gamma delta".
    const float width = text_width(font_small, "alpha beta") + 1.0f;
    ASSERT_LT(width, text_width(font_small, "gamma delta"));
    const float lh = font_small.line_height;

    struct Case {
        int max_lines, lines;
    } cases[] = {{10, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        auto measured = render([&] { EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, text, WHITE, c.max_lines, true), c.lines); });
        EXPECT_TRUE(blank(measured)) << c.max_lines;
        EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, text, WHITE, c.max_lines, false), c.lines) << c.max_lines;
    }

    auto wrapped = render([&] { draw_wrapped(font_small, 3, 5, width, text, WHITE, 2, false); });
    EXPECT_EQ(wrapped, render([&] {
                  draw_text(font_small, 3, 5, "alpha beta", WHITE);
                  draw_text(font_small, 3, 5 + lh, "gamma", WHITE);
              }));
    EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, "", WHITE, 5, false), 0);
}

TEST_F(Fonts, WrappingKeepsOverlongWordsAndLeadingSpaces)
{
    const float narrow = text_width(font_small, "ab");
    // A word wider than the line stands alone and overflows.
    auto long_word = render([&] { EXPECT_EQ(draw_wrapped(font_small, 0, 0, narrow, "abcdefgh ab", WHITE, 5, false), 2); });
    EXPECT_EQ(long_word, render([&] {
                  draw_text(font_small, 0, 0, "abcdefgh", WHITE);
                  draw_text(font_small, 0, font_small.line_height, "ab", WHITE);
              }));
    // Leading spaces belong to the first word rather than making an empty line.
    auto leading = render([&] { EXPECT_EQ(draw_wrapped(font_small, 0, 0, narrow, "  ab", WHITE, 5, false), 1); });
    EXPECT_EQ(leading, render([&] { draw_text(font_small, 0, 0, "  ab", WHITE); }));
    // Runs of spaces between lines are skipped.
    EXPECT_EQ(draw_wrapped(font_small, 0, 0, narrow, "ab    ab", WHITE, 5, true), 2);
}
