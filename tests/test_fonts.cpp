// Fonts and text: loading the faces, the atlases (against a whole-square build), measuring,
// eliding and wrapping, and how the characters of a text find their glyphs.
// Drawing goes into a software renderer over a surface, so the pixels can be compared.
#include "config/text_chars.h"
#include "draw/render_context.h"
#include "draw/text_layout.h"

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
        ASSERT_TRUE(atlas_ready(atlas));
        int w = 0, h = 0;
        SDL_QueryTexture(atlas.pages[0].texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.size);
        EXPECT_EQ(h, atlas.pages[0].rows);
        // Ascender over ascender - descender of the pixel height; a line adds the descender and gap.
        EXPECT_GT(atlas.ascent, 0.6f * c.pixel_height);
        EXPECT_LT(atlas.ascent, c.pixel_height);
        EXPECT_GE(atlas.line_height, c.pixel_height);
        destroy_atlas(atlas);
    }
}

TEST_F(Fonts, FourAtlasesFollowTheScale)
{
    EXPECT_EQ(font_body.width, 1024);
    // The title face waits until the heading asks for it.
    EXPECT_FALSE(atlas_ready(font_title));
    ASSERT_TRUE(build_title_font());
    EXPECT_TRUE(atlas_ready(font_title));
    EXPECT_EQ(font_title.width, 1024);
    EXPECT_GT(text_width(font_title, "QUELLMIRE"), text_width(font_bold, "QUELLMIRE"));
    EXPECT_GT(text_width(font_bold, "Video"), text_width(font_body, "Video"));

    // 19 x 3.16 is just above 60; 16 x 3.16 is not. A new scale drops the title until asked.
    ui_scale = 3.16f;
    ASSERT_TRUE(build_fonts());
    EXPECT_EQ(font_body.width, 2048);
    EXPECT_EQ(font_small.width, 1024);
    EXPECT_EQ(font_bold.width, 2048);
    EXPECT_FALSE(atlas_ready(font_title));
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
    EXPECT_FALSE(atlas_ready(font_body));
    EXPECT_FALSE(build_title_font());
    EXPECT_FALSE(atlas_ready(font_title));
    // Bytes that are no font at all are refused before any glyph is looked for.
    unsigned char junk[256];
    std::memset(junk, 'x', sizeof junk);
    font_regular = FontBuffer{junk, long(sizeof junk) - 1};
    EXPECT_FALSE(build_fonts());
    EXPECT_FALSE(atlas_ready(font_body));
    font_regular = saved;
}

// The atlas as a straightforward build makes it: the whole N x N square packed and rasterised
// at once by stb_truetype's packer, as a texture of the current renderer.
struct SquareAtlas {
    stbtt_packedchar glyphs[224];
    SDL_Texture* texture = nullptr;
    ~SquareAtlas()
    {
        if (texture) SDL_DestroyTexture(texture);
    }
};

void pack_whole_square(SquareAtlas& square, const unsigned char* font, float pixel_height)
{
    const int n = pixel_height > 60.0f ? 2048 : 1024;
    std::vector<unsigned char> coverage(size_t(n) * n, 0);
    std::memset(square.glyphs, 0, sizeof square.glyphs);
    stbtt_pack_context pack;
    ASSERT_TRUE(stbtt_PackBegin(&pack, coverage.data(), n, n, n, 1, nullptr));
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_PackSetSkipMissingCodepoints(&pack, 0);
    stbtt_pack_range range{};
    range.font_size = pixel_height;
    range.first_unicode_codepoint_in_range = 32;
    range.num_chars = 224;
    range.chardata_for_range = square.glyphs;
    ASSERT_TRUE(stbtt_PackFontRanges(&pack, font, 0, &range, 1));
    stbtt_PackEnd(&pack);
    std::vector<uint32_t> pixels(coverage.size());
    for (size_t i = 0; i < coverage.size(); i++) pixels[i] = (uint32_t(coverage[i]) << 24) | 0xFFFFFF;
    square.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    ASSERT_NE(square.texture, nullptr);
    SDL_UpdateTexture(square.texture, nullptr, pixels.data(), 4 * n);
    SDL_SetTextureBlendMode(square.texture, SDL_BLENDMODE_BLEND);
}

