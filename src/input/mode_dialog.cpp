// A file dialog running beside the window: the launcher's screen waits, and what cancels
// ends the dialog with nothing stored.
#include "input/input_modes.h"
#include "input/path_fields.h"

ActionResult apply_dialog(const Input& input)
{
    switch (input.action) {
    case INPUT_BACK:
    case INPUT_CLOSE:
    case INPUT_CLOSE_DIALOG: close_browse(); return REQUEST_NONE;
    default: return std::nullopt;
    }
}
