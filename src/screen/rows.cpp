// The six tabs' row tables and the setting each row code reads and writes.
#include "screen/rows.h"

#include "config/setting_table.h"
#include "screen/launcher_state.h"

#include <cstring>
#include <iterator>

TabRows tab_rows[TAB_COUNT];

const char* const tab_names[TAB_COUNT] = {"Game", "Video", "Audio", "Controller", "Keyboard", "Cheats"};

const char* const footer_labels[FOOTER_BUTTON_COUNT] = {"Defaults", "Save", "Quit", "Play"};
const char* const footer_descriptions[FOOTER_BUTTON_COUNT] = {
    "Put this tab back to its defaults. Nothing is written until Save or Play.",
    "Write these settings to the file. Ctrl+S.",
    "Close the launcher. Escape.",
    "Save, then start the game. Ctrl+Enter or F5, or Start on a controller.",
};

namespace {

const Choice off_on[] = {{0, "Off"}, {1, "On"}};
const Choice blood_colors[] = {{0, "Purple"}, {1, "Red"}};
const Choice widescreen_modes[] = {{0, "Off"}, {1, "16:9"}, {2, "16:10"}, {3, "21:9"}, {4, "Auto"}};
const Choice filters[] = {{0, "Sharp"}, {1, "Integer"}, {2, "Linear"}};
const Choice radar_modes[] = {{0, "Steady"}, {1, "Flashing"}};
// Off last although it is 0: picking a stick is the common case.
const Choice sticks[] = {{1, "Left"}, {2, "Right"}, {0, "Off"}};

// The order in which a group's twelve button rows are shown: directions first, then the
// face buttons in pairs, then the shoulders, Start and Select.
struct ButtonRow {
    const char* label;
    int index;
};
const ButtonRow button_rows[SNES_BUTTON_COUNT] = {
    {"Up", SNES_UP}, {"Down", SNES_DOWN}, {"Left", SNES_LEFT}, {"Right", SNES_RIGHT},
    {"B (Change Weapon)", SNES_B}, {"A (Change Item)", SNES_A}, {"Y (Fire)", SNES_Y},
    {"X (Use Item)", SNES_X}, {"L (Radar)", SNES_L}, {"R (Radar)", SNES_R},
    {"Start", SNES_START}, {"Select", SNES_SELECT},
};

struct HotkeyRow {
    const char* label;
    int index;
    const char* description;
};
const HotkeyRow hotkey_rows[HOTKEY_COUNT] = {
    {"Quick Save", HOTKEY_QUICK_SAVE, "Saves the game to quel.quicksave."},
    {"Quick Load", HOTKEY_QUICK_LOAD, "Loads the most recent quick save."},
    {"Fullscreen", HOTKEY_FULLSCREEN, "Toggle between fullscreen and windowed mode."},
    {"Toggle Smoothing", HOTKEY_TOGGLE_SMOOTHING, "Toggle smoothing on or off for comparison."},
    {"Quit", HOTKEY_QUIT, "Leave the game."},
};

struct CycleRow {
    const char* label;
    int index;
};
const CycleRow cycle_rows[CYCLE_ACTION_COUNT] = {
    {"Next Weapon", CYCLE_NEXT_WEAPON}, {"Previous Weapon", CYCLE_PREVIOUS_WEAPON},
    {"Next Item", CYCLE_NEXT_ITEM}, {"Previous Item", CYCLE_PREVIOUS_ITEM},
};

// In row order, which is not the order of the codes (nor of the keys in the file).
struct CheatRow {
    const char* key;
    const char* label;
    const char* description;
};
const CheatRow cheat_rows[CHEAT_COUNT] = {
    {"invincible", "Invincibility", "Nothing hurts a player."},
    {"invincible_neighbors", "Invincible Neighbors", "Nothing hurts a neighbor."},
    {"infinite_lives", "Infinite Lives", "Dying does not cost a life."},
    {"infinite_ammo", "Infinite Ammo / Uses", "Weapons and items never consume ammo or uses."},
    {"give_all", "Give All Weapons / Items",
     "Grants every weapon and every item (999 / 99 uses respectively)."},
    {"always_run", "Always Run", "Grants the running shoes effect always."},
};

const char* const pad_buttons_text = "Binds the selected action to a controller button.";
const char* const pad_cycle_text = "Binds a cycling action to a controller button.";
const char* const pad_hotkeys_text =
    "What the game's window does, from a controller. Hold two buttons together to bind both as "
    "one, as Start and Select are for quitting; while they are held, neither reaches the game.";
const char* const player1_text = "Binds the selected action to a key.";
const char* const player2_text = "Binds the selected action for player 2 on the same keyboard.";
const char* const key_hotkeys_text = "What the game's window does, from the keyboard.";
const char* const cheats_text =
    "Each off unless turned on here. While any is on, the top scores are read and not written.";

// A 65th row of a tab is dropped: the tables are fixed-size.
void append(int tab, const Row& row)
{
    TabRows& t = tab_rows[tab];
    if (t.count >= MAX_ROWS_PER_TAB) return;
    t.rows[t.count++] = row;
}

void heading(int tab, const char* label, const char* description)
{
    append(tab, Row{ROW_HEADING, 0, label, description, nullptr, 0, 0, 0, 0, false});
}

template <int N>
void choice(int tab, int code, const char* label, const Choice (&choices)[N], const char* description)
{
    append(tab, Row{ROW_CHOICE, code, label, description, choices, int(std::size(choices)), 0, 0, 0, false});
}

void number(int tab, int code, const char* label, int min, int max, int step, bool slider,
            const char* description)
{
    append(tab, Row{ROW_NUMBER, code, label, description, nullptr, 0, min, max, step, slider});
}

void path(int tab, int code, const char* label, const char* description)
{
    append(tab, Row{ROW_PATH, code, label, description, nullptr, 0, 0, 0, 0, false});
}

void binding(int tab, RowKind kind, int group, int index, const char* label, const char* description)
{
    append(tab, Row{kind, action_code(group, index), label, description, nullptr, 0, 0, 0, 0, false});
}

void button_group(int tab, RowKind kind, int group, const char* description)
{
    for (const ButtonRow& b : button_rows) binding(tab, kind, group, b.index, b.label, description);
}

void hotkey_group(int tab, RowKind kind, int group)
{
    for (const HotkeyRow& h : hotkey_rows) binding(tab, kind, group, h.index, h.label, h.description);
}

int cheat_code(const char* key)
{
    for (int c = 0; c < CHEAT_COUNT; c++)
        if (std::strcmp(cheat_keys[c], key) == 0) return SET_CHEAT_FIRST + c;
    return -1;
}

}  // namespace

