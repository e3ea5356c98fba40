// A path being edited as text: the caret, erasing, the clipboard, and storing or dropping
// the text. The typed characters themselves come as text input (dispatch.cpp).
#include "input/input_modes.h"
#include "screen/text_edit.h"

ActionResult apply_text_edit(const Input& input)
{
    switch (input.action) {
    case INPUT_ERASE_BACK: text_edit_backspace(); break;
    case INPUT_ERASE_FORWARD: text_edit_delete(); break;
    case INPUT_NEXT:
    case INPUT_PREVIOUS:
    case INPUT_ACTIVATE: commit_text_edit(); break;
    case INPUT_BACK: cancel_text_edit(); break;
    case INPUT_CLEAR_TEXT: text_edit_clear(); break;
    case INPUT_PASTE: text_edit_paste(); break;
    case INPUT_FIRST: text_edit_home(); break;
    case INPUT_LAST: text_edit_end(); break;
    case INPUT_LEFT: text_edit_left(); break;
    case INPUT_RIGHT: text_edit_right(); break;
    default: return std::nullopt;
    }
    return REQUEST_NONE;
}
