// Binding capture: the next key, pad input or chord into the selected list; removing bindings.
#include "screen/capture.h"

#include "config/input_names.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"

#include <SDL.h>

namespace {

constexpr int KEY_NAME_BUFFER_SIZE = 64;

bool is_binding_row(const Row* row) { return row && (row->kind == ROW_KEY_BINDING || row->kind == ROW_PAD_BINDING); }

Binding empty_slot(const Row& row) { return row.kind == ROW_KEY_BINDING ? NO_KEY : NO_PAD_INPUT; }

// The capture row's list when it is of the given kind, else nullptr.
BindingList* capture_list(RowKind kind)
{
    const Row* row = row_at(state.capture_row);
    if (!row || row->kind != kind) return nullptr;
    return action_list(settings, row->code);
}

}  // namespace

void start_capture(int row, uint32_t now)
{
    const Row* r = row_at(row);
    if (!is_binding_row(r)) return;
    const BindingList* list = action_list(settings, r->code);
    if (!list) return;
    if (binding_count(*list, empty_slot(*r)) >= MAX_BINDINGS) {
        set_status("Four at most. Take one off first.");
        return;
    }
    state.capturing = true;
    state.capture_row = row;
    state.chord_state = CHORD_NOTHING_HELD;
    state.capture_deadline = now + CAPTURE_TIME_MS;
    clear_status();
}

void bind_key(Binding key)
{
    end_capture();
    BindingList* list = capture_list(ROW_KEY_BINDING);
    if (!list) return;
    char name[KEY_NAME_BUFFER_SIZE];
    if (!key_name(key, name, sizeof name)) {
        set_status("That key has no name quel.ini can hold.");
        return;
    }
    add_binding(*list, key, NO_KEY);
}

void capture_pad_press(PadInput input)
{
    if (!state.capturing) return;
    const Row* row = row_at(state.capture_row);
    if (!row || row->kind != ROW_PAD_BINDING) return;
    if (action_group(row->code) != ACTION_PAD_HOTKEY) {
        bind_pad_input(input);
        return;
    }
    if (state.chord_state == CHORD_NOTHING_HELD) {
        state.chord_first = input;
        state.chord_state = CHORD_FIRST_HELD;
    } else if (input != state.chord_first) {
        bind_pad_input(chord_code(state.chord_first, input));
    }
    // The first input reported again (a trigger held past its threshold) is no chord.
}

void capture_pad_release(PadInput input)
{
    if (!state.capturing) return;
    if (state.chord_state == CHORD_FIRST_HELD && input == state.chord_first) bind_pad_input(input);
}

void bind_pad_input(Binding binding)
{
    end_capture();
    BindingList* list = capture_list(ROW_PAD_BINDING);
    if (!list) return;
    char text[PAD_NAME_BUFFER_SIZE];
    pad_binding_text(binding, text, sizeof text);
    if (text[0] == '\0') return;
    add_binding(*list, binding, NO_PAD_INPUT);
}

void remove_binding(int row, int slot)
{
    const Row* r = row_at(row);
    if (!is_binding_row(r)) return;
    BindingList* list = action_list(settings, r->code);
    if (!list) return;
    const Binding empty = empty_slot(*r);
    const int filled = binding_count(*list, empty);
    if (slot == LAST_BINDING) slot = filled - 1;
    if (slot < 0 || slot >= filled) return;
    for (int i = slot; i < MAX_BINDINGS - 1; i++) list->slots[i] = list->slots[i + 1];
    list->slots[MAX_BINDINGS - 1] = empty;
}

int capture_seconds_left(uint32_t deadline, uint32_t now)
{
    // By signed difference, so the tick counter's wrap does no harm; a deadline just
    // passed shows 0 rather than a wrapped count of years.
    const int32_t left = int32_t(deadline - now);
    return left <= 0 ? 0 : int((uint32_t(left) + 999) / 1000);
}
