// The record of every value quel.ini holds, and how bindings are encoded. The keys, ranges,
// value words and defaults live with the settings table (setting_table.h, reset_settings).
//
// A keyboard binding is an SDL key code (NO_KEY marks an empty slot); a pad binding is a
// PadInput (SDL's controller button numbers, 100/101 for the triggers; NO_PAD_INPUT marks
// an empty slot) or, in pad hotkey lists only, a chord of two inputs made by chord_code.
// Lists are filled from the front; empty slots follow.
#pragma once

#include "platform/path_size.h"

#include <cstdint>
#include <string>

constexpr int MAX_BINDINGS = 4;

constexpr int32_t NO_KEY = 0;
constexpr int32_t NO_PAD_INPUT = -1;
constexpr int32_t PAD_LEFT_TRIGGER = 100;
constexpr int32_t PAD_RIGHT_TRIGGER = 101;
constexpr int32_t CHORD_MIN = 0x4000;

using Binding = int32_t;
using PadInput = int32_t;

struct BindingList {
    Binding slots[MAX_BINDINGS];

    bool operator==(const BindingList&) const = default;
};

// Index of a list in pad_buttons / key_buttons[player]: the SNES joypad's bit order.
enum SnesButton {
    SNES_B,
    SNES_Y,
    SNES_SELECT,
    SNES_START,
    SNES_UP,
    SNES_DOWN,
    SNES_LEFT,
    SNES_RIGHT,
    SNES_A,
    SNES_X,
    SNES_L,
    SNES_R,
    SNES_BUTTON_COUNT
};

enum Hotkey {
    HOTKEY_QUIT,
    HOTKEY_QUICK_SAVE,
    HOTKEY_QUICK_LOAD,
    HOTKEY_TOGGLE_SMOOTHING,
    HOTKEY_FULLSCREEN,
    HOTKEY_COUNT
};

// Pad only: weapon and item cycling.
enum CycleAction { CYCLE_NEXT_WEAPON, CYCLE_PREVIOUS_WEAPON, CYCLE_NEXT_ITEM, CYCLE_PREVIOUS_ITEM, CYCLE_ACTION_COUNT };

enum Cheat {
    CHEAT_INVINCIBLE,
    CHEAT_INVINCIBLE_NEIGHBORS,
    CHEAT_INFINITE_AMMO,
    CHEAT_INFINITE_LIVES,
    CHEAT_GIVE_ALL,
    CHEAT_ALWAYS_RUN,
    CHEAT_COUNT
};

struct Settings {
    // [game]
    std::string rom;  // as long as the file has it
    uint8_t skip_intro;
    int32_t level;   // LEVEL_OFF, else a level (levels.h)
    int32_t hitbox;  // percent
    uint8_t blood;
    uint8_t high_scores;
    std::string high_scores_file;  // empty: the game's own default file
    // [video]
    uint8_t fullscreen;
    int32_t widescreen;
    int32_t filter;
    int32_t window_scale;  // times the game's own size
    uint8_t smoothing;
    uint8_t radar;
    // [audio]
    uint8_t audio_enabled;
    int32_t volume;  // percent
    uint8_t effect_overlay;
    uint8_t all_monster_sounds;
    // [controller]
    uint8_t controller_enabled;
    uint8_t twin_stick;
    int32_t deadzone;  // percent of a stick's travel
    BindingList pad_buttons[SNES_BUTTON_COUNT];
    BindingList pad_hotkeys[HOTKEY_COUNT];
    BindingList pad_cycle[CYCLE_ACTION_COUNT];
    int32_t move_stick;
    int32_t aim_stick;
    // [cheats]
    uint8_t cheats[CHEAT_COUNT];
    // [keyboard], [keyboard player 2], [hotkeys]
    BindingList key_buttons[2][SNES_BUTTON_COUNT];
    BindingList key_hotkeys[HOTKEY_COUNT];
    // Not in the file.
    char ini_path[PATH_SIZE];
    int32_t bad_lines;

    bool operator==(const Settings&) const = default;
};

extern Settings settings;          // what the screen edits and Save writes
extern Settings default_settings;  // read by the Defaults button only

// A chord of two different pad inputs, whichever order they come in.
Binding chord_code(PadInput a, PadInput b);
bool is_chord(Binding b);
PadInput chord_larger(Binding chord);
PadInput chord_smaller(Binding chord);

// Appends an input to a list: into the first empty slot, skipped when already present or full.
// Returns whether it was added. empty is NO_KEY or NO_PAD_INPUT.
bool add_binding(BindingList& list, Binding input, Binding empty);
int binding_count(const BindingList& list, Binding empty);
