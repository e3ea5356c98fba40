// Fonts and text: loading the faces, the atlases (against a whole-square build), measuring,
// eliding and wrapping, and how the characters of a text find their glyphs.
// Drawing goes into a software renderer over a surface, so the pixels can be compared.
#include "config/text_chars.h"
#include "draw/fonts.h"
#include "draw/render_context.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        ASSERT_NE(font_regular.data, nullptr) << "quel-launcher-fonts/arial.ttf beside the test program";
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

TEST_F(Fonts, AWordBrokenAcrossLinesIsBrokenBetweenWholeCharacters)
{
    // 300 characters of two bytes each where texts are UTF-8 (two characters each on Windows):
    // every line ends between two characters, never inside one.
    std::string word;
    for (int i = 0; i < 300; i++) word += "\xC3\xA9";
    const float width = 150.0f;
    std::vector<std::string> lines;
    for (int at = 0; at < int(word.size());) {
        int end = next_char_start(word.c_str(), at);
        while (end < int(word.size())) {
            const int next = next_char_start(word.c_str(), end);
            if (text_width(font_small, word.substr(size_t(at), size_t(next - at)).c_str()) > width) break;
            end = next;
        }
        lines.push_back(word.substr(size_t(at), size_t(end - at)));
        at = end;
    }
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, word.c_str(), WHITE, 1000, true), int(lines.size()));
    const float lh = font_small.line_height;
    auto drawn = render([&] { draw_wrapped(font_small, 0, 0, width, word.c_str(), WHITE, 3, false); });
    EXPECT_EQ(drawn, render([&] {
                  draw_text(font_small, 0, 0, lines[0].c_str(), WHITE);
                  draw_text(font_small, 0, lh, lines[1].c_str(), WHITE);
                  draw_text_elided(font_small, 0, 2 * lh, width, word.c_str() + lines[0].size() + lines[1].size(),
                                   WHITE);
              }));
}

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
    // Bytes that are no font at all are refused before any glyph is looked for.
    unsigned char junk[256];
    std::memset(junk, 'x', sizeof junk);
    font_regular = FontBuffer{junk, long(sizeof junk) - 1};
    EXPECT_FALSE(build_fonts());
    EXPECT_EQ(font_body.texture, nullptr);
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

// Each character once, on its own, as the frames of a long run would draw them all; a lone
// byte is the character of its number on every system.
void draw_every_character(const FontAtlas& atlas)
{
    for (uint32_t code = ATLAS_FIRST_CHAR; code <= ATLAS_LAST_CHAR; code++) {
        const char text[2] = {char(code), 0};
        draw_text(atlas, 0, 0, text, WHITE);
    }
}

// The atlas holds the square's glyph boxes and offsets, so text lands on the same pixels, and
// once every character has been drawn its texture is the square's used rows: white, with the
// coverage as alpha.
// The texels of an atlas's texture that differ from the coverage given for its rows: in alpha
// anywhere, or in colour (white) inside the box of a drawn glyph or the one-pixel ring around
// it, as far as filtering at a box's edge may reach. Texels beyond that are never sampled.
size_t texels_unlike(const FontAtlas& atlas, const std::vector<uint32_t>& texels,
                     const std::vector<unsigned char>& coverage, const std::string& drawn)
{
    const int n = atlas.width;
    const int rows = int(texels.size()) / n;
    std::vector<bool> reached(texels.size(), false);
    for (unsigned char c : drawn) {
        const stbtt_packedchar& g = atlas.glyphs[c - ATLAS_FIRST_CHAR];
        if (g.x1 == g.x0 || g.y1 == g.y0) continue;  // no ink: never copied
        for (int y = SDL_max(g.y0 - 1, 0); y < SDL_min(g.y1 + 1, rows); y++)
            for (int x = SDL_max(g.x0 - 1, 0); x < SDL_min(g.x1 + 1, n); x++) reached[size_t(y) * n + x] = true;
    }
    size_t unlike = 0;
    for (size_t i = 0; i < texels.size(); i++)
        unlike += (texels[i] >> 24) != coverage[i] || (reached[i] && (texels[i] & 0xFFFFFF) != 0xFFFFFF);
    return unlike;
}

