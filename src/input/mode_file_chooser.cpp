// The file chooser drawn in the window: it has every key and pad button while it is open.
#include "input/input_modes.h"
#include "screen/file_chooser.h"

ActionResult apply_file_chooser(const Input& input)
{
    const bool pad = input.device == DEVICE_PAD;
    switch (input.action) {
    case INPUT_UP: chooser_move(-1); break;
    case INPUT_DOWN: chooser_move(+1); break;
    case INPUT_LEFT: chooser_side(-1); break;
    case INPUT_RIGHT: chooser_side(+1); break;
    case INPUT_PAGE_UP:
    case INPUT_PREVIOUS_TAB: chooser_page(-1); break;  // LB
    case INPUT_PAGE_DOWN:
    case INPUT_NEXT_TAB: chooser_page(+1); break;  // RB
    case INPUT_FIRST: chooser_to_end(-1); break;
    case INPUT_LAST: chooser_to_end(+1); break;
    case INPUT_ACTIVATE: chooser_activate(); break;
    // Start is A here: there is nothing to play until the chooser is done.
    case INPUT_PLAY:
        if (pad) chooser_activate();
        break;
    case INPUT_BACK:
    case INPUT_CLOSE:
    case INPUT_CLOSE_DIALOG: close_file_chooser(); break;
    case INPUT_PARENT: chooser_parent(); break;
    // Backspace goes up a folder; pad X, which erases elsewhere, switches the filter.
    case INPUT_ERASE_BACK:
        if (pad)
            chooser_toggle_filter();
        else
            chooser_parent();
        break;
    // Tab and Shift+Tab switch the filter from the keyboard.
    case INPUT_NEXT:
    case INPUT_PREVIOUS: chooser_toggle_filter(); break;
    default: break;  // saving, playing and the rest wait until the chooser is closed
    }
    return REQUEST_NONE;
}
