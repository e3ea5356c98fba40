#include "config/settings.h"

#include "config/setting_table.h"


Settings settings;
Settings default_settings;

const char* const snes_button_keys[SNES_BUTTON_COUNT] = {
    "b", "y", "select", "start", "up", "down", "left", "right", "a", "x", "l", "r"};
const char* const hotkey_keys[HOTKEY_COUNT] = {
    "quit", "quick_save", "quick_load", "toggle_smoothing", "fullscreen"};
const char* const cycle_action_keys[CYCLE_ACTION_COUNT] = {
    "next_weapon", "previous_weapon", "next_item", "previous_item"};
const char* const cheat_keys[CHEAT_COUNT] = {
    "invincible", "invincible_neighbors", "infinite_ammo", "infinite_lives", "give_all", "always_run"};

Binding chord_code(PadInput a, PadInput b)
{
    PadInput smaller = a < b ? a : b;
    PadInput larger = a < b ? b : a;
    return smaller | ((larger | 0x80) << 7);
}

bool is_chord(Binding b) { return b >= CHORD_MIN; }
PadInput chord_larger(Binding chord) { return (chord >> 7) & 0x7F; }
PadInput chord_smaller(Binding chord) { return chord & 0x7F; }

bool add_binding(BindingList& list, Binding input, Binding empty)
{
    for (Binding& slot : list.slots) {
        if (slot == input) return false;
        if (slot == empty) {
            slot = input;
            return true;
        }
    }
    return false;
}

int binding_count(const BindingList& list, Binding empty)
{
    int n = 0;
    while (n < MAX_BINDINGS && list.slots[n] != empty) n++;
    return n;
}

void reset_settings(Settings& s)
{
    s = Settings{};
    for (const SettingInfo& info : setting_table) reset_setting(s, info);
}