// Every character of an atlas, each byte the character of its number.
std::string every_character()
{
    std::string all;
    for (uint32_t code = ATLAS_FIRST_CHAR; code <= ATLAS_LAST_CHAR; code++) all += char(code);
    return all;
}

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
    draw_every_character(atlas);
    const std::vector<uint32_t> texels = target.read(atlas.texture);
    EXPECT_EQ(texels_unlike(atlas, texels, square.coverage, every_character()), 0u) << pixel_height;
    size_t inked_below = 0;
    for (size_t i = size_t(n) * rows; i < square.coverage.size(); i++) inked_below += square.coverage[i] != 0;
    EXPECT_EQ(inked_below, 0u) << pixel_height;
}

TEST_F(Fonts, AtlasIsTheUsedRowsOfTheWholeSquare)
{
    struct Case {
        bool bold;
        float pixel_height;
    } cases[] = {{false, 16.0f}, {false, 19.0f},  {true, 19.0f}, {true, 30.0f},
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

TEST_F(Fonts, GlyphsAreRasterisedWhenFirstDrawnNotWhenMeasured)
{
    SquareTarget target(1024);
    ASSERT_NE(renderer, nullptr);
    FontAtlas atlas;
    ASSERT_TRUE(build_atlas(atlas, font_regular.data, 19.0f));
    std::string all;
    for (char c = ' '; c < 127; c++) all += c;
    auto inked = [&] {
        size_t count = 0;
        for (uint32_t texel : target.read(atlas.texture)) count += (texel >> 24) != 0;
        return count;
    };
    // Measuring, eliding to nothing and wrapping without drawing leave the texture empty.
    EXPECT_GT(text_width(atlas, all.c_str()), 0.0f);
    EXPECT_GT(draw_wrapped(atlas, 0, 0, 100, all.c_str(), WHITE, 8, true), 1);
    EXPECT_EQ(inked(), 0u);

    // Drawn, "A" and "b" are in their boxes exactly as in the whole square; nothing else is.
    draw_text(atlas, 0, 0, "Ab", WHITE);
    SquareAtlas square = pack_whole_square(font_regular.data, 19.0f, 1024);
    const std::vector<uint32_t> texels = target.read(atlas.texture);
    std::vector<unsigned char> expected(texels.size(), 0);
    for (char c : {'A', 'b'}) {
        const stbtt_packedchar& g = atlas.glyphs[c - ATLAS_FIRST_CHAR];
        for (size_t y = g.y0; y < g.y1; y++)
            for (size_t x = g.x0; x < g.x1; x++) expected[y * 1024 + x] = square.coverage[y * 1024 + x];
    }
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](unsigned char a) { return a != 0; }), 40);
    EXPECT_EQ(texels_unlike(atlas, texels, expected, "Ab"), 0u);
    SDL_DestroyTexture(atlas.texture);
}

TEST_F(Fonts, AtlasesBuiltTogetherLeaveNothingInEachOther)
{
    // build_fonts builds three atlases in a row, two of one face; the smaller face after the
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
        {"a CJK character",
         "a\xE4\xB8\xAD"
         "b",
         {'a', '0', 'b'}},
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
    auto cut = render(
        [&] { EXPECT_FLOAT_EQ(draw_text_elided(font_body, 2, 2, limit, text.c_str(), WHITE), 2 + dots + 7 * e); });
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
    auto only_dots =
        render([&] { EXPECT_FLOAT_EQ(draw_text_elided(font_body, 2, 2, dots - 1, text, WHITE), 2 + dots); });
    EXPECT_EQ(only_dots, render([&] { draw_text(font_body, 2, 2, "...", WHITE); }));
}

TEST_F(Fonts, ALongTextElidesAsItsShownTailDoes)
{
    // The work goes by what is shown: a 256 KiB path and a short one with the same end draw alike.
    const std::string tail = "/roms/quellmire.sfc";
    const std::string huge = std::string(256 * 1024, 'x') + tail, short_one = std::string(200, 'x') + tail;
    const float limit = text_width(font_body, tail.c_str()) * 2;
    auto drawn = [&](const std::string& text) {
        return render([&] { draw_text_elided(font_body, 2, 2, limit, text.c_str(), WHITE); });
    };
    EXPECT_EQ(drawn(huge), drawn(short_one));
    auto wrapped = [&](const std::string& text) {
        return render([&] { draw_wrapped(font_body, 2, 2, limit, text.c_str(), WHITE, 2, false); });
    };
    EXPECT_EQ(wrapped(huge), wrapped(short_one));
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
        auto measured =
            render([&] { EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, text, WHITE, c.max_lines, true), c.lines); });
        EXPECT_TRUE(blank(measured)) << c.max_lines;
        EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, text, WHITE, c.max_lines, false), c.lines) << c.max_lines;
    }

    // What does not fit on the last line is cut from the left behind "...", never silently.
    auto wrapped = render([&] { draw_wrapped(font_small, 3, 5, width, text, WHITE, 2, false); });
    EXPECT_EQ(wrapped, render([&] {
                  draw_text(font_small, 3, 5, "alpha beta", WHITE);
                  draw_text_elided(font_small, 3, 5 + lh, width, "gamma delta", WHITE);
              }));
    auto whole = render([&] { draw_wrapped(font_small, 3, 5, width, text, WHITE, 3, false); });
    EXPECT_EQ(whole, render([&] {
                  draw_text(font_small, 3, 5, "alpha beta", WHITE);
                  draw_text(font_small, 3, 5 + lh, "gamma", WHITE);
                  draw_text(font_small, 3, 5 + 2 * lh, "delta", WHITE);
              }));
    EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, "", WHITE, 5, false), 0);
}

