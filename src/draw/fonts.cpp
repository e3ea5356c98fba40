// Font files, their glyph atlases at the current scale (boxes laid out at once, glyphs
// rasterised when first drawn), and the text operations.
#include "draw/fonts.h"

#include "config/text_chars.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

FontBuffer font_regular;
FontBuffer font_bold_face;

FontAtlas font_body;
FontAtlas font_small;
FontAtlas font_bold;
FontAtlas font_title;

namespace {

constexpr long MAX_FONT_FILE_SIZE = 0x3FFFFFF;
// Below the size of a font file's offset table stb_truetype would read past the buffer.
constexpr long MIN_FONT_FILE_SIZE = 12;
// An atlas is a square of ATLAS_SIDE texels; glyphs taller than LARGE_ATLAS_FROM pixels need
// the larger one.
constexpr int ATLAS_SIDE = 1024;
constexpr int LARGE_ATLAS_SIDE = 2048;
constexpr float LARGE_ATLAS_FROM = 60.0f;

// The pixel height font_title is to be built at when first asked for; 0 when none is due.
float title_height_due = 0.0f;

// The whole file and one zero byte; none when it cannot be opened or is too large.
FontBuffer read_font(const std::string& path)
{
    FontBuffer buffer{nullptr, 0};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return buffer;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size >= 0 && size <= MAX_FONT_FILE_SIZE && std::fseek(file, 0, SEEK_SET) == 0) {
        buffer.data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size) + 1));
        if (buffer.data) {
            size_t read = std::fread(buffer.data, 1, static_cast<size_t>(size), file);
            buffer.data[read] = 0;
            buffer.size = static_cast<long>(read);
        }
    }
    std::fclose(file);
    return buffer;
}

void destroy_atlas_texture(FontAtlas& atlas)
{
    if (atlas.texture) SDL_DestroyTexture(atlas.texture);
    atlas.texture = nullptr;
}

bool usable(const FontBuffer& buffer) { return buffer.data && buffer.size >= MIN_FONT_FILE_SIZE; }

// A character past U+00FF has no glyph in the atlas. It is drawn as one hollow box over the
// ink of "0", and it advances as "0" does: plainly a character, plainly not a letter.
const stbtt_packedchar& placeholder_glyph(const FontAtlas& atlas) { return atlas.glyphs['0' - ATLAS_FIRST_CHAR]; }

void draw_placeholder(const FontAtlas& atlas, float x, float baseline, uint32_t color)
{
    const stbtt_packedchar& g = placeholder_glyph(atlas);
    float left = SDL_floorf(x + g.xoff + 0.5f), top = SDL_floorf(baseline + g.yoff + 0.5f);
    outline_rect(left, top, float(g.x1 - g.x0), float(g.y1 - g.y0), SDL_max(1.0f, SDL_floorf(ui_scale)), color);
}

// The advance of the character code (32 or more).
float advance_of(const FontAtlas& atlas, uint32_t code)
{
    if (code > ATLAS_LAST_CHAR) return placeholder_glyph(atlas).xadvance;
    return atlas.glyphs[code - ATLAS_FIRST_CHAR].xadvance;
}

// The glyph boxes are laid out as stb_truetype's packer lays them out when it is handed the
// whole character set (its built-in row packer, a gap of one pixel, no oversampling), so
// every box, offset and advance is the one a build of the whole atlas gives; only the
// rasterising waits until a glyph is first drawn.
constexpr int GLYPH_GAP = 1;

