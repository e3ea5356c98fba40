// The six tabs' row tables and the setting each row code reads and writes.
#include "screen/rows.h"

#include "config/setting_table.h"
#include "screen/launcher_state.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

// Indexed by Tab and filled by build_rows; the lookups below check current_tab before indexing.
TabRows tab_rows[TAB_COUNT];

const char* const tab_names[TAB_COUNT] = {"Game", "Video", "Audio", "Controller", "Keyboard", "Cheats"};

// Both arrays are indexed by FooterButton, so their order must follow the enum: Defaults, Save,
// Quit, Play.
const char* const footer_labels[FOOTER_BUTTON_COUNT] = {"Defaults", "Save", "Quit", "Play"};
const char* const footer_descriptions[FOOTER_BUTTON_COUNT] = {
    "Put this tab back to its defaults. Nothing is written until Save or Play.",
    "Write these settings to the file. Ctrl+S.",
    "Close the launcher. Escape.",
    "Save, then start the game. Ctrl+Enter or F5, or Start on a controller.",
};

namespace {

// The settings table's entry of each code.
struct CodeEntry {
    SettingCode code;
    ConfigSection section;
    const char* key;
};
// Each entry's code, not its position, decides where setting_info stores its table index, so the
// entries may be listed in any order. A key used in two sections, such as enabled, is told apart
// by its section.
const CodeEntry code_entries[SETTING_CODE_COUNT] = {
    {SET_ROM, SECTION_GAME, "rom"},
    {SET_SKIP_INTRO, SECTION_GAME, "skip_intro"},
    {SET_LEVEL, SECTION_GAME, "level"},
    {SET_HITBOX, SECTION_GAME, "hitbox"},
    {SET_BLOOD, SECTION_GAME, "blood"},
    {SET_HIGH_SCORES, SECTION_GAME, "high_scores"},
    {SET_HIGH_SCORES_FILE, SECTION_GAME, "high_scores_file"},
    {SET_FULLSCREEN, SECTION_VIDEO, "fullscreen"},
    {SET_WIDESCREEN, SECTION_VIDEO, "widescreen"},
    {SET_FILTER, SECTION_VIDEO, "filter"},
    {SET_WINDOW_SCALE, SECTION_VIDEO, "window_scale"},
    {SET_SMOOTHING, SECTION_VIDEO, "smoothing"},
    {SET_RADAR, SECTION_VIDEO, "radar"},
    {SET_AUDIO_ENABLED, SECTION_AUDIO, "enabled"},
    {SET_VOLUME, SECTION_AUDIO, "volume"},
    {SET_EFFECT_OVERLAY, SECTION_AUDIO, "effect_overlay"},
    {SET_ALL_MONSTER_SOUNDS, SECTION_AUDIO, "all_monster_sounds"},
    {SET_CONTROLLER_ENABLED, SECTION_CONTROLLER, "enabled"},
    {SET_TWIN_STICK, SECTION_CONTROLLER, "twin_stick"},
    {SET_DEADZONE, SECTION_CONTROLLER, "deadzone"},
    {SET_MOVE_STICK, SECTION_CONTROLLER, "move_stick"},
    {SET_AIM_STICK, SECTION_CONTROLLER, "aim_stick"},
    {SET_CHEAT_INVINCIBLE, SECTION_CHEATS, "invincible"},
    {SET_CHEAT_INVINCIBLE_NEIGHBORS, SECTION_CHEATS, "invincible_neighbors"},
    {SET_CHEAT_INFINITE_AMMO, SECTION_CHEATS, "infinite_ammo"},
    {SET_CHEAT_INFINITE_LIVES, SECTION_CHEATS, "infinite_lives"},
    {SET_CHEAT_GIVE_ALL, SECTION_CHEATS, "give_all"},
    {SET_CHEAT_ALWAYS_RUN, SECTION_CHEATS, "always_run"},
};

// Off last although it is 0: picking a stick is the common case.
const int32_t stick_order[] = {1, 2, 0};

// The order in which a group's twelve button rows are shown: directions first, then the
// face buttons in pairs, then the shoulders, Start and Select.
struct ButtonRow {
    const char* label;
    int index;
};
// Listed in display order. index is the button's own SNES_ value, which goes into the row's action
// code, so reordering here changes only the display.
const ButtonRow button_rows[SNES_BUTTON_COUNT] = {
    {"Up", SNES_UP},       {"Down", SNES_DOWN},           {"Left", SNES_LEFT},
    {"Right", SNES_RIGHT}, {"B (Change Weapon)", SNES_B}, {"A (Change Item)", SNES_A},
    {"Y (Fire)", SNES_Y},  {"X (Use Item)", SNES_X},      {"L (Radar)", SNES_L},
    {"R (Radar)", SNES_R}, {"Start", SNES_START},         {"Select", SNES_SELECT},
};

struct HotkeyRow {
    const char* label;
    int index;
    const char* description;
};
// Each hotkey's description serves both the controller and the keyboard hotkey rows.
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
// Shown on the Controller tab only, and all four share pad_cycle_text.
const CycleRow cycle_rows[CYCLE_ACTION_COUNT] = {
    {"Next Weapon", CYCLE_NEXT_WEAPON},
    {"Previous Weapon", CYCLE_PREVIOUS_WEAPON},
    {"Next Item", CYCLE_NEXT_ITEM},
    {"Previous Item", CYCLE_PREVIOUS_ITEM},
};

// In row order, which is not the order of the codes (nor of the keys in the file).
struct CheatRow {
    SettingCode code;
    const char* label;
    const char* description;
};
// A cheat row reads and writes its setting through its code, so where the row stands here changes
// only the display.
const CheatRow cheat_rows[CHEAT_COUNT] = {
    {SET_CHEAT_INVINCIBLE, "Invincibility", "Nothing hurts a player."},
    {SET_CHEAT_INVINCIBLE_NEIGHBORS, "Invincible Neighbors", "Nothing hurts a neighbor."},
    {SET_CHEAT_INFINITE_LIVES, "Infinite Lives", "Dying does not cost a life."},
    {SET_CHEAT_INFINITE_AMMO, "Infinite Ammo / Uses", "Weapons and items never consume ammo or uses."},
    {SET_CHEAT_GIVE_ALL, "Give All Weapons / Items",
     "Grants every weapon and every item (999 / 99 uses respectively)."},
    {SET_CHEAT_ALWAYS_RUN, "Always Run", "Grants the running shoes effect always."},
};

// Each text serves both a heading and every binding row under it, so the description area shows
// the same words for the whole group.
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
    // A heading has code 0 and no choices. reset_tab_to_defaults, first_selectable_row and
    // row_at_point all skip it by its kind, so there its code is not read as a setting.
    append(tab, Row{ROW_HEADING, 0, label, description, nullptr, 0, 0, 0, 0, false});
}

