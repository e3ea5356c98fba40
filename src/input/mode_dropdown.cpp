// An open drop-down list: its highlight moves, it is committed or closed.
#include "input/input_modes.h"
#include "screen/dropdown.h"
#include "screen/launcher_state.h"

ActionResult apply_dropdown(const Input& input)
{
    switch (input.action) {
    case INPUT_NEXT:
    case INPUT_PREVIOUS:
    case INPUT_BACK:
    case INPUT_CLOSE: close_dropdown(); break;
    case INPUT_ACTIVATE: commit_dropdown(); break;
    case INPUT_UP: move_dropdown(-1); break;
    case INPUT_DOWN: move_dropdown(+1); break;
    case INPUT_PAGE_UP: move_dropdown(-DROPDOWN_PAGE); break;
    case INPUT_PAGE_DOWN: move_dropdown(+DROPDOWN_PAGE); break;
    case INPUT_FIRST: move_dropdown(-DROPDOWN_ENDS); break;
    case INPUT_LAST: move_dropdown(+DROPDOWN_ENDS); break;
    // A list has no sideways; the row behind it does not step either.
    case INPUT_LEFT:
    case INPUT_RIGHT: break;
    default: return std::nullopt;
    }
    return REQUEST_NONE;
}