bool place_glyphs(FontAtlas& atlas, int n)
{
    const stbtt_fontinfo& face = atlas.face;
    // The packer's shelves: left to right, a new shelf below the tallest box when a row is full.
    const int room = n - GLYPH_GAP;
    int shelf_x = 0, shelf_y = 0, shelf_bottom = 0;
    int missing_char = -1;
    for (int c = 0; c < ATLAS_CHAR_COUNT; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&face, ATLAS_FIRST_CHAR + c);
        // Every character the face lacks shares the box of the first one it lacks.
        if (glyph == 0 && missing_char >= 0) {
            atlas.glyphs[c] = atlas.glyphs[missing_char];
            continue;
        }
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&face, glyph, atlas.scale, atlas.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0 + GLYPH_GAP, h = y1 - y0 + GLYPH_GAP;
        if (shelf_x + w > room) {
            shelf_x = 0;
            shelf_y = shelf_bottom;
        }
        if (shelf_y + h > room) return false;
        const int left = shelf_x + GLYPH_GAP, top = shelf_y + GLYPH_GAP;
        shelf_x += w;
        if (shelf_y + h > shelf_bottom) shelf_bottom = shelf_y + h;

        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face, glyph, &advance, &bearing);
        const int box_w = w - GLYPH_GAP, box_h = h - GLYPH_GAP;
        stbtt_packedchar& g = atlas.glyphs[c];
        g.x0 = static_cast<unsigned short>(left);
        g.y0 = static_cast<unsigned short>(top);
        g.x1 = static_cast<unsigned short>(left + box_w);
        g.y1 = static_cast<unsigned short>(top + box_h);
        g.xadvance = atlas.scale * float(advance);
        g.xoff = float(x0);
        g.yoff = float(y0);
        g.xoff2 = float(x0 + box_w);
        g.yoff2 = float(y0 + box_h);
        if (glyph == 0) missing_char = c;
    }
    return true;
}

// The rows below the lowest glyph box stay empty: the packer fills rows from the top.
int used_rows(const FontAtlas& atlas)
{
    int rows = 1;
    for (const stbtt_packedchar& g : atlas.glyphs)
        if (g.y1 > rows) rows = g.y1;
    return rows;
}

// Rasterises the glyph of character index c into its box, with the ring of gap pixels around
// it, which keeps filtering at the box's edges from reaching texels nothing has written.
void rasterise_glyph(const FontAtlas& atlas, int c)
{
    const stbtt_packedchar& g = atlas.glyphs[c];
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    int rows = 0;
    SDL_QueryTexture(atlas.texture, nullptr, nullptr, nullptr, &rows);
    const int left = g.x0 - GLYPH_GAP, top = g.y0 - GLYPH_GAP;
    const int ring_w = w + 2 * GLYPH_GAP, ring_h = SDL_min(h + 2 * GLYPH_GAP, rows - top);
    const size_t texels = size_t(ring_w) * size_t(ring_h);
    // Zero coverage is the empty ring.
    std::vector<unsigned char> coverage(texels, 0);
    std::vector<uint32_t> pixels(texels);
    const int glyph = stbtt_FindGlyphIndex(&atlas.face, ATLAS_FIRST_CHAR + c);
    stbtt_MakeGlyphBitmapSubpixel(&atlas.face, coverage.data() + GLYPH_GAP * ring_w + GLYPH_GAP, w, h, ring_w,
                                  atlas.scale, atlas.scale, 0.0f, 0.0f, glyph);
    for (size_t i = 0; i < texels; ++i) pixels[i] = (uint32_t(coverage[i]) << 24) | 0xFFFFFFu;
    const SDL_Rect area{left, top, ring_w, ring_h};
    if (SDL_UpdateTexture(atlas.texture, &area, pixels.data(), 4 * ring_w) == 0) atlas.rasterised[c] = true;
}

// Every glyph of the characters from begin up to end in the texture, before any is copied
// from it: an update of a texture the renderer has queued copies from makes it draw them
// first.
void rasterise_span(const FontAtlas& atlas, const char* begin, const char* end)
{
    for (const char* p = begin; p < end;) {
        int length = 1;
        const uint32_t code = decode_char(p, length);
        p += length;
        if (code < ATLAS_FIRST_CHAR || code > ATLAS_LAST_CHAR) continue;
        const int c = int(code) - ATLAS_FIRST_CHAR;
        const stbtt_packedchar& g = atlas.glyphs[c];
        if (!atlas.rasterised[c] && g.x1 > g.x0 && g.y1 > g.y0) rasterise_glyph(atlas, c);
    }
}

}  // namespace

FontBuffer load_font_file(bool bold)
{
    const char* const candidates[2] = {bold ? "segoeuib.ttf" : "segoeui.ttf", bold ? "arialbd.ttf" : "arial.ttf"};
    for (const char* name : candidates) {
        FontBuffer buffer = read_font(platform_font_path(name));
        if (buffer.data) return buffer;
    }
    // Without a bold face the regular one serves, as a copy of its own.
    if (bold) return load_font_file(false);
    return FontBuffer{nullptr, 0};
}

