// Font files, their glyph atlases at the current scale (glyphs looked up by code point in the
// atlas's face and the fallback fonts, rasterised into texture pages when first drawn), and
// drawing a run of text.
#include "draw/fonts.h"

#include "config/text_chars.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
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
// Glyphs of one size are laid out in a square of ATLAS_SIDE texels; glyphs taller than
// LARGE_ATLAS_FROM pixels need the larger one. A page is a band of that square's width.
constexpr int ATLAS_SIDE = 1024;
constexpr int LARGE_ATLAS_SIDE = 2048;
constexpr float LARGE_ATLAS_FROM = 60.0f;
// A page is side / 32 rows high (32 at scale 1, a shelf or two), or as high as a glyph needs:
// each atlas's first page is made at start-up and the software renderer clears a texture whole,
// so pages of side / 8 cost the first frame about 8 % more CPU for rows it never used.
constexpr int PAGE_ROWS_PER_SIDE = 32;
// A glyph's box is kept one texel from its neighbours, and that ring stays clear, so filtering
// at a box's edge never reaches another glyph or a texel nothing has written.
constexpr int GLYPH_GAP = 1;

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

bool usable(const FontBuffer& buffer) { return buffer.data && buffer.size >= MIN_FONT_FILE_SIZE; }

// Reads a fallback font the first time it is tried; a file that is missing or no font stays
// unusable and is not read again.
void open_face(FallbackFace& face)
{
    if (face.opened) return;
    face.opened = true;
    FontBuffer file = read_font(face.path);
    if (!usable(file)) {
        std::free(file.data);
        return;
    }
    face.data.assign(file.data, file.data + file.size + 1);
    std::free(file.data);
    const int offset = stbtt_GetFontOffsetForIndex(face.data.data(), face.index);
    face.usable = offset >= 0 && stbtt_InitFont(&face.info, face.data.data(), offset);
    if (!face.usable) face.data.clear();
}

// Characters that take room without ink; any other character whose glyph is empty is taken as
// missing from that font (a colour-bitmap font, say, has no outlines to draw).
bool is_blank_char(uint32_t code)
{
    return code == ' ' || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x202F ||
           code == 0x205F || code == 0x3000;
}

// The glyph number of the character in the font, 0 when the font cannot draw it.
int drawable_glyph(const stbtt_fontinfo& font, uint32_t code)
{
    const int glyph = stbtt_FindGlyphIndex(&font, int(code));
    if (glyph == 0 || is_blank_char(code)) return glyph;
    return stbtt_IsGlyphEmpty(&font, glyph) ? 0 : glyph;
}

// The fallback face that can draw the character, and the glyph's number in it; -1 when none.
int find_fallback(FallbackFonts& fallbacks, uint32_t code, int& glyph)
{
    if (!fallbacks.listed) {
        fallbacks.listed = true;
        for (const std::string& path : platform_fallback_font_paths()) {
            FallbackFace face;
            face.path = path;
            fallbacks.faces.push_back(std::move(face));
        }
    }
    for (size_t i = 0; i < fallbacks.faces.size(); ++i) {
        FallbackFace& face = fallbacks.faces[i];
        open_face(face);
        if (face.usable && (glyph = drawable_glyph(face.info, code)) != 0) return int(i);
    }
    // The system is asked once a character, and only for one no font open so far has.
    if (std::find(fallbacks.asked.begin(), fallbacks.asked.end(), code) != fallbacks.asked.end()) return -1;
    fallbacks.asked.push_back(code);
    std::string path;
    int index = 0;
    if (!platform_font_for_char(fallbacks.system, code, path, index)) return -1;
    for (const FallbackFace& face : fallbacks.faces)
        if (face.path == path && face.index == index) return -1;  // already tried above
    FallbackFace face;
    face.path = path;
    face.index = index;
    open_face(face);
    if (!face.usable) return -1;
    glyph = drawable_glyph(face.info, code);
    fallbacks.faces.push_back(std::move(face));
    return glyph != 0 ? int(fallbacks.faces.size()) - 1 : -1;
}

const stbtt_fontinfo& face_info(const FontAtlas& atlas, int face)
{
    return face == GLYPH_OWN_FACE ? atlas.face : atlas.fallbacks->faces[size_t(face)].info;
}

