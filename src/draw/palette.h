// The colours of the launcher's window, packed 0xAABBGGRR: red in the low byte, alpha in
// the high byte, as every drawing call takes them.
#pragma once

#include <cstdint>

constexpr uint32_t COLOR_ACCENT = 0xff40dc78;         // selection, headings, Play, "On", prompts
constexpr uint32_t COLOR_BRIGHT = 0xffe8e8e8;         // selected and focused text, values
constexpr uint32_t COLOR_TEXT = 0xffcdcdcd;           // other labels and list entries
constexpr uint32_t COLOR_DIM = 0xff969696;            // descriptions, "Off", quiet outlines
constexpr uint32_t COLOR_LINE = 0xff404040;           // separators, outlines, slider track
constexpr uint32_t COLOR_WARNING = 0xff2c34ec;        // not found, conflicts, status line
constexpr uint32_t COLOR_HOVER = 0xff0e0e0e;          // row under the pointer, path fields
constexpr uint32_t COLOR_SELECTED = 0xff1a1a1a;       // the selected row
constexpr uint32_t COLOR_OPEN = 0xff121212;           // an open value box and its list
constexpr uint32_t COLOR_HIGHLIGHT = 0xff282828;      // the highlighted list entry
constexpr uint32_t COLOR_CHIP = 0xff242424;           // a binding chip
constexpr uint32_t COLOR_CHIP_CONFLICT = 0xff101250;  // a chip whose input serves two actions
constexpr uint32_t COLOR_BLACK = 0xff000000;          // clear colour, closed value box, Play label

constexpr uint8_t color_red(uint32_t c) { return uint8_t(c & 0xff); }
constexpr uint8_t color_green(uint32_t c) { return uint8_t((c >> 8) & 0xff); }
constexpr uint8_t color_blue(uint32_t c) { return uint8_t((c >> 16) & 0xff); }
constexpr uint8_t color_alpha(uint32_t c) { return uint8_t(c >> 24); }
