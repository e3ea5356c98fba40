// What an input asks for, whichever device it came from. The keyboard's and the pad's tables
// (key_actions.h, pad_actions.h) turn keys and buttons into these; each mode of the screen
// (input_modes.h) says what they mean there.
#pragma once

#include <cstdint>

enum InputAction : int {
    INPUT_NONE,
    // One step; from a pad, held and repeated.
    INPUT_UP,
    INPUT_DOWN,
    INPUT_LEFT,
    INPUT_RIGHT,
    INPUT_PAGE_UP,
    INPUT_PAGE_DOWN,
    INPUT_FIRST,  // Home
    INPUT_LAST,   // End
    // Tab and Shift+Tab: out of a text field or an open list, else the next or previous tab.
    INPUT_NEXT,
    INPUT_PREVIOUS,
    // The shoulder buttons: the next or previous tab, whatever is open.
    INPUT_NEXT_TAB,
    INPUT_PREVIOUS_TAB,
    INPUT_ACTIVATE,       // act on what has the focus
    INPUT_BACK,           // Escape: cancel what is open; on the screen, quit
    INPUT_CLOSE,          // pad B: close an open list or dialog; nothing else
    INPUT_CLOSE_DIALOG,   // pad Back: end a running file dialog; nothing else
    INPUT_ERASE_BACK,     // the character before the caret; on the screen, the last binding
    INPUT_ERASE_FORWARD,  // the character at the caret; on the screen, the last binding
    INPUT_CLEAR_TEXT,
    INPUT_PASTE,
    INPUT_SAVE,
    INPUT_PLAY,
    INPUT_BROWSE,  // the selected path row's file dialog
    INPUT_PARENT,  // pad Y: the file chooser's folder above; nothing elsewhere
};

enum InputDevice : int { DEVICE_KEYBOARD, DEVICE_PAD, DEVICE_MOUSE };

struct Input {
    InputAction action;
    InputDevice device;  // a pad cannot type: on a path row its Activate opens the file dialog
    uint32_t now;        // SDL ticks when the input came
};