// The choices of every row, named from the settings table's words by build_rows.
constexpr int CHOICE_STORE_SIZE = 64;
constexpr int CHOICE_NAME_SIZE = 16;
// One pool for all rows. Each choice row's choices pointer aims into choices, and each Choice's
// name aims into the matching names slot, so neither may move or be cleared while rows are in use.
// A word longer than 15 bytes is cut to fit its slot.
struct ChoiceStore {
    Choice choices[CHOICE_STORE_SIZE];
    char names[CHOICE_STORE_SIZE][CHOICE_NAME_SIZE];
    int count;
};
ChoiceStore choice_store;

// How a row shows its setting, beyond what the settings table says.
struct Shown {
    int32_t step = 1;                // a number's step
    bool slider = false;             // a number as a percentage slider rather than a list
    const int32_t* order = nullptr;  // a choice's values in the order shown; else lowest first
    int order_count = 0;
};

// Used by number rows: setting_row takes the step and slider flag only in the SETTING_NUMBER case.
constexpr Shown slider(int32_t step) { return Shown{step, true, nullptr, 0}; }

template <int N>
constexpr Shown in_order(const int32_t (&order)[N])
{
    // N is the array's length, so the count cannot disagree with the order given.
    return Shown{1, false, order, N};
}

// The values a choice row offers, in the order shown; their count.
int choice_values(const SettingInfo& info, const Shown& shown, int32_t (&values)[CHOICE_STORE_SIZE])
{
    // With an order given, its values are taken as they stand. Otherwise each distinct code among
    // the setting's words is kept once and sorted, so codes 2, 0, 2, 1 give 0, 1, 2. Both ways
    // stop at 64 values.
    int count = 0;
    if (shown.order) {
        for (int i = 0; i < shown.order_count && count < CHOICE_STORE_SIZE; i++) values[count++] = shown.order[i];
        return count;
    }
    for (int i = 0; i < info.word_count && count < CHOICE_STORE_SIZE; i++) {
        const int32_t code = info.words[i].code;
        if (std::find(values, values + count, code) == values + count) values[count++] = code;
    }
    std::sort(values, values + count);
    return count;
}

