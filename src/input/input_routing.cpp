// Actions to modes, by device.
#include "input/input_routing.h"

#include "input/input_modes.h"
#include "input/key_actions.h"
#include "input/path_fields.h"
#include "screen/launcher_state.h"
#include "screen/selection.h"

Request apply_key(const SDL_Keysym& key, uint32_t now)
{
    KeyMeaning meaning = key_meaning(key);
    ApplyAction apply = apply_screen;
    if (file_dialog.running) {
        apply = apply_dialog;
    } else if (state.chooser.open) {
        apply = apply_file_chooser;
    } else if (state.editing) {
        apply = apply_text_edit;
        // The field being typed into stays in sight, whatever scrolled it away.
        ensure_row_visible(state.edit_row);
        // When types_text says the key types, its plain meaning is dropped, leaving only its chord
        // to act in the edit.
        if (types_text(key.sym)) meaning.plain = INPUT_NONE;
    } else if (state.dropdown_row >= 0) {
        apply = apply_dropdown;
    }
    // The chord is tried first; the first action the mode takes decides the key, and if the mode
    // takes neither, nothing happens.
    for (InputAction action : {meaning.chord, meaning.plain}) {
        if (action == INPUT_NONE) continue;
        if (ActionResult request = apply({action, DEVICE_KEYBOARD, now})) return *request;
    }
    return REQUEST_NONE;
}

Request apply_pad(InputAction action, uint32_t now)
{
    const Input input{action, DEVICE_PAD, now};
    // A running dialog or the chooser gets the action alone, even when it means nothing there.
    if (file_dialog.running) return apply_dialog(input).value_or(REQUEST_NONE);
    if (state.chooser.open) return apply_file_chooser(input).value_or(REQUEST_NONE);
    // What the open list returns nothing for falls through to the screen.
    if (state.dropdown_row >= 0)
        if (ActionResult request = apply_dropdown(input)) return *request;
    return apply_screen(input).value_or(REQUEST_NONE);
}
