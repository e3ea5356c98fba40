#include "config/settings.h"

#include <SDL.h>

#include <cstring>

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
    std::memset(&s, 0, sizeof s);
    std::strcpy(s.rom, "Quellmire (USA).sfc");
    s.level = -1;
    s.hitbox = 150;
    s.high_scores = 1;
    s.fullscreen = 1;
    s.window_scale = 1;
    s.smoothing = 1;
    s.audio_enabled = 1;
    s.volume = 100;
    s.effect_overlay = 1;
    s.all_monster_sounds = 1;
    s.controller_enabled = 1;
    s.twin_stick = 1;
    s.deadzone = 24;

    for (BindingList& l : s.pad_buttons) for (Binding& b : l.slots) b = NO_PAD_INPUT;
    for (BindingList& l : s.pad_hotkeys) for (Binding& b : l.slots) b = NO_PAD_INPUT;
    for (BindingList& l : s.pad_cycle) for (Binding& b : l.slots) b = NO_PAD_INPUT;

    static const struct { int button; PadInput input; } pad_defaults[] = {
        {SNES_B, SDL_CONTROLLER_BUTTON_A},           {SNES_A, SDL_CONTROLLER_BUTTON_B},
        {SNES_Y, SDL_CONTROLLER_BUTTON_X},           {SNES_X, SDL_CONTROLLER_BUTTON_Y},
        {SNES_SELECT, SDL_CONTROLLER_BUTTON_BACK},   {SNES_START, SDL_CONTROLLER_BUTTON_START},
        {SNES_R, SDL_CONTROLLER_BUTTON_LEFTSTICK},   {SNES_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {SNES_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {SNES_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {SNES_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {SNES_L, SDL_CONTROLLER_BUTTON_TOUCHPAD},
    };
    for (const auto& d : pad_defaults) add_binding(s.pad_buttons[d.button], d.input, NO_PAD_INPUT);

    add_binding(s.pad_cycle[CYCLE_NEXT_WEAPON], PAD_RIGHT_TRIGGER, NO_PAD_INPUT);
    add_binding(s.pad_cycle[CYCLE_PREVIOUS_WEAPON], PAD_LEFT_TRIGGER, NO_PAD_INPUT);
    add_binding(s.pad_cycle[CYCLE_NEXT_ITEM], SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, NO_PAD_INPUT);
    add_binding(s.pad_cycle[CYCLE_PREVIOUS_ITEM], SDL_CONTROLLER_BUTTON_LEFTSHOULDER, NO_PAD_INPUT);

    s.move_stick = 1;
    s.aim_stick = 2;

    static const struct { int button; SDL_Keycode key; } key_defaults[] = {
        {SNES_UP, SDLK_UP}, {SNES_DOWN, SDLK_DOWN}, {SNES_LEFT, SDLK_LEFT}, {SNES_RIGHT, SDLK_RIGHT},
        {SNES_B, SDLK_z},   {SNES_A, SDLK_x},       {SNES_Y, SDLK_a},       {SNES_X, SDLK_s},
        {SNES_L, SDLK_q},   {SNES_R, SDLK_w},       {SNES_START, SDLK_RETURN},
        {SNES_SELECT, SDLK_RSHIFT}, {SNES_SELECT, SDLK_BACKSPACE},
    };
    for (const auto& d : key_defaults) add_binding(s.key_buttons[0][d.button], d.key, NO_KEY);

    static const SDL_Keycode hotkey_defaults[HOTKEY_COUNT] = {SDLK_ESCAPE, SDLK_F5, SDLK_F9, SDLK_F6, SDLK_F11};
    for (int h = 0; h < HOTKEY_COUNT; h++) add_binding(s.key_hotkeys[h], hotkey_defaults[h], NO_KEY);

    add_binding(s.pad_hotkeys[HOTKEY_QUIT],
                chord_code(SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK), NO_PAD_INPUT);
}
