// Four glyph atlases of the regular and the bold TrueType face, laid out as stb_truetype's
// packer lays out the whole character set, and the text operations of the frame: draw,
// measure, elide, wrap. An atlas's texture holds only the rows its glyphs use, at the full
// width of the square it was packed into (`width` x `height`), so glyph boxes are the same in
// either. A glyph is rasterised into its box the first time it is drawn; measuring never
// rasterises, and the pixels drawn are those of an atlas rasterised whole.
//
// Text is read character by character as config/text_chars.h says (UTF-8 on Linux, one
// byte a character on Windows). Characters 32..255 are drawn with their glyphs, characters
// 1..31 take no room, and any other is drawn as one placeholder box. Coordinates are output
// pixels; y is the top of the line box.
#pragma once

#include <SDL.h>
#include <stb_truetype.h>

#include <cstdint>

constexpr int ATLAS_FIRST_CHAR = 32;
constexpr int ATLAS_CHAR_COUNT = 224;
constexpr uint32_t ATLAS_LAST_CHAR = ATLAS_FIRST_CHAR + ATLAS_CHAR_COUNT - 1;

struct FontAtlas {
    SDL_Texture* texture;
    stbtt_packedchar glyphs[ATLAS_CHAR_COUNT];
    int width, height;
    float ascent;
    float line_height;
    // The face the glyphs are rasterised from, when first drawn, at this scale; which of them
    // the texture holds so far. Drawing fills these in, so they change under a const atlas.
    stbtt_fontinfo face;
    float scale;
    mutable bool rasterised[ATLAS_CHAR_COUNT];
};

// Whole font files, each followed by one zero byte; the bold one falls back to a copy
// of the regular face.
struct FontBuffer {
    unsigned char* data;
    long size;
};
extern FontBuffer font_regular;
extern FontBuffer font_bold_face;

// The atlases' design heights, times ui_scale.
constexpr float BODY_FONT_HEIGHT = 19.0f;  // font_body and font_bold
constexpr float SMALL_FONT_HEIGHT = 16.0f;
constexpr float TITLE_FONT_HEIGHT = 30.0f;

extern FontAtlas font_body;   // regular, BODY_FONT_HEIGHT
extern FontAtlas font_small;  // regular, SMALL_FONT_HEIGHT
extern FontAtlas font_bold;   // bold, BODY_FONT_HEIGHT
extern FontAtlas font_title;  // bold, TITLE_FONT_HEIGHT

FontBuffer load_font_file(bool bold);
void free_font_buffer(FontBuffer& buffer);
// Builds font_body, font_small and font_bold for ui_scale; true when all three were built.
// font_title is only cleared: it is built by build_title_font when first needed.
bool build_fonts();
// Builds font_title for the scale of the last build_fonts, once; true when it has its texture.
// Its heading shows only when the logo cannot be drawn, so most runs never raster it.
bool build_title_font();
bool build_atlas(FontAtlas& atlas, const unsigned char* font, float pixel_height);
void destroy_fonts();

// Colours are packed 0xAABBGGRR.
float draw_text(const FontAtlas& atlas, float x, float y, const char* text, uint32_t color);
float text_width(const FontAtlas& atlas, const char* text);
float draw_text_elided(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color);
// Word-wraps text into at most max_lines lines of max_width, one line_height apart; a word
// wider than a line is broken, and text left over for the last line is cut as by
// draw_text_elided. Returns the lines used; measure_only draws nothing.
int draw_wrapped(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color,
                 int max_lines, bool measure_only);
