// The widget of a binding row: a chip per bound input with its remove mark, then the "+"
// square that starts a capture, or, while the row captures, the prompt with its countdown.
#pragma once

#include <cstdint>

struct Row;

// Design lengths, times ui_scale.
constexpr float CHIP_PADDING = 40;  // added to the name's width
constexpr float CHIP_TEXT_INSET = 10;
constexpr float CHIP_MARK_INSET = 22;   // the "x" from the chip's right edge
constexpr float CHIP_MARK_REGION = 28;  // the clickable right end of a chip
constexpr float CHIP_GAP = 8;
constexpr float NONE_GAP = 12;        // after "None"
constexpr float PROMPT_PADDING = 20;  // added to the prompt's width
constexpr float PROMPT_OUTLINE = 2;
constexpr int PROMPT_SIZE = 64;

// The remove mark, the single byte 0xD7 ("x" as a multiplication sign).
extern const char CHIP_REMOVE_MARK[2];

// The capture prompt for a binding row, with the seconds left.
void format_capture_prompt(const Row& row, int seconds, char* out, int size);
// Whether a chip's input also serves an action that takes it first (keyboard), or a cycling
// action (pad buttons).
bool chip_conflicts(const Row& row, int32_t input);

// w is not used: the chips and the square take the room they need. Returns the capture
// countdown it showed, or -1 when it showed none.
int draw_bindings(int r, const Row& row, float x, float y, float w, float h, bool selected);