void build_rows()
{
    std::memset(tab_rows, 0, sizeof tab_rows);

    path(TAB_GAME, SET_ROM, "ROM", "The original game ROM file.");
    choice(TAB_GAME, SET_SKIP_INTRO, "Skip Intro", off_on, "Launch the game directly into the title menu.");
    number(TAB_GAME, SET_LEVEL, "Starting Level", -1, 55, 1, false,
           "Whether to start a new game on a specific level.");
    number(TAB_GAME, SET_HITBOX, "Hitbox Size", 100, 200, 5, true,
           "How far a player reaches for a pickup or a neighbor as a percentage of the original game.");
    choice(TAB_GAME, SET_BLOOD, "Game Over Blood", blood_colors, "The color of the blood on the game over screen.");
    choice(TAB_GAME, SET_HIGH_SCORES, "Save High Scores", off_on,
           "Whether to save the top scores from one run to the next.");
    path(TAB_GAME, SET_HIGH_SCORES_FILE, "High Scores File", "Where the top scores are kept.");

    choice(TAB_VIDEO, SET_FULLSCREEN, "Fullscreen", off_on, "Start the game in fullscreen or in a window.");
    choice(TAB_VIDEO, SET_WIDESCREEN, "Widescreen", widescreen_modes, "Render the game in widescreen.");
    choice(TAB_VIDEO, SET_FILTER, "Filter", filters, "How to upscale the game's visuals.");
    number(TAB_VIDEO, SET_WINDOW_SCALE, "Window Size", 1, 8, 1, false, "The size of the window when not fullscreen.");
    choice(TAB_VIDEO, SET_SMOOTHING, "Smoothing", off_on, "Whether to enable smoothing for the game's visuals.");
    choice(TAB_VIDEO, SET_RADAR, "Radar", radar_modes,
           "Whether survivors flash on the radar. If using smoothing, Steady will look better.");

    choice(TAB_AUDIO, SET_AUDIO_ENABLED, "Sound", off_on, "Whether to enable sound.");
    number(TAB_AUDIO, SET_VOLUME, "Volume", 0, 100, 5, true, "The volume level.");
    choice(TAB_AUDIO, SET_EFFECT_OVERLAY, "All Sound Effects", off_on,
           "Plays sound effects the original game drops sometimes during gameplay.");
    choice(TAB_AUDIO, SET_ALL_MONSTER_SOUNDS, "All Monster Sounds", off_on,
           "Plays monster sounds the original game skips on some levels.");

    choice(TAB_CONTROLLER, SET_CONTROLLER_ENABLED, "Controllers", off_on, "Whether controllers are enabled.");
    choice(TAB_CONTROLLER, SET_TWIN_STICK, "Twin Stick", off_on, "Whether twin stick controls are enabled.");
    number(TAB_CONTROLLER, SET_DEADZONE, "Deadzone", 5, 90, 1, true,
           "How far a stick moves before it registers as a percentage of its travel.");
    choice(TAB_CONTROLLER, SET_MOVE_STICK, "Move Stick", sticks, "The stick that steers.");
    choice(TAB_CONTROLLER, SET_AIM_STICK, "Aim Stick", sticks, "The stick that aims when twin stick is on.");
    heading(TAB_CONTROLLER, "Buttons", pad_buttons_text);
    button_group(TAB_CONTROLLER, ROW_PAD_BINDING, ACTION_PAD_BUTTON, pad_buttons_text);
    heading(TAB_CONTROLLER, "Weapons and items", pad_cycle_text);
    for (const CycleRow& c : cycle_rows)
        binding(TAB_CONTROLLER, ROW_PAD_BINDING, ACTION_PAD_CYCLE, c.index, c.label, pad_cycle_text);
    heading(TAB_CONTROLLER, "Hotkeys", pad_hotkeys_text);
    hotkey_group(TAB_CONTROLLER, ROW_PAD_BINDING, ACTION_PAD_HOTKEY);

    heading(TAB_KEYBOARD, "Player 1", player1_text);
    button_group(TAB_KEYBOARD, ROW_KEY_BINDING, ACTION_KEY_P1, player1_text);
    heading(TAB_KEYBOARD, "Player 2", player2_text);
    button_group(TAB_KEYBOARD, ROW_KEY_BINDING, ACTION_KEY_P2, player2_text);
    heading(TAB_KEYBOARD, "Hotkeys", key_hotkeys_text);
    hotkey_group(TAB_KEYBOARD, ROW_KEY_BINDING, ACTION_KEY_HOTKEY);

    heading(TAB_CHEATS, "Cheats", cheats_text);
    for (const CheatRow& c : cheat_rows) choice(TAB_CHEATS, cheat_code(c.key), c.label, off_on, c.description);
}

