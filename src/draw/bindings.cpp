// The binding-row widget: one chip per bound input, the "+" square, the capture prompt.
#include "draw/bindings.h"
#include "draw/text_layout.h"

#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "screen/binding_conflict.h"
#include "screen/capture.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/pad_names.h"
#include "screen/rows.h"

#include <SDL.h>

#include <cstdio>

const char CHIP_REMOVE_MARK[2] = {char(0xD7), '\0'};

void format_capture_prompt(const Row& row, int seconds, char* out, int size)
{
    // Only a pad hotkey takes two buttons held together.
    const char* format = "Press a button... %d";
    // Key rows get the key wording. Pad hotkeys get the chord wording, and every other pad row
    // keeps the default.
    if (row.kind == ROW_KEY_BINDING)
        format = "Press a key... %d";
    else if (action_group(row.code) == ACTION_PAD_HOTKEY)
        format = "Press a button, or two together... %d";
    // snprintf cuts the prompt to fit size, so out always stays terminated.
    std::snprintf(out, size_t(size), format, seconds);
}

bool chip_conflicts(const Row& row, int32_t input)
{
    // Any key that key_action maps to an action other than this row's own counts as a conflict.
    if (row.kind == ROW_KEY_BINDING) return key_action(input) != row.code;
    // Only pad-button rows are flagged. The flag is set when a cycle action holds the input, which
    // cycle_action_holding reports as an index of 0 or more.
    return action_group(row.code) == ACTION_PAD_BUTTON && cycle_action_holding(input) >= 0;
}

int draw_bindings(int r, const Row& row, float x, float y, float /*w*/, float h, bool selected)
{
    const float s = ui_scale;
    const bool keyboard = row.kind == ROW_KEY_BINDING;
    const Binding empty = keyboard ? NO_KEY : NO_PAD_INPUT;
    const BindingList* list = action_list(settings, row.code);
    // A code with no list draws nothing and shows no countdown.
    if (!list) return -1;
    const float body_top = y + (h - font_body.line_height) / 2;

    float pen = x;
    int n = 0;
    // Chips stop at the first empty slot, in the same way binding_count counts them.
    while (n < MAX_BINDINGS && list->slots[n] != empty) {
        const int32_t input = list->slots[n];
        const char* name = keyboard ? SDL_GetKeyName(SDL_Keycode(input)) : pad_input_name(input);
        const bool conflict = chip_conflicts(row, input);
        const float c = CHIP_PADDING * s + text_width(font_body, name);
        fill_rect(pen, y, c, h, conflict ? COLOR_CHIP_CONFLICT : COLOR_CHIP);
        draw_text(font_body, pen + CHIP_TEXT_INSET * s, body_top, name, conflict ? COLOR_WARNING : COLOR_BRIGHT);
        draw_text(font_small, pen + c - CHIP_MARK_INSET * s, y + (h - font_small.line_height) / 2, CHIP_REMOVE_MARK,
                  COLOR_DIM);
        // The hit region carries the slot index n, so a click removes that slot. It covers only
        // the chip's right end, where the mark is drawn.
        add_hit_region(pen + c - CHIP_MARK_REGION * s, y, CHIP_MARK_REGION * s, h, HIT_CHIP, r, n);
        pen += c + CHIP_GAP * s;
        n++;
    }

    // The capturing row shows the prompt in place of the "+" square and returns its seconds.
    if (state.capturing && state.capture_row == r) {
        const int seconds = capture_seconds_left(state.capture_deadline, SDL_GetTicks());
        char prompt[PROMPT_SIZE];
        format_capture_prompt(row, seconds, prompt, sizeof prompt);
        outline_rect(pen, y, PROMPT_PADDING * s + text_width(font_body, prompt), h, PROMPT_OUTLINE * s, COLOR_ACCENT);
        draw_text(font_body, pen + PROMPT_PADDING * s / 2, body_top, prompt, COLOR_ACCENT);
        return seconds;
    }
    // A full list gets no "+" square, since add_binding would refuse a fifth input.
    if (n == MAX_BINDINGS) return -1;

    if (n == 0) {
        // draw_text returns the end of "None", so the square follows it after NONE_GAP.
        pen = draw_text(font_body, x, body_top, "None", COLOR_DIM) + NONE_GAP * s;
    }
    // The square is h by h, with an outline one scale unit wide.
    outline_rect(pen, y, h, h, s, selected ? COLOR_DIM : COLOR_LINE);
    draw_text(font_bold, pen + (h - text_width(font_bold, "+")) / 2, y + (h - font_bold.line_height) / 2, "+",
              selected ? COLOR_ACCENT : COLOR_DIM);
    add_hit_region(pen, y, h, h, HIT_ADD_BINDING, r, 0);
    return -1;
}