TEST_F(Fonts, WrappingKeepsLeadingSpacesWithTheFirstWord)
{
    const float narrow = text_width(font_small, "  ab");
    // Leading spaces belong to the first word rather than making an empty line.
    auto leading = render([&] { EXPECT_EQ(draw_wrapped(font_small, 0, 0, narrow, "  ab", WHITE, 5, false), 1); });
    EXPECT_EQ(leading, render([&] { draw_text(font_small, 0, 0, "  ab", WHITE); }));
    // Runs of spaces between lines are skipped.
    EXPECT_EQ(draw_wrapped(font_small, 0, 0, text_width(font_small, "ab"), "ab    ab", WHITE, 5, true), 2);
}

// The longest run of bytes from text that fits into width, one byte at least: the oracle for a
// word broken across lines.
size_t bytes_that_fit(const char* text, float width)
{
    size_t n = 1;
    while (text[n] && text_width(font_small, std::string(text, n + 1).c_str()) <= width) ++n;
    return n;
}

TEST_F(Fonts, WrappingBreaksWordsWiderThanTheLineAndNeverCutsSilently)
{
    // A status message as long as its buffer allows: a path with no space in it, far longer
    // than the line and than 511 bytes.
    const std::string path = "/" + std::string(1130, 'q') + "/zz.sfc";
    const std::string message = "Not found: " + path;
    ASSERT_EQ(message.size(), 1149u);
    const float width = 200.0f;
    const float lh = font_small.line_height;

    // The oracle: "Not found:" alone, then the path in pieces that each fill the line.
    std::vector<std::string> lines = {"Not found:"};
    for (size_t at = 0; at < path.size();) {
        size_t n = bytes_that_fit(path.c_str() + at, width);
        lines.push_back(path.substr(at, n));
        at += n;
    }
    ASSERT_GT(lines.size(), 6u);
    for (const std::string& line : lines) ASSERT_LE(text_width(font_small, line.c_str()), width) << line;

    struct Case {
        const char* name;
        int max_lines;
        int lines;
    } cases[] = {
        {"room for every line", 1000, int(lines.size())},
        {"two lines, as for the message under the list", 2, 2},
        {"six lines", 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draw_wrapped(font_small, 0, 0, width, message.c_str(), WHITE, c.max_lines, true), c.lines);
        if (c.max_lines > 6) continue;  // more lines than the surface holds
        auto drawn = render([&] { draw_wrapped(font_small, 3, 2, width, message.c_str(), WHITE, c.max_lines, false); });
        // Whole lines first; the last one ends with the end of the message behind "...".
        std::string rest = message.substr(lines[0].size() + 1);
        EXPECT_EQ(drawn, render([&] {
                      for (int i = 0; i < c.lines - 1; i++)
                          draw_text(font_small, 3, 2 + i * lh, lines[i].c_str(), WHITE);
                      size_t used = 0;
                      for (int i = 1; i < c.lines - 1; i++) used += lines[i].size();
                      draw_text_elided(font_small, 3, 2 + (c.lines - 1) * lh, width, rest.c_str() + used, WHITE);
                  }));
        // Nothing lies right of the line's width.
        for (int y = 0; y < surface->h; y++)
            for (int x = 3 + int(width) + 1; x < surface->w; x++)
                ASSERT_EQ(drawn[size_t(y) * surface->w + x] & 0xFFFFFF, 0u) << x << "," << y;
    }
}
