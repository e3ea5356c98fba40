// The six tabs of rows: what each row shows and which setting or action it edits.
//
// build_rows fills the fixed tables once at start-up; nothing changes them afterwards.
// Everything else reaches a setting only through a row's code.
#pragma once

#include "config/setting_table.h"
#include "config/settings.h"
#include "screen/launcher_state.h"

#include <cstdint>
#include <string>

constexpr int MAX_ROWS_PER_TAB = 64;

extern const char* const tab_names[TAB_COUNT];

enum RowKind : int32_t {
    ROW_HEADING = 0,
    ROW_CHOICE = 1,
    ROW_NUMBER = 2,
    ROW_PATH = 3,
    ROW_KEY_BINDING = 4,
    ROW_PAD_BINDING = 5,
};

// One per setting a row edits; the cheats run in the order of their Cheat index. Each code
// names its entry of the settings table by section and key (setting_info).
enum SettingCode : int32_t {
    SET_ROM,
    SET_SKIP_INTRO,
    SET_LEVEL,
    SET_HITBOX,
    SET_BLOOD,
    SET_HIGH_SCORES,
    SET_HIGH_SCORES_FILE,
    SET_FULLSCREEN,
    SET_WIDESCREEN,
    SET_FILTER,
    SET_WINDOW_SCALE,
    SET_SMOOTHING,
    SET_RADAR,
    SET_AUDIO_ENABLED,
    SET_VOLUME,
    SET_EFFECT_OVERLAY,
    SET_ALL_MONSTER_SOUNDS,
    SET_CONTROLLER_ENABLED,
    SET_TWIN_STICK,
    SET_DEADZONE,
    SET_MOVE_STICK,
    SET_AIM_STICK,
    SET_CHEAT_INVINCIBLE,
    SET_CHEAT_INVINCIBLE_NEIGHBORS,
    SET_CHEAT_INFINITE_AMMO,
    SET_CHEAT_INFINITE_LIVES,
    SET_CHEAT_GIVE_ALL,
    SET_CHEAT_ALWAYS_RUN,
    SETTING_CODE_COUNT
};

// A binding row's code: group * 256 + index of the list within its array.
enum ActionGroup : int32_t {
    ACTION_PAD_BUTTON = 1,  // pad_buttons, by SnesButton
    ACTION_PAD_CYCLE = 2,   // pad_cycle, by CycleAction
    ACTION_PAD_HOTKEY = 3,  // pad_hotkeys, by Hotkey
    ACTION_KEY_P1 = 4,      // key_buttons[0], by SnesButton
    ACTION_KEY_P2 = 5,      // key_buttons[1], by SnesButton
    ACTION_KEY_HOTKEY = 6,  // key_hotkeys, by Hotkey
};
using ActionCode = int32_t;
constexpr ActionCode action_code(int group, int index) { return group * 256 + index; }
constexpr int action_group(ActionCode code) { return code >> 8; }
constexpr int action_index(ActionCode code) { return code & 0xFF; }

// A value of a choice row and its shown name: the settings table's word for it, capitalised.
struct Choice {
    int32_t value;
    const char* name;
};

struct Row {
    RowKind kind;
    int32_t code;  // SettingCode, ActionCode, or 0 for a heading
    const char* label;
    const char* description;
    const Choice* choices;  // ROW_CHOICE only
    int32_t choice_count;
    int32_t min, max, step;  // ROW_NUMBER only; min and max are the setting's range
    bool slider;             // ROW_NUMBER: a percentage slider rather than a list
};

struct TabRows {
    Row rows[MAX_ROWS_PER_TAB];
    int32_t count;
};
extern TabRows tab_rows[TAB_COUNT];

extern const char* const footer_labels[FOOTER_BUTTON_COUNT];
extern const char* const footer_descriptions[FOOTER_BUTTON_COUNT];

void build_rows();
const Row* row_at(int index);  // in the current tab; nullptr outside 0..count-1
int first_selectable_row();    // of the current tab; 0 when none
// The settings table's entry for a setting code, or nullptr for a code that names none.
const SettingInfo* setting_info(int code);
int setting_value(const Settings& s, int code);
void set_setting_value(Settings& s, int code, int value);
// The text a path row's code names in a record. A code that names no path reaches an empty
// text of its own, which nothing else reads.
std::string& path_setting(Settings& s, int code);
const std::string& path_setting(const Settings& s, int code);

// The BindingList a binding row's code names in a record, or nullptr.
BindingList* action_list(Settings& s, ActionCode code);
