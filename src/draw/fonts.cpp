// Font files, their glyph atlases at the current scale, and the text operations.
#include "draw/fonts.h"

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
constexpr int WRAP_PREFIX_SIZE = 512;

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
    struct Build {
        FontAtlas& atlas;
        const FontBuffer& face;
        float design_height;
    } builds[] = {
        {font_body, font_regular, 19.0f},
        {font_small, font_regular, 16.0f},
        {font_bold, font_bold_face, 19.0f},
        {font_title, font_bold_face, 30.0f},
    };
    for (Build& b : builds) {
        if (!usable(b.face)) {
            std::memset(&b.atlas, 0, sizeof b.atlas);
            return false;
        }
        if (!build_atlas(b.atlas, b.face.data, b.design_height * ui_scale)) return false;
    }
    return true;
}

bool build_atlas(FontAtlas& atlas, const unsigned char* font, float pixel_height)
{
    std::memset(&atlas, 0, sizeof atlas);
    const int n = pixel_height > 60.0f ? 2048 : 1024;
    atlas.width = atlas.height = n;

    std::vector<unsigned char> coverage(static_cast<size_t>(n) * n, 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(n) * n);

    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), n, n, n, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_PackSetSkipMissingCodepoints(&pack, 0);
    stbtt_pack_range range{};
    range.font_size = pixel_height;
    range.first_unicode_codepoint_in_range = ATLAS_FIRST_CHAR;
    range.num_chars = ATLAS_CHAR_COUNT;
    range.chardata_for_range = atlas.glyphs;
    int packed = stbtt_PackFontRanges(&pack, font, 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!packed) return false;

    for (size_t i = 0; i < coverage.size(); ++i) pixels[i] = (uint32_t(coverage[i]) << 24) | 0xFFFFFFu;

    atlas.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    if (!atlas.texture) return false;
    SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
    if (SDL_UpdateTexture(atlas.texture, nullptr, pixels.data(), 4 * n) != 0) return false;

    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(font, 0);
    if (offset >= 0 && stbtt_InitFont(&info, font, offset)) {
        int ascender = 0, descender = 0, line_gap = 0;
        stbtt_GetFontVMetrics(&info, &ascender, &descender, &line_gap);
        float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);
        atlas.ascent = ascender * scale;
        atlas.line_height = (ascender - descender + line_gap) * scale;
    }
    return true;
}

void destroy_fonts()
{
    destroy_atlas_texture(font_body);
    destroy_atlas_texture(font_small);
    destroy_atlas_texture(font_bold);
    destroy_atlas_texture(font_title);
}

float draw_text(const FontAtlas& atlas, float x, float y, const char* text, uint32_t color)
{
    if (atlas.texture) {
        SDL_SetTextureColorMod(atlas.texture, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        SDL_SetTextureAlphaMod(atlas.texture, (color >> 24) & 0xFF);
    }
    const float baseline = y + atlas.ascent;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < ATLAS_FIRST_CHAR) continue;
        const stbtt_packedchar& g = atlas.glyphs[*p - ATLAS_FIRST_CHAR];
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

float text_width(const FontAtlas& atlas, const char* text)
{
    float width = 0.0f;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p >= ATLAS_FIRST_CHAR) width += atlas.glyphs[*p - ATLAS_FIRST_CHAR].xadvance;
    return width;
}

float draw_text_elided(const FontAtlas& atlas, float x, float y, float max_width, const char* text,
                       uint32_t color)
{
    if (text_width(atlas, text) <= max_width) return draw_text(atlas, x, y, text, color);
    const float ellipsis = text_width(atlas, "...");
    const char* rest = text;
    while (*rest && text_width(atlas, rest) + ellipsis > max_width) ++rest;
    x = draw_text(atlas, x, y, "...", color);
    return draw_text(atlas, x, y, rest, color);
}

int draw_wrapped(const FontAtlas& atlas, float x, float y, float max_width, const char* text,
                 uint32_t color, int max_lines, bool measure_only)
{
    if (!text || !*text) return 0;
    char prefix[WRAP_PREFIX_SIZE];
    auto copy_prefix = [&prefix](const char* start, size_t length) {
        if (length > sizeof prefix - 1) length = sizeof prefix - 1;
        std::memcpy(prefix, start, length);
        prefix[length] = '\0';
    };

    int lines = 0;
    const char* line = text;
    while (lines < max_lines && *line) {
        // Spaces that open the text belong to its first word.
        const char* end = line;
        while (*end == ' ') ++end;
        size_t taken = 0;
        bool first = true;
        for (;;) {
            while (*end && *end != ' ') ++end;
            size_t length = static_cast<size_t>(end - line);
            if (!first) {
                copy_prefix(line, length);
                if (text_width(atlas, prefix) > max_width) break;
            }
            taken = length;
            first = false;
            if (!*end) break;
            ++end;  // exactly one space; a second one becomes part of the next candidate
        }
        if (!measure_only) {
            copy_prefix(line, taken);
            draw_text(atlas, x, y + lines * atlas.line_height, prefix, color);
        }
        line += taken;
        while (*line == ' ') ++line;
        ++lines;
    }
    return lines;
}