float face_scale(const FontAtlas& atlas, int face)
{
    if (face == GLYPH_OWN_FACE) return atlas.scale;
    return stbtt_ScaleForPixelHeight(&atlas.fallbacks->faces[size_t(face)].info, atlas.pixel_height);
}

// Marks drawn over the character before them, in the scripts whose names players are likely
// to have: the general diacritics, and those of Cyrillic, Hebrew, Arabic, Devanagari, Thai and
// the kana.
bool is_combining_mark(uint32_t code)
{
    static constexpr uint32_t ranges[][2] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
        {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
        {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902}, {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948},
        {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
        {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE20, 0xFE2F},
    };
    if (code < 0x0300) return false;
    for (const auto& r : ranges)
        if (code >= r[0] && code <= r[1]) return true;
    return false;
}

Glyph look_up_glyph(const FontAtlas& atlas, uint32_t code)
{
    Glyph g;
    int index = atlas.scale > 0 ? drawable_glyph(atlas.face, code) : 0;
    // The launcher's own characters keep the face's glyphs whatever they look like.
    if (code <= 0xFF && atlas.scale > 0) index = stbtt_FindGlyphIndex(&atlas.face, int(code));
    if (index != 0) {
        g.face = GLYPH_OWN_FACE;
    } else if (atlas.fallbacks) {
        g.face = find_fallback(*atlas.fallbacks, code, index);
        if (g.face < 0) g.face = GLYPH_NONE;
    }
    if (g.face == GLYPH_NONE) {
        if (code == '0') return g;  // an atlas without a face: nothing to measure by
        // The replacement mark lies over the ink of "0" and advances as "0" does.
        const Glyph& zero = glyph_of(atlas, '0');
        g.x1 = uint16_t(zero.x1 - zero.x0);
        g.y1 = uint16_t(zero.y1 - zero.y0);
        g.xoff = zero.xoff;
        g.yoff = zero.yoff;
        g.xadvance = zero.xadvance;
        return g;
    }
    const stbtt_fontinfo& font = face_info(atlas, g.face);
    const float scale = face_scale(atlas, g.face);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    g.index = index;
    g.combining = is_combining_mark(code);
    // Until placed, the box holds only its size.
    g.x1 = uint16_t(x1 - x0);
    g.y1 = uint16_t(y1 - y0);
    g.xoff = float(x0);
    g.yoff = float(y0);
    g.xadvance = scale * float(advance);
    return g;
}

Glyph& glyph_slot(const FontAtlas& atlas, uint32_t code)
{
    if (code < 256) {
        if (!atlas.latin_known[code]) {
            atlas.latin[code] = look_up_glyph(atlas, code);
            atlas.latin_known[code] = true;
        }
        return atlas.latin[code];
    }
    auto found = atlas.others.find(code);
    if (found != atlas.others.end()) return found->second;
    Glyph g = look_up_glyph(atlas, code);
    return atlas.others.emplace(code, g).first->second;
}

bool add_page(const FontAtlas& atlas, int rows)
{
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, atlas.width, rows);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    atlas.pages.push_back(AtlasPage{texture, rows});
    atlas.shelf_x = atlas.shelf_y = atlas.shelf_bottom = 0;
    return true;
}

// Finds the glyph a box in the last page, on the current shelf or a new one below it, or on a
// new page when the last one is full. False when no page can be made.
bool place(const FontAtlas& atlas, Glyph& g)
{
    const int box_w = g.x1 - g.x0, box_h = g.y1 - g.y0;
    const int w = box_w + GLYPH_GAP, h = box_h + GLYPH_GAP;
    const int room = atlas.width - GLYPH_GAP;
    if (w > room) return false;
    if (atlas.shelf_x + w > room) {
        atlas.shelf_x = 0;
        atlas.shelf_y = atlas.shelf_bottom;
    }
    if (atlas.pages.empty() || atlas.shelf_y + h > atlas.pages.back().rows - GLYPH_GAP) {
        const int rows = std::max(atlas.width / PAGE_ROWS_PER_SIDE, h + 2 * GLYPH_GAP);
        if (!add_page(atlas, rows)) return false;
    }
    const int left = atlas.shelf_x + GLYPH_GAP, top = atlas.shelf_y + GLYPH_GAP;
    atlas.shelf_x += w;
    atlas.shelf_bottom = std::max(atlas.shelf_bottom, atlas.shelf_y + h);
    g.page = int(atlas.pages.size()) - 1;
    g.x0 = uint16_t(left);
    g.y0 = uint16_t(top);
    g.x1 = uint16_t(left + box_w);
    g.y1 = uint16_t(top + box_h);
    return true;
}