// Gives a choice row its setting's values, each named by the word a save writes for it with
// a capital first letter; none when a value has no word or the store is full.
void add_choices(Row& row, const SettingInfo& info, const Shown& shown)
{
    int32_t values[CHOICE_STORE_SIZE];
    const int count = choice_values(info, shown, values);
    for (int i = 0; i < count; i++)
        if (!setting_word(info, values[i])) return;
    // The row's whole list must fit in what is left of the store, or the row gets none.
    if (choice_store.count + count > CHOICE_STORE_SIZE) return;
    row.choices = &choice_store.choices[choice_store.count];
    row.choice_count = count;
    for (int i = 0; i < count; i++) {
        char* name = choice_store.names[choice_store.count];
        SDL_strlcpy(name, setting_word(info, values[i]), CHOICE_NAME_SIZE);
        // Only the first byte is raised, so a word stored as off shows as Off.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        choice_store.choices[choice_store.count++] = Choice{values[i], name};
    }
}

// A setting's row: the settings table's kind makes it a path, a number over the setting's
// range or a choice of its words.
void setting_row(int tab, int code, const char* label, const char* description, const Shown& shown = {})
{
    const SettingInfo* info = setting_info(code);
    // A code the settings table does not know adds no row.
    if (!info) return;
    // Starts as a choice row with no choices; the switch below either refines it or returns.
    Row row{ROW_CHOICE, code, label, description, nullptr, 0, 0, 0, 0, false};
    switch (info->kind) {
    case SETTING_PATH: row.kind = ROW_PATH; break;
    case SETTING_NUMBER: {
        const SettingRange range = setting_range(*info);
        // The whole row is rebuilt so that the range, step and slider flag are set together; a
        // number row has no choices.
        row = Row{ROW_NUMBER, code,         label,         description, nullptr,
                  0,          range.lowest, range.highest, shown.step,  shown.slider};
        break;
    }
    case SETTING_ON_OFF:
    case SETTING_WORD: add_choices(row, *info, shown); break;
    case SETTING_KEY_LIST:
    // Returning skips append: list settings reach the screen only through the binding rows that
    // binding() builds.
    case SETTING_PAD_LIST: return;  // edited by binding rows
    }
    append(tab, row);
}

void binding(int tab, RowKind kind, int group, int index, const char* label, const char* description)
{
    // The row's code is the action code packed from group and index; action_list unpacks it to
    // find the list.
    append(tab, Row{kind, action_code(group, index), label, description, nullptr, 0, 0, 0, 0, false});
}

void button_group(int tab, RowKind kind, int group, const char* description)
{
    // One row per entry of button_rows, in its order, all sharing the one description.
    for (const ButtonRow& b : button_rows) binding(tab, kind, group, b.index, b.label, description);
}

void hotkey_group(int tab, RowKind kind, int group)
{
    for (const HotkeyRow& h : hotkey_rows) binding(tab, kind, group, h.index, h.label, h.description);
}

}  // namespace