void free_font_buffer(FontBuffer& buffer)
{
    std::free(buffer.data);
    buffer.data = nullptr;
    buffer.size = 0;
}

bool build_fonts()
{
    destroy_fonts();
    std::memset(&font_title, 0, sizeof font_title);
    title_height_due = 0.0f;
    struct Build {
        FontAtlas& atlas;
        const FontBuffer& face;
        float design_height;
    } builds[] = {
        {font_body, font_regular, BODY_FONT_HEIGHT},
        {font_small, font_regular, SMALL_FONT_HEIGHT},
        {font_bold, font_bold_face, BODY_FONT_HEIGHT},
    };
    bool built = true;
    for (Build& b : builds) {
        if (!usable(b.face)) {
            std::memset(&b.atlas, 0, sizeof b.atlas);
            built = false;
            break;
        }
        if (!build_atlas(b.atlas, b.face.data, b.design_height * ui_scale)) {
            built = false;
            break;
        }
    }
    if (built) title_height_due = TITLE_FONT_HEIGHT * ui_scale;
    return built;
}

bool build_title_font()
{
    if (font_title.texture) return true;
    if (title_height_due <= 0.0f) return false;
    const float pixel_height = title_height_due;
    // One try for each build of the other atlases, not one every frame.
    title_height_due = 0.0f;
    return usable(font_bold_face) && build_atlas(font_title, font_bold_face.data, pixel_height);
}

bool build_atlas(FontAtlas& atlas, const unsigned char* font, float pixel_height)
{
    std::memset(&atlas, 0, sizeof atlas);
    const int n = pixel_height > LARGE_ATLAS_FROM ? LARGE_ATLAS_SIDE : ATLAS_SIDE;
    atlas.width = atlas.height = n;
    const int offset = stbtt_GetFontOffsetForIndex(font, 0);
    if (offset < 0 || !stbtt_InitFont(&atlas.face, font, offset)) return false;
    atlas.scale = stbtt_ScaleForPixelHeight(&atlas.face, pixel_height);
    if (!place_glyphs(atlas, n)) return false;

    // The texture holds the used rows at full width: every glyph keeps its place, so the
    // glyph boxes are the texture coordinates they would be in the whole square.
    atlas.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, used_rows(atlas));
    if (!atlas.texture) return false;
    SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);

    int ascender = 0, descender = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&atlas.face, &ascender, &descender, &line_gap);
    atlas.ascent = ascender * atlas.scale;
    atlas.line_height = (ascender - descender + line_gap) * atlas.scale;
    return true;
}

void destroy_fonts()
{
    destroy_atlas_texture(font_body);
    destroy_atlas_texture(font_small);
    destroy_atlas_texture(font_bold);
    destroy_atlas_texture(font_title);
}

