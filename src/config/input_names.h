// The names that quel.ini uses for keyboard keys and pad inputs, both ways.
//
// Keys are SDL's own key names, plus aliases the reader accepts and three names of our own
// ("Comma", "Semicolon", "Hash") for characters the file syntax itself uses. Pad inputs are
// written by position ("south", "l1", "dpup"); the reader also takes the common names of
// other pads and, as a last resort, SDL's controller button names.
#pragma once

#include "config/settings.h"

#include <cstddef>

constexpr int KEY_ALIAS_COUNT = 26;
constexpr int PAD_NAME_COUNT = 30;
// Longest pad name handed to SDL's parser, plus its NUL.
constexpr int PAD_NAME_BUFFER_SIZE = 32;

struct KeyAlias {
    const char* alias;
    const char* sdl_name;
};

struct PadName {
    const char* name;
    PadInput code;
};

extern const KeyAlias key_aliases[KEY_ALIAS_COUNT];
extern const PadName pad_name_table[PAD_NAME_COUNT];

// The key code for a name or an alias (any case); 0 for a name nobody knows and for a key
// that key_name could not write back (a name holding a control character, for one).
Binding key_from_name(const char* name);
// Writes the key's name into out (cut to fit) and returns whether the file can hold the
// key: a known, non-empty name without a comma or a control character that leads back to
// the same key.
bool key_name(Binding key, char* out, size_t size);

// The PadInput for a name (any case), NO_PAD_INPUT when unknown.
PadInput pad_input_from_name(const char* name);
// The name written for a single input; "?" for a code without one.
const char* pad_ini_name(PadInput code);
// A single input's name or a chord's "larger+smaller"; empty when any part has no name.
void pad_binding_text(Binding binding, char* out, size_t size);