// Rasterises the glyph into a box of its page, with the clear ring around it.
void rasterise(const FontAtlas& atlas, Glyph& g)
{
    if (!place(atlas, g)) return;
    const AtlasPage& page = atlas.pages[size_t(g.page)];
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    const int left = g.x0 - GLYPH_GAP, top = g.y0 - GLYPH_GAP;
    const int ring_w = w + 2 * GLYPH_GAP, ring_h = std::min(h + 2 * GLYPH_GAP, page.rows - top);
    const size_t texels = size_t(ring_w) * size_t(ring_h);
    std::vector<unsigned char> coverage(texels, 0);
    std::vector<uint32_t> pixels(texels);
    const float scale = face_scale(atlas, g.face);
    stbtt_MakeGlyphBitmapSubpixel(&face_info(atlas, g.face), coverage.data() + GLYPH_GAP * ring_w + GLYPH_GAP, w, h,
                                  ring_w, scale, scale, 0.0f, 0.0f, g.index);
    for (size_t i = 0; i < texels; ++i) pixels[i] = (uint32_t(coverage[i]) << 24) | 0xFFFFFFu;
    const SDL_Rect area{left, top, ring_w, ring_h};
    SDL_UpdateTexture(page.texture, &area, pixels.data(), 4 * ring_w);
    g.placed = true;
}

bool has_ink(const Glyph& g) { return g.face != GLYPH_NONE && g.x1 > g.x0 && g.y1 > g.y0; }

// Every glyph of the characters from begin up to end in a page, before any is copied from
// one: an update of a texture the renderer has queued copies from makes it draw them first.
void rasterise_span(const FontAtlas& atlas, const char* begin, const char* end)
{
    for (const char* p = begin; p < end;) {
        int length = 1;
        const uint32_t code = decode_char(p, length);
        p += length;
        if (is_invisible_char(code)) continue;
        Glyph& g = glyph_slot(atlas, code);
        if (!g.placed && has_ink(g)) rasterise(atlas, g);
    }
}

void draw_replacement(const Glyph& g, float x, float baseline, uint32_t color)
{
    const float left = SDL_floorf(x + g.xoff + 0.5f), top = SDL_floorf(baseline + g.yoff + 0.5f);
    outline_rect(left, top, float(g.x1 - g.x0), float(g.y1 - g.y0), SDL_max(1.0f, SDL_floorf(ui_scale)), color);
}

void copy_glyph(const FontAtlas& atlas, const Glyph& g, int left, int top)
{
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    const SDL_Rect source{g.x0, g.y0, w, h};
    const SDL_Rect dest{left, top, w, h};
    SDL_RenderCopy(renderer, atlas.pages[size_t(g.page)].texture, &source, &dest);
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
    platform_close_system_fonts(buffer.fallbacks.system);
    buffer.fallbacks = FallbackFonts{};
}

bool build_fonts()
{
    destroy_fonts();
    destroy_atlas(font_title);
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
            destroy_atlas(b.atlas);
            built = false;
            break;
        }
        if (!build_atlas(b.atlas, b.face.data, b.design_height * ui_scale, &font_regular.fallbacks)) {
            built = false;
            break;
        }
    }
    if (built) title_height_due = TITLE_FONT_HEIGHT * ui_scale;
    return built;
}

bool build_title_font()
{
    if (atlas_ready(font_title)) return true;
    if (title_height_due <= 0.0f) return false;
    const float pixel_height = title_height_due;
    // One try for each build of the other atlases, not one every frame.
    title_height_due = 0.0f;
    return usable(font_bold_face) &&
           build_atlas(font_title, font_bold_face.data, pixel_height, &font_regular.fallbacks);
}