const Row* row_at(int index)
{
    if (state.current_tab < 0 || state.current_tab >= TAB_COUNT) return nullptr;
    const TabRows& t = tab_rows[state.current_tab];
    return index >= 0 && index < t.count ? &t.rows[index] : nullptr;
}

int first_selectable_row()
{
    if (state.current_tab < 0 || state.current_tab >= TAB_COUNT) return 0;
    const TabRows& t = tab_rows[state.current_tab];
    for (int i = 0; i < t.count; i++)
        if (t.rows[i].kind != ROW_HEADING) return i;
    return 0;
}

const SettingInfo* setting_info(int code)
{
    // The codes follow the settings table up to the controller's aim stick; the cheats stand
    // at the table's end.
    constexpr int FIRST_CHEAT_SETTING = SETTING_COUNT - CHEAT_COUNT;
    if (code >= 0 && code < SET_CHEAT_FIRST) return &setting_table[code];
    if (code >= SET_CHEAT_FIRST && code < SETTING_CODE_COUNT) {
        return &setting_table[FIRST_CHEAT_SETTING + code - SET_CHEAT_FIRST];
    }
    return nullptr;
}

namespace {

// Flags, and the two words kept in one byte, hold 0 or 1.
bool is_flag(const SettingInfo& info)
{
    return info.kind == SETTING_ON_OFF || (info.kind == SETTING_WORD && (info.rules & SETTING_BYTE));
}

bool has_number(const SettingInfo* info)
{
    return info && (info->kind == SETTING_ON_OFF || info->kind == SETTING_NUMBER || info->kind == SETTING_WORD);
}

}  // namespace

int setting_value(const Settings& s, int code)
{
    const SettingInfo* info = setting_info(code);
    if (!has_number(info)) return 0;
    int32_t value = setting_number(s, *info);
    return is_flag(*info) ? (value != 0 ? 1 : 0) : value;
}

void set_setting_value(Settings& s, int code, int value)
{
    const SettingInfo* info = setting_info(code);
    if (!has_number(info)) return;
    set_setting_number(s, *info, is_flag(*info) ? (value != 0 ? 1 : 0) : value);
}

BindingList* action_list(Settings& s, ActionCode code)
{
    int index = action_index(code);
    int count = SNES_BUTTON_COUNT;
    BindingList* lists = nullptr;
    switch (action_group(code)) {
    case ACTION_PAD_BUTTON: lists = s.pad_buttons; break;
    case ACTION_PAD_CYCLE: lists = s.pad_cycle; count = CYCLE_ACTION_COUNT; break;
    case ACTION_PAD_HOTKEY: lists = s.pad_hotkeys; count = HOTKEY_COUNT; break;
    case ACTION_KEY_P1: lists = s.key_buttons[0]; break;
    case ACTION_KEY_P2: lists = s.key_buttons[1]; break;
    case ACTION_KEY_HOTKEY: lists = s.key_hotkeys; count = HOTKEY_COUNT; break;
    default: return nullptr;
    }
    return code >= 0 && index < count ? &lists[index] : nullptr;
}
