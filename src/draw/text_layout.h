// The one text layout of the frame: measuring, fitting a text into a width by cutting it at
// either end behind "...", word-wrapping, and where a caret stands. Every text the launcher
// draws is laid out here, by the characters and glyphs of draw/fonts.h, so what is measured is
// what is drawn. Each operation walks its text once.
#pragma once

#include "draw/fonts.h"

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

// The sum of the advances of the text's characters; all widths of the frame are measured so,
// never by the inked extent.
float text_width(const FontAtlas& atlas, const char* text);
float span_width(const FontAtlas& atlas, const char* begin, const char* end);
// The x of a caret standing before byte `cursor` (clamped to the text) of a text drawn at 0.
float caret_x(const FontAtlas& atlas, const char* text, int cursor);

// Where the longest tail of text that fits into max_width behind "..." begins (the text itself
// when it fits whole; its end when "..." alone is all there is room for).
const char* elided_tail(const FontAtlas& atlas, const char* text, float max_width);
// Draws the text, or "..." and its elided_tail; returns the pen position after it.
float draw_text_elided(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color);
// The text whole when it fits, else its longest head that fits with "..." after it.
std::string cut_at_end(const FontAtlas& atlas, float max_width, const std::string& text);

// One wrapped line: bytes [begin, end) of the text.
struct TextLine {
    size_t begin, end;
};
// Wraps text at spaces into at most max_lines lines of max_width: a line ends after the last
// word that fits, a word wider than a line is broken between two characters where it is full
// (one character at least), spaces between lines are dropped, and spaces that open the text
// belong to its first word. Stops after max_lines lines, whatever is left.
std::vector<TextLine> wrap_lines(const FontAtlas& atlas, const char* text, float max_width, int max_lines = INT_MAX);
// Wraps text into at most max_lines lines, one line_height apart; what would not fit on the
// last line is cut from the left behind "...". Returns the lines used; measure_only draws
// nothing.
int draw_wrapped(const FontAtlas& atlas, float x, float y, float max_width, const char* text, uint32_t color,
                 int max_lines, bool measure_only);
