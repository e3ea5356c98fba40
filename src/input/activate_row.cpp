// Activate on whatever has the focus on the screen.
#include "input/activate_row.h"

#include "input/path_fields.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/footer.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/selection.h"
#include "screen/text_edit.h"

Request activate_row(bool from_pad, uint32_t now)
{
    if (state.footer_focus) return footer_action(state.footer_button);
    const Row* row = row_at(state.selected_row);
    if (!row) return REQUEST_NONE;
    reveal_selected_row();
    switch (row->kind) {
    case ROW_CHOICE:
    case ROW_NUMBER: open_dropdown(state.selected_row); break;
    case ROW_PATH:
        if (from_pad) {
            // A pad cannot type, so it gets the file chooser.
            browse_for_path(row->code, true);
        } else {
            start_text_edit(state.selected_row);
        }
        break;
    case ROW_KEY_BINDING:
    case ROW_PAD_BINDING: start_capture(state.selected_row, now); break;
    case ROW_HEADING: break;
    }
    return REQUEST_NONE;
}