namespace {

// The advance of the character that begins at p, and its length in bytes; characters below 32
// take no room.
float char_advance(const FontAtlas& atlas, const char* p, int& length)
{
    length = 1;
    const uint32_t code = decode_char(p, length);
    return code < ATLAS_FIRST_CHAR ? 0.0f : advance_of(atlas, code);
}

// The characters from begin up to end, which lies between two characters.
float span_width(const FontAtlas& atlas, const char* begin, const char* end)
{
    float width = 0.0f;
    for (const char* p = begin; p < end;) {
        int length = 1;
        width += char_advance(atlas, p, length);
        p += length;
    }
    return width;
}

// The characters from begin up to end, without a terminating zero.
float draw_span(const FontAtlas& atlas, float x, float y, const char* begin, const char* end, uint32_t color)
{
    if (atlas.texture) {
        SDL_SetTextureColorMod(atlas.texture, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        SDL_SetTextureAlphaMod(atlas.texture, (color >> 24) & 0xFF);
    }
    rasterise_span(atlas, begin, end);
    const float baseline = y + atlas.ascent;
    for (const char* p = begin; p < end;) {
        int length = 1;
        const uint32_t code = decode_char(p, length);
        p += length;
        if (code < ATLAS_FIRST_CHAR) continue;
        if (code > ATLAS_LAST_CHAR) {
            if (atlas.texture) draw_placeholder(atlas, x, baseline, color);
            x += placeholder_glyph(atlas).xadvance;
            continue;
        }
        const stbtt_packedchar& g = atlas.glyphs[code - ATLAS_FIRST_CHAR];
        int w = g.x1 - g.x0, h = g.y1 - g.y0;
        if (atlas.texture && w > 0 && h > 0) {
            SDL_Rect source{g.x0, g.y0, w, h};
            SDL_Rect dest{static_cast<int>(SDL_floorf(x + g.xoff + 0.5f)),
                          static_cast<int>(SDL_floorf(baseline + g.yoff + 0.5f)), w, h};
            SDL_RenderCopy(renderer, atlas.texture, &source, &dest);
        }
        x += g.xadvance;
    }
    return x;
}

// Where the line that starts at line ends: after the last word that still fits. A first word
// wider than the line is broken between two characters where the line is full (after one
// character at least, so that every line takes something).
const char* wrapped_line_end(const FontAtlas& atlas, const char* line, float max_width)
{
    // Spaces that open the text belong to its first word. Widths add up as the words are
    // taken, and the walk stops where the line is full: the cost is that of what fits.
    const char* end = line;
    while (*end == ' ') ++end;
    float width = span_width(atlas, line, end);
    const char* taken = nullptr;
    for (;;) {
        while (*end && *end != ' ' && width <= max_width) {
            int length = 1;
            width += char_advance(atlas, end, length);
            end += length;
        }
        if (width > max_width) break;
        taken = end;
        if (!*end) break;
        int length = 1;
        width += char_advance(atlas, end, length);
        ++end;  // exactly one space; a second one becomes part of the next candidate
    }
    if (taken) return taken;
    const char* fit = line;
    width = 0.0f;
    while (fit < end) {
        int length = 1;
        const float advance = char_advance(atlas, fit, length);
        if (width + advance > max_width) break;
        width += advance;
        fit += length;
    }
    if (fit > line) return fit;
    int length = 1;
    char_advance(atlas, line, length);
    return line + length;
}

}  // namespace

float draw_text(const FontAtlas& atlas, float x, float y, const char* text, uint32_t color)
{
    return draw_span(atlas, x, y, text, text + std::strlen(text), color);
}

float text_width(const FontAtlas& atlas, const char* text) { return span_width(atlas, text, text + std::strlen(text)); }

namespace {

// Whether the text fits in max_width; the measuring stops as soon as it cannot.
bool fits_width(const FontAtlas& atlas, const char* text, float max_width)
{
    float width = 0.0f;
    for (const char* p = text; *p;) {
        int length = 1;
        width += char_advance(atlas, p, length);
        if (width > max_width) return false;
        p += length;
    }
    return true;
}

}  // namespace

float draw_text_elided(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color)
{
    if (fits_width(atlas, text, max_width)) return draw_text(atlas, x, y, text, color);
    const float ellipsis = text_width(atlas, "...");
    // Whole characters are taken from the end while they fit behind "...": the cost is that
    // of what is shown, however long the text.
    const char* end = text + std::strlen(text);
    const char* rest = end;
    float width = 0.0f;
    while (rest > text) {
        const char* start = text + previous_char_start(text, int(rest - text));
        int length = 1;
        const float advance = char_advance(atlas, start, length);
        if (width + advance + ellipsis > max_width) break;
        width += advance;
        rest = start;
    }
    x = draw_text(atlas, x, y, "...", color);
    return draw_span(atlas, x, y, rest, end, color);
}

int draw_wrapped(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color,
                 int max_lines, bool measure_only)
{
    if (!text || !*text) return 0;
    int lines = 0;
    const char* line = text;
    while (lines < max_lines && *line) {
        const float top = y + float(lines) * atlas.line_height;
        // What does not fit on the last line there is room for is cut from the left behind
        // "...": the cut shows, and the end of a long path stays in view.
        if (lines == max_lines - 1 && !fits_width(atlas, line, max_width)) {
            if (!measure_only) draw_text_elided(atlas, x, top, max_width, line, color);
            return lines + 1;
        }
        const char* end = wrapped_line_end(atlas, line, max_width);
        if (!measure_only) draw_span(atlas, x, top, line, end, color);
        line = end;
        while (*line == ' ') ++line;
        ++lines;
    }
    return lines;
}