bool build_atlas(FontAtlas& atlas, const unsigned char* font, float pixel_height, FallbackFonts* fallbacks)
{
    destroy_atlas(atlas);
    const int n = pixel_height > LARGE_ATLAS_FROM ? LARGE_ATLAS_SIDE : ATLAS_SIDE;
    atlas.width = atlas.height = n;
    const int offset = stbtt_GetFontOffsetForIndex(font, 0);
    if (offset < 0 || !stbtt_InitFont(&atlas.face, font, offset)) return false;
    atlas.pixel_height = pixel_height;
    atlas.scale = stbtt_ScaleForPixelHeight(&atlas.face, pixel_height);
    atlas.fallbacks = fallbacks;
    // The first page holds the face's tallest glyph, as later pages hold the glyph they are for.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetFontBoundingBox(&atlas.face, &x0, &y0, &x1, &y1);
    const int tallest = int(std::ceil(float(y1 - y0) * atlas.scale)) + 1;
    if (!add_page(atlas, std::max(n / PAGE_ROWS_PER_SIDE, tallest + 3 * GLYPH_GAP))) return false;

    int ascender = 0, descender = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&atlas.face, &ascender, &descender, &line_gap);
    atlas.ascent = float(ascender) * atlas.scale;
    atlas.line_height = float(ascender - descender + line_gap) * atlas.scale;
    return true;
}

void destroy_atlas(FontAtlas& atlas)
{
    for (AtlasPage& page : atlas.pages)
        if (page.texture) SDL_DestroyTexture(page.texture);
    atlas = FontAtlas{};
}

void destroy_fonts()
{
    destroy_atlas(font_body);
    destroy_atlas(font_small);
    destroy_atlas(font_bold);
    destroy_atlas(font_title);
}

const Glyph& glyph_of(const FontAtlas& atlas, uint32_t code) { return glyph_slot(atlas, code); }

bool is_invisible_char(uint32_t code)
{
    return code < 32 || code == 0xAD || (code >= 0x200B && code <= 0x200F) || (code >= 0x2060 && code <= 0x2064) ||
           (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

float char_advance(const FontAtlas& atlas, uint32_t code)
{
    if (is_invisible_char(code)) return 0.0f;
    const Glyph& g = glyph_slot(atlas, code);
    return g.combining ? 0.0f : g.xadvance;
}

float draw_span(const FontAtlas& atlas, float x, float y, const char* begin, const char* end, uint32_t color)
{
    rasterise_span(atlas, begin, end);
    for (const AtlasPage& page : atlas.pages) {
        SDL_SetTextureColorMod(page.texture, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        SDL_SetTextureAlphaMod(page.texture, (color >> 24) & 0xFF);
    }
    const bool ready = atlas_ready(atlas);
    const float baseline = y + atlas.ascent;
    // The character a combining mark sits on: where it began, its advance and the top of its ink.
    float base_x = x, base_advance = 0.0f, base_top = baseline;
    for (const char* p = begin; p < end;) {
        int length = 1;
        const uint32_t code = decode_char(p, length);
        p += length;
        if (is_invisible_char(code)) continue;
        const Glyph& g = glyph_slot(atlas, code);
        if (g.face == GLYPH_NONE) {
            if (ready) draw_replacement(g, x, baseline, color);
        } else if (g.combining) {
            // Centred over the character before it, and above its ink when it is a mark
            // above that would run into it.
            const int w = g.x1 - g.x0, h = g.y1 - g.y0;
            float top = SDL_floorf(baseline + g.yoff + 0.5f);
            const float clearance = SDL_max(1.0f, SDL_floorf(atlas.line_height / 16.0f));
            if (top + float(h) <= baseline && top + float(h) > base_top - clearance)
                top = base_top - clearance - float(h);
            if (ready && g.placed)
                copy_glyph(atlas, g, int(SDL_floorf(base_x + (base_advance - float(w)) / 2 + 0.5f)), int(top));
            continue;
        } else if (ready && g.placed) {
            copy_glyph(atlas, g, int(SDL_floorf(x + g.xoff + 0.5f)), int(SDL_floorf(baseline + g.yoff + 0.5f)));
        }
        base_x = x;
        base_advance = g.xadvance;
        base_top = g.y1 > g.y0 ? SDL_floorf(baseline + g.yoff + 0.5f) : baseline;
        x += g.xadvance;
    }
    return x;
}

float draw_text(const FontAtlas& atlas, float x, float y, const char* text, uint32_t color)
{
    return draw_span(atlas, x, y, text, text + std::strlen(text), color);
}
