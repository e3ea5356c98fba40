// The names of game-pad inputs as the user knows them from the pad in hand: by position,
// PlayStation-style or Xbox-style, following state.pad_style.
#pragma once

constexpr int CHORD_NAME_BUFFER_SIZE = 48;
constexpr int PAD_NAMED_INPUTS = 21;  // 0..20 have names in every style

// A constant text for a single input ("?" when it has no name); a chord ("Start + Select",
// the larger input first) lives in one of two buffers used in turn, so two chords can be
// named in one message.
const char* pad_input_name(int input);
