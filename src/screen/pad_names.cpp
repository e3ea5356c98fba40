// Pad input names in the three styles, and chord names.
#include "screen/pad_names.h"

#include "config/settings.h"
#include "screen/launcher_state.h"

#include <cstdio>

namespace {

// One row per PadStyle value (by position, PlayStation, Xbox) and one column per input 0..20, so
// the same index reads the same column in each style.
const char* const pad_names[3][PAD_NAMED_INPUTS] = {
    {"South",       "East", "West",     "North",    "Select",   "Guide",      "Start",
     "L3",          "R3",   "L1",       "R1",       "D-pad up", "D-pad down", "D-pad left",
     "D-pad right", "Misc", "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",   "Touchpad"},
    {"Cross",       "Circle", "Square",   "Triangle", "Create",   "PS",         "Options",
     "L3",          "R3",     "L1",       "R1",       "D-pad up", "D-pad down", "D-pad left",
     "D-pad right", "Mute",   "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",   "Touchpad"},
    {"A",        "B",          "X",          "Y",           "View",  "Xbox", "Menu", "LS", "RS", "LB",      "RB",
     "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Share", "P1",   "P2",   "P3", "P4", "Touchpad"},
};

// Two buffers used in turn: a chord's name stays valid until the second chord named after it
// overwrites its buffer.
char chord_buffers[2][CHORD_NAME_BUFFER_SIZE];

int next_chord_buffer = 0;

}  // namespace

const char* pad_input_name(int input)
{
    // Inputs from CHORD_MIN up are chords, and each half is named by a recursive call.
    if (input >= CHORD_MIN) {
        char* out = chord_buffers[next_chord_buffer];
        next_chord_buffer ^= 1;
        // Both halves are single inputs, so these calls return constant texts.
        std::snprintf(out, CHORD_NAME_BUFFER_SIZE, "%s + %s", pad_input_name(chord_larger(input)),
                      pad_input_name(chord_smaller(input)));
        return out;
    }
    const bool xbox = state.pad_style == PAD_STYLE_XBOX;
    // The triggers are answered before the range check: LT and RT for Xbox, L2 and R2 for both
    // other styles.
    if (input == PAD_LEFT_TRIGGER) return xbox ? "LT" : "L2";
    if (input == PAD_RIGHT_TRIGGER) return xbox ? "RT" : "R2";
    if (input < 0 || input >= PAD_NAMED_INPUTS) return "?";
    // A pad_style outside the three known values falls back to by-position, so the table row index
    // stays in 0..2.
    const int style = state.pad_style == PAD_STYLE_PLAYSTATION || state.pad_style == PAD_STYLE_XBOX
                          ? state.pad_style
                          : PAD_STYLE_BY_POSITION;
    return pad_names[style][input];
}
