// Fonts and text: loading the faces, the atlases, measuring, eliding and wrapping, and how
// the characters of a text find their glyphs.
// Drawing goes into a software renderer over a surface, so the pixels can be compared.
#include "draw/fonts.h"
#include "draw/render_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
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
    EXPECT_EQ(font_title.width, 1024);
    EXPECT_GT(text_width(font_title, "QUELLMIRE"), text_width(font_bold, "QUELLMIRE"));
    EXPECT_GT(text_width(font_bold, "Video"), text_width(font_body, "Video"));

    // 19 x 3.16 is just above 60; 16 x 3.16 is not.
    ui_scale = 3.16f;
    ASSERT_TRUE(build_fonts());
    EXPECT_EQ(font_body.width, 2048);
    EXPECT_EQ(font_small.width, 1024);
    EXPECT_EQ(font_bold.width, 2048);
    EXPECT_EQ(font_title.width, 2048);
}

TEST_F(Fonts, TooSmallFontFileFailsToBuild)
{
    FontBuffer saved = font_regular;
    unsigned char empty[1] = {0};
    font_regular = FontBuffer{empty, 0};
    EXPECT_FALSE(build_fonts());
    EXPECT_EQ(font_body.texture, nullptr);
    EXPECT_EQ(font_title.texture, nullptr);
    font_regular = saved;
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

#ifndef _WIN32
TEST_F(Fonts, Utf8CharactersTakeTheirLatin1GlyphsAndOthersOnePlaceholder)
{
    auto advance = [](uint32_t code) { return font_body.glyphs[code - ATLAS_FIRST_CHAR].xadvance; };
    // Each text is as wide as the characters listed beside it (0 for the placeholder, which
    // advances as "0" does).
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint32_t> characters;
    };
    const Case cases[] = {
        {"e acute in two bytes", "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
        {"U+00FF, the last glyph", "\xC3\xBF", {0xFF}},
        {"the chips' remove mark, a lone byte", "\xD7", {0xD7}},
        {"a Latin-1 text", "\xE9t\xE9", {0xE9, 't', 0xE9}},
        {"a lone lead byte is its Latin-1 glyph", "x\xC3", {'x', 0xC3}},
        {"an overlong slash is two Latin-1 glyphs", "\xC0\xAF", {0xC0, 0xAF}},
        {"a CJK character", "a\xE4\xB8\xAD" "b", {'a', '0', 'b'}},
        {"an emoji", "\xF0\x9F\x98\x80", {'0'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float expected = 0.0f;
        for (uint32_t code : c.characters) expected += advance(code);
        EXPECT_FLOAT_EQ(text_width(font_body, c.text), expected);
        EXPECT_FLOAT_EQ(draw_text(font_body, 3, 0, c.text, WHITE), 3 + expected);
    }

    // Drawn, the UTF-8 text looks as its Latin-1 form did.
    EXPECT_EQ(render([] { draw_text(font_body, 4, 4, "caf\xC3\xA9 \xC3\x97", WHITE); }),
              render([] { draw_text(font_body, 4, 4, "caf\xE9 \xD7", WHITE); }));
}

TEST_F(Fonts, CharactersBeyondTheAtlasAreOneHollowBox)
{
    auto cjk = render([] { draw_text(font_body, 10, 10, "\xE4\xB8\xAD", WHITE); });
    auto emoji = render([] { draw_text(font_body, 10, 10, "\xF0\x9F\x98\x80", WHITE); });
    auto zero = render([] { draw_text(font_body, 10, 10, "0", WHITE); });
    EXPECT_FALSE(blank(cjk));
    EXPECT_EQ(cjk, emoji);  // one placeholder for every such character
    EXPECT_NE(cjk, zero);

    // The box lies over the ink of "0": its sides are drawn, its middle is not.
    const stbtt_packedchar& g = font_body.glyphs['0' - ATLAS_FIRST_CHAR];
    int left = int(SDL_floorf(10 + g.xoff + 0.5f)), top = int(SDL_floorf(10 + font_body.ascent + g.yoff + 0.5f));
    int w = g.x1 - g.x0, h = g.y1 - g.y0;
    auto at = [&](int x, int y) { return cjk[size_t(y) * size_t(surface->w) + size_t(x)] & 0xFFFFFF; };
    EXPECT_NE(at(left, top + h / 2), 0u);
    EXPECT_NE(at(left + w - 1, top + h / 2), 0u);
    EXPECT_NE(at(left + w / 2, top), 0u);
    EXPECT_NE(at(left + w / 2, top + h - 1), 0u);
    EXPECT_EQ(at(left + w / 2, top + h / 2), 0u);
    EXPECT_EQ(at(left - 1, top + h / 2), 0u);
}

TEST_F(Fonts, ElisionDropsWholeCharacters)
{
    std::string text;
    for (int i = 0; i < 20; ++i) text += "\xC3\xA9";  // twenty e acutes
    const float e = font_body.glyphs[0xE9 - ATLAS_FIRST_CHAR].xadvance, dots = text_width(font_body, "...");
    const float limit = dots + 7.5f * e;  // room for seven behind "..."
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += "\xC3\xA9";
    auto cut = render([&] {
        EXPECT_FLOAT_EQ(draw_text_elided(font_body, 2, 2, limit, text.c_str(), WHITE), 2 + dots + 7 * e);
    });
    EXPECT_EQ(cut, render([&] {
                  float x = draw_text(font_body, 2, 2, "...", WHITE);
                  draw_text(font_body, x, 2, seven.c_str(), WHITE);
              }));
}
#endif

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