void build_rows()
{
    // Zeroing both tables first lets build_rows run again without rows piling up or the choice
    // store running out. The rows are then appended in the order they are shown.
    std::memset(tab_rows, 0, sizeof tab_rows);
    std::memset(&choice_store, 0, sizeof choice_store);

    setting_row(TAB_GAME, SET_ROM, "ROM", "The original game ROM file.");
    setting_row(TAB_GAME, SET_SKIP_INTRO, "Skip Intro", "Launch the game directly into the title menu.");
    setting_row(TAB_GAME, SET_LEVEL, "Starting Level", "Whether to start a new game on a specific level.");
    setting_row(TAB_GAME, SET_HITBOX, "Hitbox Size",
                "How far a player reaches for a pickup or a neighbor as a percentage of the original game.", slider(5));
    setting_row(TAB_GAME, SET_BLOOD, "Game Over Blood", "The color of the blood on the game over screen.");
    setting_row(TAB_GAME, SET_HIGH_SCORES, "Save High Scores",
                "Whether to save the top scores from one run to the next.");
    setting_row(TAB_GAME, SET_HIGH_SCORES_FILE, "High Scores File", "Where the top scores are kept.");

    setting_row(TAB_VIDEO, SET_FULLSCREEN, "Fullscreen", "Start the game in fullscreen or in a window.");
    setting_row(TAB_VIDEO, SET_WIDESCREEN, "Widescreen", "Render the game in widescreen.");
    setting_row(TAB_VIDEO, SET_FILTER, "Filter", "How to upscale the game's visuals.");
    setting_row(TAB_VIDEO, SET_WINDOW_SCALE, "Window Size", "The size of the window when not fullscreen.");
    setting_row(TAB_VIDEO, SET_SMOOTHING, "Smoothing", "Whether to enable smoothing for the game's visuals.");
    setting_row(TAB_VIDEO, SET_RADAR, "Radar",
                "Whether survivors flash on the radar. If using smoothing, Steady will look better.");

    setting_row(TAB_AUDIO, SET_AUDIO_ENABLED, "Sound", "Whether to enable sound.");
    setting_row(TAB_AUDIO, SET_VOLUME, "Volume", "The volume level.", slider(5));
    setting_row(TAB_AUDIO, SET_EFFECT_OVERLAY, "All Sound Effects",
                "Plays sound effects the original game drops sometimes during gameplay.");
    setting_row(TAB_AUDIO, SET_ALL_MONSTER_SOUNDS, "All Monster Sounds",
                "Plays monster sounds the original game skips on some levels.");

    setting_row(TAB_CONTROLLER, SET_CONTROLLER_ENABLED, "Controllers", "Whether controllers are enabled.");
    setting_row(TAB_CONTROLLER, SET_TWIN_STICK, "Twin Stick", "Whether twin stick controls are enabled.");
    setting_row(TAB_CONTROLLER, SET_DEADZONE, "Deadzone",
                "How far a stick moves before it registers as a percentage of its travel.", slider(1));
    // in_order(stick_order) lists the sticks as values 1, 2 and then 0.
    setting_row(TAB_CONTROLLER, SET_MOVE_STICK, "Move Stick", "The stick that steers.", in_order(stick_order));
    setting_row(TAB_CONTROLLER, SET_AIM_STICK, "Aim Stick", "The stick that aims when twin stick is on.",
                in_order(stick_order));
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
    // Cheat rows follow the order of cheat_rows, which differs from the code order.
    for (const CheatRow& c : cheat_rows) setting_row(TAB_CHEATS, c.code, c.label, c.description);
}

const Row* row_at(int index)
{
    // current_tab is checked because the enum field can hold any int; a bad tab or index gives
    // nullptr.
    if (state.current_tab < 0 || state.current_tab >= TAB_COUNT) return nullptr;
    const TabRows& t = tab_rows[state.current_tab];
    return index >= 0 && index < t.count ? &t.rows[index] : nullptr;
}

