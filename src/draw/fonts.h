// Four glyph atlases of the regular and the bold TrueType face, and the glyph of every
// character they are asked for. A glyph is looked up by its code point: in the atlas's own
// face, else in the fallback fonts (those beside the launcher or the system's, see
// platform_fallback_font_paths and platform_font_for_char), else it is the replacement mark, a
// hollow box as wide as "0". Looking a glyph up gives its box and advance; it is rasterised
// into the atlas's texture pages (each as wide as the atlas, a new one when the last is full)
// only when it is first drawn. Measuring and drawing use the same glyphs, so widths agree.
//
// Text is read character by character as config/text_chars.h says (UTF-8 on Linux, the ANSI
// code page on Windows). Characters 1..31 and the zero-width format characters take no room;
// a combining mark takes none either and is drawn over the character before it. Coordinates
// are output pixels; y is the top of the line box. The text operations that build on these
// (measuring, eliding, wrapping, the caret) are in draw/text_layout.h.
#pragma once

#include "platform/platform.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A font that fills in characters the launcher's faces lack, read when first needed.
struct FallbackFace {
    std::string path;
    int index = 0;  // the font's number in a collection (.ttc)
    bool opened = false;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool usable = false;
};

// The fallback fonts of all atlases: the listed ones first, then those the system names for a
// character none of them has. Each character is asked of the system once.
struct FallbackFonts {
    bool listed = false;
    std::vector<FallbackFace> faces;
    std::vector<uint32_t> asked;
    SystemFonts system;
};

// Whole font files, each followed by one zero byte; the bold one falls back to a copy of the
// regular face. The regular face's record also holds the fallback fonts of every atlas.
struct FontBuffer {
    unsigned char* data;
    long size;
    FallbackFonts fallbacks{};
};
extern FontBuffer font_regular;
extern FontBuffer font_bold_face;

// Where a glyph comes from.
constexpr int GLYPH_NONE = -2;      // no font has it: the replacement mark
constexpr int GLYPH_OWN_FACE = -1;  // the atlas's own face; 0 and up: a fallback face

struct Glyph {
    int face = GLYPH_NONE;
    int index = 0;           // the glyph's number in its face
    bool combining = false;  // drawn over the character before it, no advance
    bool placed = false;     // rasterised into a page
    int page = 0;
    uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its box in the page, x1 and y1 exclusive
    float xoff = 0, yoff = 0;                 // the box's offset from the pen on the baseline
    float xadvance = 0;
};

struct AtlasPage {
    SDL_Texture* texture = nullptr;
    int rows = 0;
};

struct FontAtlas {
    int width = 0, height = 0;  // the square the glyphs of one size are laid out in
    float ascent = 0;
    float line_height = 0;
    float pixel_height = 0;
    stbtt_fontinfo face{};
    float scale = 0;
    FallbackFonts* fallbacks = nullptr;
    // Filled in as characters are measured and drawn, so they change under a const atlas.
    mutable std::array<Glyph, 256> latin{};
    mutable std::array<bool, 256> latin_known{};
    mutable std::unordered_map<uint32_t, Glyph> others;
    mutable std::vector<AtlasPage> pages;
    mutable int shelf_x = 0, shelf_y = 0, shelf_bottom = 0;
};

// True when the atlas has been built and can draw.
inline bool atlas_ready(const FontAtlas& atlas) { return !atlas.pages.empty() && atlas.pages[0].texture; }

// The atlases' design heights, times ui_scale.
constexpr float BODY_FONT_HEIGHT = 19.0f;  // font_body and font_bold
constexpr float SMALL_FONT_HEIGHT = 16.0f;
constexpr float TITLE_FONT_HEIGHT = 30.0f;

extern FontAtlas font_body;   // regular, BODY_FONT_HEIGHT
extern FontAtlas font_small;  // regular, SMALL_FONT_HEIGHT
extern FontAtlas font_bold;   // bold, BODY_FONT_HEIGHT
extern FontAtlas font_title;  // bold, TITLE_FONT_HEIGHT

FontBuffer load_font_file(bool bold);
// Frees the file and closes its fallback fonts.
void free_font_buffer(FontBuffer& buffer);
// Builds font_body, font_small and font_bold for ui_scale; true when all three were built.
// font_title is only cleared: it is built by build_title_font when first needed.
bool build_fonts();
// Builds font_title for the scale of the last build_fonts, once; true when it has its texture.
// Its heading shows only when the logo cannot be drawn, so most runs never raster it.
bool build_title_font();
// An atlas of the font at pixel_height, with its first page; characters the font lacks come
// from fallbacks when given.
bool build_atlas(FontAtlas& atlas, const unsigned char* font, float pixel_height, FallbackFonts* fallbacks = nullptr);
void destroy_atlas(FontAtlas& atlas);
void destroy_fonts();

// The glyph of a character (32 or more), looked up once per atlas; never rasterises.
const Glyph& glyph_of(const FontAtlas& atlas, uint32_t code);
// Characters that take no room and draw nothing: controls and zero-width format characters.
bool is_invisible_char(uint32_t code);
// The room the character takes: 0 for an invisible character or a combining mark.
float char_advance(const FontAtlas& atlas, uint32_t code);

// Colours are packed 0xAABBGGRR. Draws the characters from begin up to end; returns the pen
// position after them.
float draw_span(const FontAtlas& atlas, float x, float y, const char* begin, const char* end, uint32_t color);
float draw_text(const FontAtlas& atlas, float x, float y, const char* text, uint32_t color);
