// Which action a multiply-bound input really performs, and the words that say so.
#include "screen/binding_conflict.h"

#include "screen/pad_names.h"

#include <SDL.h>

#include <cstdio>

namespace {

bool list_holds(const BindingList& list, Binding input, Binding empty)
{
    // Only the first binding_count slots are searched, so a slot past the filled ones never
    // matches. The empty marker differs by list kind: NO_KEY for keyboard lists, NO_PAD_INPUT for
    // pad lists.
    const int filled = binding_count(list, empty);
    for (int i = 0; i < filled; i++)
        if (list.slots[i] == input) return true;
    return false;
}

// Searches the rows of every tab, not only the current one, and returns the first key or pad
// binding row with the code. Rows of other kinds that share the code are passed over.
const Row* find_binding_row(ActionCode code)
{
    for (const TabRows& t : tab_rows)
        for (int i = 0; i < t.count; i++) {
            const Row& r = t.rows[i];
            if ((r.kind == ROW_KEY_BINDING || r.kind == ROW_PAD_BINDING) && r.code == code) return &r;
        }
    return nullptr;
}

}  // namespace

ActionCode key_action(Binding key)
{
    // The search order decides the result. Hotkeys come first, then player 1, then player 2, and
    // the first list holding the key wins. So a key in both a hotkey list and player 1's Start
    // list counts as the hotkey, which is what binding_conflict reports as the action it really
    // performs.
    for (int h = 0; h < HOTKEY_COUNT; h++)
        if (list_holds(settings.key_hotkeys[h], key, NO_KEY)) return action_code(ACTION_KEY_HOTKEY, h);
    for (int player = 0; player < 2; player++)
        for (int b = 0; b < SNES_BUTTON_COUNT; b++)
            if (list_holds(settings.key_buttons[player][b], key, NO_KEY))
                return action_code(player == 0 ? ACTION_KEY_P1 : ACTION_KEY_P2, b);
    return 0;
}

// Returns the cycling index k, not an action code; callers wrap it as
// action_code(ACTION_PAD_CYCLE, k).
int cycle_action_holding(PadInput input)
{
    for (int k = 0; k < CYCLE_ACTION_COUNT; k++)
        if (list_holds(settings.pad_cycle[k], input, NO_PAD_INPUT)) return k;
    return -1;
}

void describe_action(ActionCode code, char* out, size_t size)
{
    // The words are composed in a local buffer and only then copied to out, so a small out merely
    // cuts the text to size - 1.
    char words[ACTION_WORDS_SIZE];
    const Row* row = find_binding_row(code);
    if (!row) {
        std::snprintf(words, sizeof words, "something else");
    } else {
        char label[ACTION_LABEL_SIZE];
        // The label is copied so that lowering its first letter below never alters the row's own
        // label; it is cut to ACTION_LABEL_SIZE - 1 = 63 characters.
        std::snprintf(label, sizeof label, "%s", row->label);
        const int group = action_group(code);
        if (group == ACTION_KEY_P1 || group == ACTION_KEY_P2) {
            std::snprintf(words, sizeof words, "player %d's %s", group == ACTION_KEY_P1 ? 1 : 2, label);
        } else {
            // Only the first letter: "Quick Save" reads "quick Save".
            if (label[0] >= 'A' && label[0] <= 'Z') label[0] = static_cast<char>(label[0] - 'A' + 'a');
            // Player groups keep the label's case ("player 2's Start"). Hotkeys read "the quick
            // Save hotkey". Any other group, such as cycling, gets the bare lowered label.
            if (group == ACTION_PAD_HOTKEY || group == ACTION_KEY_HOTKEY)
                std::snprintf(words, sizeof words, "the %s hotkey", label);
            else
                std::snprintf(words, sizeof words, "%s", label);
        }
    }
    std::snprintf(out, size, "%s", words);
}

bool binding_conflict(int row, char* out, size_t size)
{
    // Non-binding rows have no action_list, or are caught by the kind checks, and yield false.
    const Row* r = row_at(row);
    if (!r) return false;
    const BindingList* list = action_list(settings, r->code);
    if (!list) return false;
    char words[ACTION_WORDS_SIZE];
    if (r->kind == ROW_KEY_BINDING) {
        const int filled = binding_count(*list, NO_KEY);
        for (int i = 0; i < filled; i++) {
            const ActionCode a = key_action(list->slots[i]);
            // The key's first holder is this row itself, so pressing it does this row's action and
            // there is no conflict to report.
            if (a == r->code) continue;
            describe_action(a, words, sizeof words);
            // Only the first conflicting key is reported, e.g. "F5 is the quick Save hotkey as
            // well, and only does that."
            std::snprintf(out, size, "%s is %s as well, and only does that.", SDL_GetKeyName(list->slots[i]), words);
            return true;
        }
        return false;
    }
    // On the pad side only button rows are checked, and only against the cycling lists; pad hotkey
    // and cycling rows always report false.
    if (r->kind == ROW_PAD_BINDING && action_group(r->code) == ACTION_PAD_BUTTON) {
        const int filled = binding_count(*list, NO_PAD_INPUT);
        for (int i = 0; i < filled; i++) {
            const int k = cycle_action_holding(list->slots[i]);
            if (k < 0) continue;
            describe_action(action_code(ACTION_PAD_CYCLE, k), words, sizeof words);
            std::snprintf(out, size, "%s is %s as well, and only does that.", pad_input_name(list->slots[i]), words);
            return true;
        }
    }
    return false;
}