// A software renderer over a w x h surface, standing in for the frame's while alive; by default
// large enough for every character of the face in lines of sixteen at 120 pixels.
struct Target {
    explicit Target(int w = 2900, int h = 2000)
    {
        saved = renderer;
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~Target()
    {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        renderer = saved;
    }
    std::vector<uint32_t> pixels() const
    {
        SDL_RenderPresent(renderer);
        std::vector<uint32_t> all(size_t(surface->w) * surface->h);
        for (int y = 0; y < surface->h; y++)
            std::memcpy(&all[size_t(y) * surface->w],
                        static_cast<const char*>(surface->pixels) + size_t(y) * surface->pitch, size_t(surface->w) * 4);
        return all;
    }
    void clear() const
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_Renderer* saved;
    SDL_Surface* surface;
};

// The characters 32..255 that the face itself has (the others come from elsewhere now), in
// lines of sixteen.
std::vector<std::vector<uint32_t>> latin1_lines(const FontAtlas& atlas)
{
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t code = 32; code <= 255; code++) {
        if (stbtt_FindGlyphIndex(&atlas.face, int(code)) == 0 || is_invisible_char(code)) continue;
        if (lines.back().size() == 16) lines.emplace_back();
        lines.back().push_back(code);
    }
    return lines;
}

