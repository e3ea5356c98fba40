// Measuring, eliding, cutting, wrapping and the caret, by the glyphs of the atlases.
#include "draw/text_layout.h"

#include "config/text_chars.h"

#include <cstring>
#include <utility>

namespace {

const char* const ELLIPSIS = "...";

// The advance of the character that begins at p, and its length in bytes.
float advance_at(const FontAtlas& atlas, const char* p, int& length)
{
    length = 1;
    return char_advance(atlas, decode_char(p, length));
}

// Whether the text fits in max_width; the measuring stops as soon as it cannot.
bool fits_width(const FontAtlas& atlas, const char* text, float max_width)
{
    float width = 0.0f;
    for (const char* p = text; *p;) {
        int length = 1;
        width += advance_at(atlas, p, length);
        if (width > max_width) return false;
        p += length;
    }
    return true;
}

// Where the line that starts at line ends: after the last word that still fits. A first word
// wider than the line is broken between two characters where the line is full (after one
// character at least, so that every line takes something).
const char* line_end(const FontAtlas& atlas, const char* line, float max_width)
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
            width += advance_at(atlas, end, length);
            end += length;
        }
        if (width > max_width) break;
        taken = end;
        if (!*end) break;
        width += char_advance(atlas, ' ');
        ++end;  // exactly one space; a second one becomes part of the next candidate
    }
    if (taken) return taken;
    const char* fit = line;
    width = 0.0f;
    while (fit < end) {
        int length = 1;
        const float advance = advance_at(atlas, fit, length);
        if (width + advance > max_width) break;
        width += advance;
        fit += length;
    }
    if (fit > line) return fit;
    int length = 1;
    advance_at(atlas, line, length);
    return line + length;
}

}  // namespace

float span_width(const FontAtlas& atlas, const char* begin, const char* end)
{
    float width = 0.0f;
    for (const char* p = begin; p < end;) {
        int length = 1;
        width += advance_at(atlas, p, length);
        p += length;
    }
    return width;
}

float text_width(const FontAtlas& atlas, const char* text) { return span_width(atlas, text, text + std::strlen(text)); }

float caret_x(const FontAtlas& atlas, const char* text, int cursor)
{
    const int length = int(std::strlen(text));
    return span_width(atlas, text, text + (cursor < 0 ? 0 : cursor > length ? length : cursor));
}

const char* elided_tail(const FontAtlas& atlas, const char* text, float max_width)
{
    if (fits_width(atlas, text, max_width)) return text;
    const float ellipsis = text_width(atlas, ELLIPSIS);
    // The characters are found from the front (a character's start cannot be told from behind
    // in every text), then taken from the end while they fit behind "...".
    std::vector<std::pair<const char*, float>> chars;
    for (const char* p = text; *p;) {
        int length = 1;
        chars.emplace_back(p, advance_at(atlas, p, length));
        p += length;
    }
    size_t rest = chars.size();
    float width = 0.0f;
    while (rest > 0 && width + chars[rest - 1].second + ellipsis <= max_width) width += chars[--rest].second;
    // A mark whose character was cut away is cut with it.
    while (rest < chars.size() && chars[rest].second == 0.0f && *chars[rest].first != ' ') ++rest;
    return rest < chars.size() ? chars[rest].first : text + std::strlen(text);
}

float draw_text_elided(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color)
{
    const char* tail = elided_tail(atlas, text, max_width);
    if (tail == text) return draw_text(atlas, x, y, text, color);
    x = draw_text(atlas, x, y, ELLIPSIS, color);
    return draw_text(atlas, x, y, tail, color);
}

std::string cut_at_end(const FontAtlas& atlas, float max_width, const std::string& text)
{
    if (fits_width(atlas, text.c_str(), max_width)) return text;
    const float room = max_width - text_width(atlas, ELLIPSIS);
    float width = 0.0f;
    size_t end = 0;
    while (end < text.size()) {
        int length = 1;
        const float advance = advance_at(atlas, text.c_str() + end, length);
        if (width + advance > room) break;
        width += advance;
        end += size_t(length);
    }
    return text.substr(0, end) + ELLIPSIS;
}

std::vector<TextLine> wrap_lines(const FontAtlas& atlas, const char* text, float max_width, int max_lines)
{
    std::vector<TextLine> lines;
    const char* line = text;
    while (int(lines.size()) < max_lines && *line) {
        const char* end = line_end(atlas, line, max_width);
        lines.push_back(TextLine{size_t(line - text), size_t(end - text)});
        line = end;
        while (*line == ' ') ++line;
    }
    return lines;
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
        const char* end = line_end(atlas, line, max_width);
        if (!measure_only) draw_span(atlas, x, top, line, end, color);
        line = end;
        while (*line == ' ') ++line;
        ++lines;
    }
    return lines;
}
