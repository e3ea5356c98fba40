// The keyboard's table of meanings.
#include "input/key_actions.h"

namespace {

struct KeyAction {
    SDL_Keycode key;
    Uint16 held;  // KMOD_CTRL or KMOD_SHIFT (either side), or 0: other modifiers do not matter
    InputAction action;
};

// For each key, key_meaning keeps the first chord entry and the first plain entry that match.
// Ctrl+Return therefore gives {chord PLAY, plain ACTIVATE}, and plain Return gives {NONE,
// ACTIVATE}.
const KeyAction KEY_ACTIONS[] = {
    {SDLK_s, KMOD_CTRL, INPUT_SAVE},
    {SDLK_o, KMOD_CTRL, INPUT_BROWSE},
    {SDLK_a, KMOD_CTRL, INPUT_CLEAR_TEXT},
    {SDLK_v, KMOD_CTRL, INPUT_PASTE},
    {SDLK_RETURN, KMOD_CTRL, INPUT_PLAY},
    {SDLK_KP_ENTER, KMOD_CTRL, INPUT_PLAY},
    {SDLK_TAB, KMOD_SHIFT, INPUT_PREVIOUS},
    {SDLK_TAB, 0, INPUT_NEXT},
    {SDLK_F5, 0, INPUT_PLAY},
    {SDLK_RETURN, 0, INPUT_ACTIVATE},
    {SDLK_KP_ENTER, 0, INPUT_ACTIVATE},
    {SDLK_SPACE, 0, INPUT_ACTIVATE},
    {SDLK_ESCAPE, 0, INPUT_BACK},
    {SDLK_BACKSPACE, 0, INPUT_ERASE_BACK},
    {SDLK_DELETE, 0, INPUT_ERASE_FORWARD},
    {SDLK_UP, 0, INPUT_UP},
    {SDLK_DOWN, 0, INPUT_DOWN},
    {SDLK_LEFT, 0, INPUT_LEFT},
    {SDLK_RIGHT, 0, INPUT_RIGHT},
    {SDLK_PAGEUP, 0, INPUT_PAGE_UP},
    {SDLK_PAGEDOWN, 0, INPUT_PAGE_DOWN},
    {SDLK_HOME, 0, INPUT_FIRST},
    {SDLK_END, 0, INPUT_LAST},
};

}  // namespace

KeyMeaning key_meaning(const SDL_Keysym& key)
{
    KeyMeaning meaning{INPUT_NONE, INPUT_NONE};
    for (const KeyAction& entry : KEY_ACTIONS) {
        if (entry.key != key.sym) continue;
        // An entry with held 0 matches whatever modifiers are down. Shift+Tab yields both chord
        // PREVIOUS and plain NEXT, and the mode picks between them.
        if (entry.held == 0) {
            if (meaning.plain == INPUT_NONE) meaning.plain = entry.action;
        } else if ((key.mod & entry.held) != 0 && meaning.chord == INPUT_NONE) {
            meaning.chord = entry.action;
        }
    }
    return meaning;
}

// Printable ASCII: SDL names those keys by the character they type.
bool types_text(SDL_Keycode key) { return key >= SDLK_SPACE && key < SDLK_DELETE; }
