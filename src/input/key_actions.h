// The keyboard's table: what a key, with the modifiers held, asks for.
#pragma once

#include "input/input_action.h"

#include <SDL.h>

// A key's meanings, tried in this order: that of a chord with the modifiers held (Ctrl+S),
// then that of the plain key. A mode that has no use for the chord takes the plain key, so
// Ctrl+Return commits an open list and Ctrl+Tab is Tab. INPUT_NONE where there is none.
struct KeyMeaning {
    InputAction chord;
    InputAction plain;
};
KeyMeaning key_meaning(const SDL_Keysym& key);

// A key that types a character while a text field has the focus: its text comes as text
// input, so the key itself means nothing there (its Ctrl chords still count).
bool types_text(SDL_Keycode key);