int first_selectable_row()
{
    // 0 is returned both for a bad tab and for a tab with only headings or no rows at all, so the
    // result may not be selectable.
    if (state.current_tab < 0 || state.current_tab >= TAB_COUNT) return 0;
    const TabRows& t = tab_rows[state.current_tab];
    for (int i = 0; i < t.count; i++)
        if (t.rows[i].kind != ROW_HEADING) return i;
    return 0;
}

const SettingInfo* setting_info(int code)
{
    // Built once, on the first call, by looking each code up by section and key; later calls only
    // index the array. A negative find_setting result leaves that code without info.
    static const auto entries = [] {
        std::array<int, SETTING_CODE_COUNT> found;
        found.fill(-1);
        for (const CodeEntry& e : code_entries) found[e.code] = find_setting(e.section, e.key);
        return found;
    }();
    if (code < 0 || code >= SETTING_CODE_COUNT || entries[code] < 0) return nullptr;
    return &setting_table[entries[code]];
}

std::string& path_setting(Settings& s, int code)
{
    const SettingInfo* info = setting_info(code);
    if (info && info->kind == SETTING_PATH) return setting_text(s, *info);
    // A non-path code gets this one shared string, emptied on each such call, so anything written
    // through it reaches no settings and does not last.
    static std::string no_path;
    no_path.clear();
    return no_path;
}

// Casting away const only reaches the same lookup; the reference returned is const, so s is not
// changed through it.
const std::string& path_setting(const Settings& s, int code) { return path_setting(const_cast<Settings&>(s), code); }

namespace {

// Flags, and the two words kept in one byte, hold 0 or 1.
bool is_flag(const SettingInfo& info)
{
    return info.kind == SETTING_ON_OFF || (info.kind == SETTING_WORD && (info.rules & SETTING_BYTE));
}

bool has_number(const SettingInfo* info)
{
    // Paths and binding lists have no number, so setting_value then gives 0 and set_setting_value
    // does nothing.
    return info && (info->kind == SETTING_ON_OFF || info->kind == SETTING_NUMBER || info->kind == SETTING_WORD);
}

}  // namespace

int setting_value(const Settings& s, int code)
{
    const SettingInfo* info = setting_info(code);
    if (!has_number(info)) return 0;
    int32_t value = setting_number(s, *info);
    // A flag stored as 5 reads as 1; other kinds return the number as stored.
    return is_flag(*info) ? (value != 0 ? 1 : 0) : value;
}

void set_setting_value(Settings& s, int code, int value)
{
    const SettingInfo* info = setting_info(code);
    if (!has_number(info)) return;
    // Writing a flag likewise stores 1 for any nonzero value, so 2 becomes 1.
    set_setting_number(s, *info, is_flag(*info) ? (value != 0 ? 1 : 0) : value);
}

BindingList* action_list(Settings& s, ActionCode code)
{
    int index = action_index(code);
    // The player and pad button groups hold SNES_BUTTON_COUNT lists; the other groups set their
    // own count below.
    int count = SNES_BUTTON_COUNT;
    BindingList* lists = nullptr;
    // The group decides both which array of settings lists is used and how many entries it has.
    switch (action_group(code)) {
    case ACTION_PAD_BUTTON: lists = s.pad_buttons; break;
    case ACTION_PAD_CYCLE:
        lists = s.pad_cycle;
        count = CYCLE_ACTION_COUNT;
        break;
    case ACTION_PAD_HOTKEY:
        lists = s.pad_hotkeys;
        count = HOTKEY_COUNT;
        break;
    case ACTION_KEY_P1: lists = s.key_buttons[0]; break;
    case ACTION_KEY_P2: lists = s.key_buttons[1]; break;
    case ACTION_KEY_HOTKEY:
        lists = s.key_hotkeys;
        count = HOTKEY_COUNT;
        break;
    default: return nullptr;
    }
    // An index at or past the group's count, or a negative code, gives nullptr rather than a list.
    return code >= 0 && index < count ? &lists[index] : nullptr;
}