// The characters as the launcher's texts hold them: UTF-8, or on Windows the bytes of code page
// 1252, which are the Latin-1 characters from 0xA0 up.
std::string text_of(const std::vector<uint32_t>& codes)
{
    std::string out;
    for (uint32_t c : codes) {
        if (c < 0x80 || (!PLATFORM_TEXT_UTF8 && c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The face's own characters draw exactly as from an atlas packed whole by stb_truetype: the
// same advances, and the same pixels however the glyphs lie in the pages.
// The target is that of the atlas's textures, large enough for the largest atlas.
void expect_drawn_as_whole_square(const FontAtlas& atlas, const unsigned char* font, float pixel_height,
                                  const Target& target)
{
    SCOPED_TRACE(pixel_height);
    const auto lines = latin1_lines(atlas);
    const float lh = SDL_ceilf(atlas.line_height);
    SquareAtlas square;
    pack_whole_square(square, font, pixel_height);
    target.clear();
    for (size_t i = 0; i < lines.size(); i++) draw_text(atlas, 2, 2 + float(i) * lh, text_of(lines[i]).c_str(), WHITE);
    const std::vector<uint32_t> ours = target.pixels();
    target.clear();
    for (size_t i = 0; i < lines.size(); i++) {
        float x = 2;
        const float baseline = 2 + float(i) * lh + atlas.ascent;
        for (uint32_t code : lines[i]) {
            const stbtt_packedchar& g = square.glyphs[code - 32];
            const int w = g.x1 - g.x0, h = g.y1 - g.y0;
            if (w > 0 && h > 0) {
                const SDL_Rect source{g.x0, g.y0, w, h};
                const SDL_Rect dest{int(SDL_floorf(x + g.xoff + 0.5f)), int(SDL_floorf(baseline + g.yoff + 0.5f)), w,
                                    h};
                SDL_RenderCopy(renderer, square.texture, &source, &dest);
            }
            EXPECT_FLOAT_EQ(char_advance(atlas, code), g.xadvance) << code;
            x += g.xadvance;
        }
    }
    const std::vector<uint32_t> theirs = target.pixels();
    EXPECT_NE(std::count_if(ours.begin(), ours.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 0);
    EXPECT_EQ(ours, theirs);
}

TEST_F(Fonts, LatinTextDrawsAsFromAWholeSquareAtlas)
{
    struct Case {
        bool bold;
        float pixel_height;
    } cases[] = {{false, 16.0f}, {false, 19.0f}, {true, 19.0f}, {true, 60.0f}, {false, 60.56f}, {true, 120.0f}};
    Target target;
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        const unsigned char* font = c.bold ? font_bold_face.data : font_regular.data;
        FontAtlas atlas;
        ASSERT_TRUE(build_atlas(atlas, font, c.pixel_height)) << c.pixel_height;
        expect_drawn_as_whole_square(atlas, font, c.pixel_height, target);
        destroy_atlas(atlas);
    }
}

TEST_F(Fonts, AtlasesBuiltTogetherDrawAsEachAlone)
{
    // build_fonts builds three atlases in a row, two of one face; each must draw as if it had
    // been built alone, at every scale.
    destroy_fonts();
    Target target;
    ASSERT_NE(renderer, nullptr);
    for (float scale : {1.0f, 2.0f, 3.16f}) {
        ui_scale = scale;
        ASSERT_TRUE(build_fonts());
        expect_drawn_as_whole_square(font_body, font_regular.data, 19.0f * scale, target);
        expect_drawn_as_whole_square(font_small, font_regular.data, 16.0f * scale, target);
        expect_drawn_as_whole_square(font_bold, font_bold_face.data, 19.0f * scale, target);
        ASSERT_TRUE(build_title_font());
        expect_drawn_as_whole_square(font_title, font_bold_face.data, 30.0f * scale, target);
        destroy_fonts();
    }
    ui_scale = 1.0f;
}

TEST_F(Fonts, GlyphsAreRasterisedWhenFirstDrawnNotWhenMeasured)
{
    FontAtlas atlas;
    ASSERT_TRUE(build_atlas(atlas, font_regular.data, 19.0f));
    std::string all;
    for (char c = ' '; c < 127; c++) all += c;
    // Measuring, eliding to nothing and wrapping without drawing place no glyph.
    EXPECT_GT(text_width(atlas, all.c_str()), 0.0f);
    EXPECT_GT(draw_wrapped(atlas, 0, 0, 100, all.c_str(), WHITE, 8, true), 1);
    for (char c = ' '; c < 127; c++) EXPECT_FALSE(glyph_of(atlas, uint32_t(c)).placed) << c;

    draw_text(atlas, 0, 0, "Ab", WHITE);
    EXPECT_TRUE(glyph_of(atlas, 'A').placed);
    EXPECT_TRUE(glyph_of(atlas, 'b').placed);
    EXPECT_FALSE(glyph_of(atlas, 'c').placed);
    destroy_atlas(atlas);
}

TEST_F(Fonts, AFullPageGoesOnToANewOne)
{
    // Every character of the face at a large size fills more than one page; text drawn from
    // glyphs of several pages is as it was when they were drawn alone.
    Target target;
    ASSERT_NE(renderer, nullptr);
    FontAtlas atlas;
    ASSERT_TRUE(build_atlas(atlas, font_regular.data, 120.0f));
    const auto lines = latin1_lines(atlas);
    for (const auto& line : lines) draw_text(atlas, 0, 0, text_of(line).c_str(), WHITE);
    EXPECT_GT(atlas.pages.size(), 2u);
    std::vector<int> pages_used;
    for (uint32_t code : lines.back()) pages_used.push_back(glyph_of(atlas, code).page);
    EXPECT_EQ(pages_used.back(), int(atlas.pages.size()) - 1);
    EXPECT_EQ(glyph_of(atlas, '!').page, 0);
    expect_drawn_as_whole_square(atlas, font_regular.data, 120.0f, target);
    destroy_atlas(atlas);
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
TEST_F(Fonts, Utf8CharactersTakeTheirLatin1Glyphs)
{
    auto advance = [](uint32_t code) { return glyph_of(font_body, code).xadvance; };
    // Each text is as wide as the characters listed beside it.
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

TEST_F(Fonts, CharactersNoFontHasAreOneHollowBox)
{
    // Private-use characters of the last plane: no font has them.
    auto one = render([] { draw_text(font_body, 10, 10, "\xF4\x8F\xBF\xBD", WHITE); });
    auto other = render([] { draw_text(font_body, 10, 10, "\xF4\x8F\xBF\xBC", WHITE); });
    auto zero = render([] { draw_text(font_body, 10, 10, "0", WHITE); });
    EXPECT_FALSE(blank(one));
    EXPECT_EQ(one, other);  // one replacement mark for every such character
    EXPECT_NE(one, zero);
    EXPECT_FLOAT_EQ(text_width(font_body, "\xF4\x8F\xBF\xBD"), text_width(font_body, "0"));
    auto cjk = one;

    // The box lies over the ink of "0": its sides are drawn, its middle is not.
    const Glyph& g = glyph_of(font_body, '0');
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

// Where a character's glyph comes from.
enum Source { OWN_FACE, LISTED_FONT, SYSTEM_FONT, ANY_FONT, REPLACEMENT, ANY_FONT_OR_REPLACEMENT };

Source source_of(const FontAtlas& atlas, uint32_t code, size_t listed)
{
    const Glyph& g = glyph_of(atlas, code);
    if (g.face == GLYPH_NONE) return REPLACEMENT;
    if (g.face == GLYPH_OWN_FACE) return OWN_FACE;
    return size_t(g.face) < listed ? LISTED_FONT : SYSTEM_FONT;
}

bool matches(Source wanted, Source found)
{
    if (wanted == ANY_FONT) return found == LISTED_FONT || found == SYSTEM_FONT;
    if (wanted == ANY_FONT_OR_REPLACEMENT) return found != OWN_FACE;
    return wanted == found;
}

// The code points of a text as the launcher reads it.
std::vector<uint32_t> code_points(const char* text)
{
    std::vector<uint32_t> codes;
    for (const char* p = text; *p;) {
        int length = 1;
        codes.push_back(decode_char(p, length));
        p += length;
    }
    return codes;
}

TEST_F(Fonts, NamesInTheirScriptsFindTheirGlyphs)
{
    // A fresh start: no fallback font open, the system never asked.
    free_font_buffer(font_regular);
    font_regular = load_font_file(false);
    ASSERT_TRUE(build_fonts());
    const size_t listed = platform_fallback_font_paths().size();
    ASSERT_GE(listed, 1u) << "the fonts beside the test program are listed";

    struct Case {
        const char* name;
        const char* text;
        Source beyond_ascii;  // where each character past ASCII comes from
    };
    // The launcher's own face covers Latin, Greek and Cyrillic; a Japanese name needs a system
    // font (tools/setup installs one).
    const Case cases[] = {
        {"Polish", "Gra \u2013 cz\u0119\u015b\u0107 1.sfc", OWN_FACE},
        {"Czech", "P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148", OWN_FACE},
        {"Russian", "\u0418\u0433\u0440\u044b/\u0141ukasz", OWN_FACE},
        {"Greek", "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", OWN_FACE},
        {"Turkish", "\u0130stanbul \u011f\u00fc\u015f\u0131\u00f6\u00e7", OWN_FACE},
        {"invalid UTF-8: Latin-1 bytes", "ab\xff\xfe", OWN_FACE},
        {"Japanese", "\u30b2\u30fc\u30e0 \u65e5\u672c\u8a9e.sfc", SYSTEM_FONT},
        {"combining acute over e", "e\u0301", ANY_FONT},
        {"an emoji", "\U0001F600", ANY_FONT_OR_REPLACEMENT},
        {"a character no font has", "x\U0010FFFD", REPLACEMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The system is asked only once a character is missing from every font open.
        if (c.beyond_ascii == OWN_FACE) {
            EXPECT_FALSE(font_regular.fallbacks.system.tried);
        }
        float sum = 0.0f;
        for (uint32_t code : code_points(c.text)) {
            const float advance = char_advance(font_body, code);
            sum += advance;
            if (code < 0x80) continue;
            EXPECT_TRUE(matches(c.beyond_ascii, source_of(font_body, code, listed))) << std::hex << code;
            if (source_of(font_body, code, listed) == REPLACEMENT) {
                EXPECT_FLOAT_EQ(advance, char_advance(font_body, '0'));
            }
        }
        // Measured as drawn, in every atlas.
        EXPECT_FLOAT_EQ(text_width(font_body, c.text), sum);
        for (const FontAtlas* atlas : {&font_body, &font_small, &font_bold})
            EXPECT_FLOAT_EQ(draw_text(*atlas, 5, 0, c.text, WHITE), 5 + text_width(*atlas, c.text));
        EXPECT_FALSE(blank(render([&] { draw_text(font_bold, 5, 5, c.text, WHITE); })));
    }
    // The fonts beside the launcher come first, the system's after them.
    ASSERT_GT(font_regular.fallbacks.faces.size(), listed);
    EXPECT_EQ(font_regular.fallbacks.faces[0].path, platform_fallback_font_paths()[0]);
    EXPECT_TRUE(font_regular.fallbacks.system.tried);
    // A Japanese character is no replacement mark: its ink is its own.
    EXPECT_NE(render([] { draw_text(font_body, 5, 5, "\u65e5", WHITE); }),
              render([] { draw_text(font_body, 5, 5, "\U0010FFFD", WHITE); }));
}

TEST_F(Fonts, ACombiningMarkSitsOverTheCharacterBeforeIt)
{
    const float e = text_width(font_body, "e");
    EXPECT_FLOAT_EQ(text_width(font_body, "e\u0301"), e);
    EXPECT_FLOAT_EQ(text_width(font_body, "E\u0301x"), text_width(font_body, "Ex"));
    for (const char* base : {"e", "E"}) {
        SCOPED_TRACE(base);
        const std::string marked = std::string(base) + "\u0301";
        const auto plain = render([&] { draw_text(font_body, 20, 20, base, WHITE); });
        const auto with_mark = render([&] { draw_text(font_body, 20, 20, marked.c_str(), WHITE); });
        // The mark's ink is within the base's advance and wholly above the base's ink.
        int base_top = surface->h, mark_bottom = -1, mark_left = surface->w, mark_right = -1;
        for (int y = 0; y < surface->h; y++)
            for (int x = 0; x < surface->w; x++) {
                const size_t i = size_t(y) * surface->w + x;
                if (plain[i] & 0xFFFFFF) base_top = std::min(base_top, y);
                if ((with_mark[i] & 0xFFFFFF) && !(plain[i] & 0xFFFFFF)) {
                    mark_bottom = std::max(mark_bottom, y);
                    mark_left = std::min(mark_left, x);
                    mark_right = std::max(mark_right, x);
                }
            }
        ASSERT_GE(mark_bottom, 0) << "the mark is drawn";
        EXPECT_LT(mark_bottom, base_top);
        EXPECT_GE(mark_left, 20);
        EXPECT_LE(mark_right, 20 + int(text_width(font_body, base)));
    }
}

TEST_F(Fonts, ElisionDropsWholeCharacters)
{
    std::string text;
    for (int i = 0; i < 20; ++i) text += "\xC3\xA9";  // twenty e acutes
    const float e = glyph_of(font_body, 0xE9).xadvance, dots = text_width(font_body, "...");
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
