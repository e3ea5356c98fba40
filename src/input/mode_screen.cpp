// The screen itself, with no list open, no text edit and no dialog: moving, stepping values,
// tabs, the footer, bindings, saving and playing.
#include "input/activate_row.h"
#include "input/input_modes.h"
#include "input/path_fields.h"
#include "screen/capture.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/save_settings.h"
#include "screen/selection.h"
#include "screen/value_stepping.h"

namespace {

// Page Up and Page Down move the list by this part of its height.
constexpr float PAGE_FRACTION = 0.8f;

float page_height() { return PAGE_FRACTION * list_height(); }

void scroll_by(float distance)
{
    state.scroll += distance;
    clamp_scroll();
}

// What changes the selected row is done where it can be seen: the row is scrolled fully into
// view first. The footer has no row.

void step_selected_value(int direction)
{
    reveal_selected_row();
    step_value(direction);
}

void remove_last_binding()
{
    if (state.footer_focus) return;
    reveal_selected_row();
    remove_binding(state.selected_row, LAST_BINDING);
}

// The file dialog of the selected path row, which Return (a text edit) and Tab (the next
// tab) cannot reach from the keyboard. Other rows have no dialog.
void browse_selected_row()
{
    if (state.footer_focus) return;
    const Row* row = row_at(state.selected_row);
    if (!row || row->kind != ROW_PATH) return;
    reveal_selected_row();
    browse_for_path(row->code);
}

}  // namespace

ActionResult apply_screen(const Input& input)
{
    switch (input.action) {
    case INPUT_SAVE: save_settings(); break;
    case INPUT_PLAY: return REQUEST_PLAY;
    case INPUT_BROWSE: browse_selected_row(); break;
    case INPUT_FIRST:
        state.footer_focus = false;
        state.selected_row = first_selectable_row();
        state.scroll = 0;
        break;
    case INPUT_LAST: state.footer_focus = true; break;
    case INPUT_ERASE_BACK:
    case INPUT_ERASE_FORWARD: remove_last_binding(); break;
    case INPUT_NEXT:
    case INPUT_NEXT_TAB: switch_tab(state.current_tab + 1); break;
    case INPUT_PREVIOUS:
    case INPUT_PREVIOUS_TAB: switch_tab(state.current_tab - 1); break;
    case INPUT_ACTIVATE: return activate_row(input.device == DEVICE_PAD, input.now);
    case INPUT_BACK: return REQUEST_QUIT;
    case INPUT_PAGE_UP: scroll_by(-page_height()); break;
    case INPUT_PAGE_DOWN: scroll_by(page_height()); break;
    case INPUT_LEFT: step_selected_value(-1); break;
    case INPUT_RIGHT: step_selected_value(+1); break;
    case INPUT_UP: move_selection(-1); break;
    case INPUT_DOWN: move_selection(+1); break;
    default: return std::nullopt;
    }
    return REQUEST_NONE;
}
