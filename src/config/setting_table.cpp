// The table of quel.ini's 78 settings, in the order a save writes missing ones, the typed
// access to their fields, and the defaults that reset_settings puts into a record.
#include "config/setting_table.h"

#include "config/input_names.h"
#include "config/levels.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <iterator>

// Entries must stay in ConfigSection's order, as config_section returns an entry's index as the
// section. The third field lets a second name open the same section, so "[keyboard_player_1]"
// fills SECTION_KEYBOARD.
const ConfigSectionInfo config_sections[CONFIG_SECTION_COUNT] = {
    {"game", "game", nullptr},
    {"video", "video", nullptr},
    {"audio", "audio", nullptr},
    {"controller", "controller", nullptr},
    {"controller_buttons", "controller buttons", nullptr},
    {"controller_hotkeys", "controller hotkeys", nullptr},
    {"keyboard", "keyboard", "keyboard_player_1"},
    {"keyboard_player_2", "keyboard player 2", nullptr},
    {"hotkeys", "hotkeys", "keyboard_hotkeys"},
    {"cheats", "cheats", nullptr},
};

namespace {

// Codes 0 and 1, the only values an on/off field holds; every on_off entry shares this list.
const SettingWord on_off_words[] = {{"off", 0}, {"on", 1}};
// Both words read as LEVEL_OFF (-1). setting_word returns the first match, so a save writes "off".
const SettingWord level_words[] = {{"off", LEVEL_OFF}, {"none", LEVEL_OFF}};
const SettingWord blood_words[] = {{"purple", 0}, {"red", 1}};
const SettingWord radar_words[] = {{"steady", 0}, {"flashing", 1}};
// "off" and "4:3" both read as 0. "off" comes first, so a save writes "off"; setting_range spans
// these codes, 0 to 4.
const SettingWord widescreen_words[] = {{"off", 0}, {"4:3", 0}, {"16:9", 1}, {"16:10", 2}, {"21:9", 3}, {"auto", 4}};
const SettingWord filter_words[] = {{"sharp", 0}, {"integer", 1}, {"linear", 2}};
// The order of codes does not matter for the range, but "off" must stay before "none" for a save
// to write "off" for 0.
const SettingWord stick_words[] = {{"left", 1}, {"right", 2}, {"off", 0}, {"none", 0}};

// A captureless lambda that turns into the table's void* (*)(Settings&) pointer; the entry's kind
// decides which type the returned address is cast back to.
#define FIELD(member) [](Settings& s) -> void* { return &s.member; }
// Fills two fields at once, words and word_count, with the array and its element count.
#define WORDS(list) list, static_cast<int>(std::size(list))

// The range is 0 to 1 and the words are on/off; on is the default, not a word code.
constexpr SettingInfo on_off(ConfigSection section, const char* key, int32_t on, void* (*field)(Settings&),
                             const char* older_key = nullptr)
{
    return {section, key, older_key, SETTING_ON_OFF, 0, 0, 1, WORDS(on_off_words), "on or off", on,
            nullptr, {},  0,         field};
}

// A number's range, written once for the table and the reader's report.
#define RANGE(lowest, highest) lowest, highest, #lowest " to " #highest

// No words, so word_count is 0 and the range comes from lowest and highest alone. With RANGE(1, 8)
// the arguments become 1, 8, "1 to 8".
constexpr SettingInfo number(ConfigSection section, const char* key, int32_t lowest, int32_t highest, const char* wants,
                             int32_t initial, void* (*field)(Settings&))
{
    return {section, key,   nullptr, SETTING_NUMBER, 0,  lowest, highest, nullptr,
            0,       wants, initial, nullptr,        {}, 0,      field};
}

// lowest and highest stay 0: setting_range replaces them with the span of the words' codes.
constexpr SettingInfo word(ConfigSection section, const char* key, unsigned rules, const SettingWord* words, int count,
                           const char* wants, int32_t initial, void* (*field)(Settings&))
{
    return {section, key, nullptr, SETTING_WORD, rules, 0, 0, words, count, wants, initial, nullptr, {}, 0, field};
}

// Every path belongs to the game section.
constexpr SettingInfo path(const char* key, unsigned rules, const char* initial, void* (*field)(Settings&))
{
    return {SECTION_GAME, key, nullptr, SETTING_PATH, rules, 0, 0, nullptr, 0, "a path", 0, initial, {}, 0, field};
}

// A fixed array, so the constexpr helpers can pass defaults by value; only the first count items
// are used by reset_setting.
struct Defaults {
    Binding items[MAX_BINDINGS];
    int count;
};

// default_list takes d's first four items; default_count limits how many reset_setting adds, so
// unused zero items are never bound.
constexpr SettingInfo list(ConfigSection section, const char* key, SettingKind kind, unsigned rules, Defaults d,
                           void* (*field)(Settings&), const char* older_key = nullptr)
{
    return {section,
            key,
            older_key,
            kind,
            rules,
            0,
            0,
            nullptr,
            0,
            nullptr,
            0,
            nullptr,
            {d.items[0], d.items[1], d.items[2], d.items[3]},
            d.count,
            field};
}

// The rules come last with a default of 0, as only the pad hotkeys pass CHORDS (and quit also
// SETTING_EMPTY_KEEPS).
constexpr SettingInfo pads(ConfigSection section, const char* key, Defaults d, void* (*field)(Settings&),
                           const char* older_key = nullptr, unsigned rules = 0)
{
    return list(section, key, SETTING_PAD_LIST, rules, d, field, older_key);
}

constexpr SettingInfo keys(ConfigSection section, const char* key, Defaults d, void* (*field)(Settings&))
{
    return list(section, key, SETTING_KEY_LIST, 0, d, field);
}

constexpr Defaults none{{}, 0};
constexpr Defaults one(Binding b) { return {{b}, 1}; }
constexpr Defaults two(Binding a, Binding b) { return {{a, b}, 2}; }

// Back sits in the low bits and Start, with 0x80 set, is shifted up by 7; the trailing note names
// the chord_code call this value stands for.
constexpr Binding PAD_QUIT_CHORD =
    SDL_CONTROLLER_BUTTON_BACK | ((SDL_CONTROLLER_BUTTON_START | 0x80) << 7);  // chord_code(start, back)

// Short names that keep the binding rows of the table on one line each.
constexpr ConfigSection P2 = SECTION_KEYBOARD_PLAYER_2;
constexpr ConfigSection PAD = SECTION_CONTROLLER_BUTTONS;
constexpr ConfigSection PAD_HOT = SECTION_CONTROLLER_HOTKEYS;
constexpr ConfigSection KEY = SECTION_KEYBOARD;
constexpr unsigned CHORDS = SETTING_CHORDS;

}  // namespace

// A setting's index here is what find_setting returns and what SettingLines and keep are indexed
// by. Each section's rows must stand together, since section_ranges records only a first index and
// a count. The level row is written out by hand: a number from 0 to 55 whose words read as -1, so
// its range becomes -1 to 55, and a save writes -1 as "off" and 7 as "7".
const SettingInfo setting_table[SETTING_COUNT] = {
    path("rom", SETTING_EMPTY_REFUSED, "Quellmire (USA).sfc", FIELD(rom)),
    on_off(SECTION_GAME, "skip_intro", 0, FIELD(skip_intro)),
    {SECTION_GAME,
     "level",
     nullptr,
     SETTING_NUMBER,
     SETTING_ANY_CASE,
     0,
     LEVEL_COUNT - 1,
     WORDS(level_words),
     "off or 0 to 55",
     LEVEL_OFF,
     nullptr,
     {},
     0,
     FIELD(level)},
    number(SECTION_GAME, "hitbox", RANGE(100, 200), 150, FIELD(hitbox)),
    word(SECTION_GAME, "blood", SETTING_ANY_CASE | SETTING_BYTE, WORDS(blood_words), "purple or red", 0, FIELD(blood)),
    on_off(SECTION_GAME, "high_scores", 1, FIELD(high_scores)),
    path("high_scores_file", 0, "", FIELD(high_scores_file)),

    on_off(SECTION_VIDEO, "fullscreen", 1, FIELD(fullscreen)),
    word(SECTION_VIDEO, "widescreen", 0, WORDS(widescreen_words), "off, 16:9, 16:10, 21:9 or auto", 0,
         FIELD(widescreen)),
    word(SECTION_VIDEO, "filter", 0, WORDS(filter_words), "sharp, integer or linear", 0, FIELD(filter)),
    number(SECTION_VIDEO, "window_scale", RANGE(1, 8), 1, FIELD(window_scale)),
    on_off(SECTION_VIDEO, "smoothing", 1, FIELD(smoothing)),
    word(SECTION_VIDEO, "radar", SETTING_ANY_CASE | SETTING_BYTE, WORDS(radar_words), "steady or flashing", 0,
         FIELD(radar)),

    on_off(SECTION_AUDIO, "enabled", 1, FIELD(audio_enabled)),
    number(SECTION_AUDIO, "volume", RANGE(0, 100), 100, FIELD(volume)),
    on_off(SECTION_AUDIO, "effect_overlay", 1, FIELD(effect_overlay)),
    on_off(SECTION_AUDIO, "all_monster_sounds", 1, FIELD(all_monster_sounds)),

    on_off(SECTION_CONTROLLER, "enabled", 1, FIELD(controller_enabled)),
    on_off(SECTION_CONTROLLER, "twin_stick", 1, FIELD(twin_stick)),
    number(SECTION_CONTROLLER, "deadzone", RANGE(5, 90), 24, FIELD(deadzone)),
    word(SECTION_CONTROLLER, "move_stick", SETTING_ANY_CASE, WORDS(stick_words), "left, right or off", 1,
         FIELD(move_stick)),
    word(SECTION_CONTROLLER, "aim_stick", SETTING_ANY_CASE, WORDS(stick_words), "left, right or off", 2,
         FIELD(aim_stick)),

    // The buttons in the order a player reads them, not the joypad's bit order.
    pads(PAD, "up", one(SDL_CONTROLLER_BUTTON_DPAD_UP), FIELD(pad_buttons[SNES_UP])),
    pads(PAD, "down", one(SDL_CONTROLLER_BUTTON_DPAD_DOWN), FIELD(pad_buttons[SNES_DOWN])),
    pads(PAD, "left", one(SDL_CONTROLLER_BUTTON_DPAD_LEFT), FIELD(pad_buttons[SNES_LEFT])),
    pads(PAD, "right", one(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), FIELD(pad_buttons[SNES_RIGHT])),
    pads(PAD, "b", one(SDL_CONTROLLER_BUTTON_A), FIELD(pad_buttons[SNES_B])),
    pads(PAD, "a", one(SDL_CONTROLLER_BUTTON_B), FIELD(pad_buttons[SNES_A])),
    pads(PAD, "y", one(SDL_CONTROLLER_BUTTON_X), FIELD(pad_buttons[SNES_Y])),
    pads(PAD, "x", one(SDL_CONTROLLER_BUTTON_Y), FIELD(pad_buttons[SNES_X])),
    pads(PAD, "l", one(SDL_CONTROLLER_BUTTON_TOUCHPAD), FIELD(pad_buttons[SNES_L])),
    pads(PAD, "r", one(SDL_CONTROLLER_BUTTON_LEFTSTICK), FIELD(pad_buttons[SNES_R])),
    pads(PAD, "start", one(SDL_CONTROLLER_BUTTON_START), FIELD(pad_buttons[SNES_START])),
    pads(PAD, "select", one(SDL_CONTROLLER_BUTTON_BACK), FIELD(pad_buttons[SNES_SELECT])),
    pads(PAD, "next_weapon", one(PAD_RIGHT_TRIGGER), FIELD(pad_cycle[CYCLE_NEXT_WEAPON])),
    pads(PAD, "previous_weapon", one(PAD_LEFT_TRIGGER), FIELD(pad_cycle[CYCLE_PREVIOUS_WEAPON]), "prev_weapon"),
    pads(PAD, "next_item", one(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), FIELD(pad_cycle[CYCLE_NEXT_ITEM])),
    pads(PAD, "previous_item", one(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), FIELD(pad_cycle[CYCLE_PREVIOUS_ITEM]),
         "prev_item"),

    pads(PAD_HOT, "quick_save", none, FIELD(pad_hotkeys[HOTKEY_QUICK_SAVE]), nullptr, CHORDS),
    pads(PAD_HOT, "quick_load", none, FIELD(pad_hotkeys[HOTKEY_QUICK_LOAD]), nullptr, CHORDS),
    pads(PAD_HOT, "toggle_smoothing", none, FIELD(pad_hotkeys[HOTKEY_TOGGLE_SMOOTHING]), nullptr, CHORDS),
    pads(PAD_HOT, "fullscreen", none, FIELD(pad_hotkeys[HOTKEY_FULLSCREEN]), nullptr, CHORDS),
    // An empty quit would read back as the default chord; "none" says the pad has none.
    pads(PAD_HOT, "quit", one(PAD_QUIT_CHORD), FIELD(pad_hotkeys[HOTKEY_QUIT]), nullptr, CHORDS | SETTING_EMPTY_KEEPS),

    keys(KEY, "up", one(SDLK_UP), FIELD(key_buttons[0][SNES_UP])),
    keys(KEY, "down", one(SDLK_DOWN), FIELD(key_buttons[0][SNES_DOWN])),
    keys(KEY, "left", one(SDLK_LEFT), FIELD(key_buttons[0][SNES_LEFT])),
    keys(KEY, "right", one(SDLK_RIGHT), FIELD(key_buttons[0][SNES_RIGHT])),
    keys(KEY, "b", one(SDLK_z), FIELD(key_buttons[0][SNES_B])),
    keys(KEY, "a", one(SDLK_x), FIELD(key_buttons[0][SNES_A])),
    keys(KEY, "y", one(SDLK_a), FIELD(key_buttons[0][SNES_Y])),
    keys(KEY, "x", one(SDLK_s), FIELD(key_buttons[0][SNES_X])),
    keys(KEY, "l", one(SDLK_q), FIELD(key_buttons[0][SNES_L])),
    keys(KEY, "r", one(SDLK_w), FIELD(key_buttons[0][SNES_R])),
    keys(KEY, "start", one(SDLK_RETURN), FIELD(key_buttons[0][SNES_START])),
    keys(KEY, "select", two(SDLK_RSHIFT, SDLK_BACKSPACE), FIELD(key_buttons[0][SNES_SELECT])),

    keys(P2, "up", none, FIELD(key_buttons[1][SNES_UP])),
    keys(P2, "down", none, FIELD(key_buttons[1][SNES_DOWN])),
    keys(P2, "left", none, FIELD(key_buttons[1][SNES_LEFT])),
    keys(P2, "right", none, FIELD(key_buttons[1][SNES_RIGHT])),
    keys(P2, "b", none, FIELD(key_buttons[1][SNES_B])),
    keys(P2, "a", none, FIELD(key_buttons[1][SNES_A])),
    keys(P2, "y", none, FIELD(key_buttons[1][SNES_Y])),
    keys(P2, "x", none, FIELD(key_buttons[1][SNES_X])),
    keys(P2, "l", none, FIELD(key_buttons[1][SNES_L])),
    keys(P2, "r", none, FIELD(key_buttons[1][SNES_R])),
    keys(P2, "start", none, FIELD(key_buttons[1][SNES_START])),
    keys(P2, "select", none, FIELD(key_buttons[1][SNES_SELECT])),

    keys(SECTION_HOTKEYS, "quit", one(SDLK_ESCAPE), FIELD(key_hotkeys[HOTKEY_QUIT])),
    keys(SECTION_HOTKEYS, "quick_save", one(SDLK_F5), FIELD(key_hotkeys[HOTKEY_QUICK_SAVE])),
    keys(SECTION_HOTKEYS, "quick_load", one(SDLK_F9), FIELD(key_hotkeys[HOTKEY_QUICK_LOAD])),
    keys(SECTION_HOTKEYS, "toggle_smoothing", one(SDLK_F6), FIELD(key_hotkeys[HOTKEY_TOGGLE_SMOOTHING])),
    keys(SECTION_HOTKEYS, "fullscreen", one(SDLK_F11), FIELD(key_hotkeys[HOTKEY_FULLSCREEN])),

    on_off(SECTION_CHEATS, "invincible", 0, FIELD(cheats[CHEAT_INVINCIBLE])),
    on_off(SECTION_CHEATS, "invincible_neighbors", 0, FIELD(cheats[CHEAT_INVINCIBLE_NEIGHBORS]),
           "invincible_neighbours"),
    on_off(SECTION_CHEATS, "infinite_ammo", 0, FIELD(cheats[CHEAT_INFINITE_AMMO])),
    on_off(SECTION_CHEATS, "infinite_lives", 0, FIELD(cheats[CHEAT_INFINITE_LIVES])),
    on_off(SECTION_CHEATS, "give_all", 0, FIELD(cheats[CHEAT_GIVE_ALL])),
    on_off(SECTION_CHEATS, "always_run", 0, FIELD(cheats[CHEAT_ALWAYS_RUN])),
};

// Keys of older versions that the reader accepts without a report. Each is tied to a section, so
// "aspect" is ignored only under [video].
const IgnoredKey ignored_keys[IGNORED_KEY_COUNT] = {
    {SECTION_VIDEO, "aspect"},          {SECTION_VIDEO, "refresh"},
    {PAD_HOT, "toggle_aspect"},         {PAD_HOT, "toggle_native"},
    {PAD_HOT, "cycle_filter"},          {PAD_HOT, "cycle_widescreen"},
    {SECTION_HOTKEYS, "toggle_aspect"}, {SECTION_HOTKEYS, "toggle_native"},
    {SECTION_HOTKEYS, "cycle_filter"},  {SECTION_HOTKEYS, "cycle_widescreen"},
};

namespace {

// Where each section's settings start in the table; they stand together.
struct SectionRange {
    // Index of the section's first row in setting_table.
    int first = 0;
    // How many rows the section has; 0 for a section with none.
    int count = 0;
};

// Built on the first call and kept in statics. Walking the table backwards leaves first at each
// section's lowest index: the game rows 0..6 give first 0, count 7, and the video rows 7..12 give
// first 7, count 6. If a section's rows were split, the range would also span the rows between
// them.
const SectionRange* section_ranges()
{
    static SectionRange ranges[CONFIG_SECTION_COUNT];
    static bool made = false;
    if (!made) {
        for (int i = SETTING_COUNT - 1; i >= 0; i--) {
            SectionRange& r = ranges[setting_table[i].section];
            r.first = i;
            r.count++;
        }
        made = true;
    }
    return ranges;
}

// 16 characters hold any int32_t in decimal with its sign, at most 11 characters and the NUL.
void number_text(int32_t number, std::string& out)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    out = digits;
}

// Stops at the first empty slot, so slots after it are not written. A binding with no text of its
// own is skipped rather than written blank. The default select keys come out as their two names
// joined by ", ".
void list_text(const BindingList& list, bool pad, std::string& out)
{
    out.clear();
    for (Binding slot : list.slots) {
        if (slot == (pad ? NO_PAD_INPUT : NO_KEY)) break;
        char item[64];
        if (pad) {
            pad_binding_text(slot, item, sizeof item);
            if (item[0] == '\0') continue;
        } else if (!key_name(slot, item, sizeof item)) {
            continue;
        }
        if (!out.empty()) out += ", ";
        out += item;
    }
}

}  // namespace

// The bitset holds the first letters of every name and older name, here g, v, a, c, k and h. A
// name such as "network" is rejected without a single strcmp, and so is an empty name, as NUL is
// not in the set.
ConfigSection config_section(const char* name)
{
    // Most names in a large file are other programs' sections: their first letter rules them out.
    static const std::bitset<256> first_letters = [] {
        std::bitset<256> letters;
        for (const ConfigSectionInfo& s : config_sections) {
            letters.set(static_cast<unsigned char>(s.name[0]));
            if (s.older_name) letters.set(static_cast<unsigned char>(s.older_name[0]));
        }
        return letters;
    }();
    if (!first_letters.test(static_cast<unsigned char>(name[0]))) return SECTION_NONE;
    for (int i = 0; i < CONFIG_SECTION_COUNT; i++) {
        const ConfigSectionInfo& s = config_sections[i];
        // An exact, case-sensitive match, so the caller must pass the name already normalised.
        if (std::strcmp(name, s.name) == 0 || (s.older_name && std::strcmp(name, s.older_name) == 0)) {
            return static_cast<ConfigSection>(i);
        }
    }
    return SECTION_NONE;
}

// SECTION_NONE and any other out-of-range section give -1. Only the section's own rows are
// searched, which is how "up" in the pad, keyboard and player 2 sections find different rows.
int find_setting(ConfigSection section, const char* key)
{
    if (section < 0 || section >= CONFIG_SECTION_COUNT) return -1;
    const SectionRange& r = section_ranges()[section];
    for (int i = r.first; i < r.first + r.count; i++) {
        const SettingInfo& info = setting_table[i];
        if (std::strcmp(key, info.key) == 0 || (info.older_key && std::strcmp(key, info.older_key) == 0)) return i;
    }
    return -1;
}

// A linear scan of the ten entries, matched on section and key together.
bool is_ignored_key(ConfigSection section, const char* key)
{
    for (const IgnoredKey& k : ignored_keys) {
        if (k.section == section && std::strcmp(k.key, key) == 0) return true;
    }
    return false;
}

// For a number the words widen its range, as with level: 0 to 55 plus the code -1 gives -1 to 55.
// For widescreen the start 0..0 comes from its first code, 0, and the loop widens it to 0..4. For
// on/off the codes 0 and 1 lie within 0..1 and change nothing.
SettingRange setting_range(const SettingInfo& info)
{
    SettingRange range{info.lowest, info.highest};
    // A word setting has no numbers of its own: its words alone span it.
    if (info.kind == SETTING_WORD && info.word_count > 0) range = {info.words[0].code, info.words[0].code};
    for (int i = 0; i < info.word_count; i++) {
        range.lowest = std::min(range.lowest, info.words[i].code);
        range.highest = std::max(range.highest, info.words[i].code);
    }
    return range;
}

// Returns the first word with the code, which is why a list's preferred spelling comes first.
const char* setting_word(const SettingInfo& info, int32_t code)
{
    for (int i = 0; i < info.word_count; i++)
        if (info.words[i].code == code) return info.words[i].text;
    return nullptr;
}

// The cast removes const only because field takes a Settings&; the value is only read. Lists and
// paths have no number and give 0.
int32_t setting_number(const Settings& s, const SettingInfo& info)
{
    void* field = info.field(const_cast<Settings&>(s));
    if (info.kind == SETTING_ON_OFF || (info.kind == SETTING_WORD && (info.rules & SETTING_BYTE))) {
        return *static_cast<const uint8_t*>(field);
    }
    if (info.kind == SETTING_NUMBER || info.kind == SETTING_WORD) return *static_cast<const int32_t*>(field);
    return 0;
}

// A byte field keeps only the low 8 bits of value. Lists and paths are left untouched.
void set_setting_number(Settings& s, const SettingInfo& info, int32_t value)
{
    void* field = info.field(s);
    if (info.kind == SETTING_ON_OFF || (info.kind == SETTING_WORD && (info.rules & SETTING_BYTE))) {
        *static_cast<uint8_t*>(field) = static_cast<uint8_t>(value);
    } else if (info.kind == SETTING_NUMBER || info.kind == SETTING_WORD) {
        *static_cast<int32_t*>(field) = value;
    }
}

// Holds only for the two list kinds, whose field must point at a BindingList; a table row of
// another kind would be read as the wrong type.
BindingList& setting_list(Settings& s, const SettingInfo& info) { return *static_cast<BindingList*>(info.field(s)); }

const BindingList& setting_list(const Settings& s, const SettingInfo& info)
{
    return setting_list(const_cast<Settings&>(s), info);
}

// Holds only for SETTING_PATH rows, whose field must point at a std::string.
std::string& setting_text(Settings& s, const SettingInfo& info) { return *static_cast<std::string*>(info.field(s)); }

const std::string& setting_text(const Settings& s, const SettingInfo& info)
{
    return setting_text(const_cast<Settings&>(s), info);
}

// Numbers, words and on/off all take default_value through set_setting_number, so a byte field
// gets the right width.
void reset_setting(Settings& s, const SettingInfo& info)
{
    switch (info.kind) {
    case SETTING_ON_OFF:
    case SETTING_NUMBER:
    case SETTING_WORD: set_setting_number(s, info, info.default_value); break;
    case SETTING_KEY_LIST:
    // Every slot is first set to the kind's empty marker, as pad and key lists use different ones.
    // The defaults are then added through add_binding with that marker, so a list is never left
    // holding earlier bindings.
    case SETTING_PAD_LIST: {
        Binding empty = info.kind == SETTING_PAD_LIST ? NO_PAD_INPUT : NO_KEY;
        BindingList& list = setting_list(s, info);
        for (Binding& b : list.slots) b = empty;
        for (int i = 0; i < info.default_count; i++) add_binding(list, info.default_list[i], empty);
        break;
    }
    case SETTING_PATH: setting_text(s, info) = info.default_text; break;
    }
}

// Assigning a fresh Settings clears the fields that no table row covers; the loop then writes
// every row's default over it.
void reset_settings(Settings& s)
{
    s = Settings{};
    for (const SettingInfo& info : setting_table) reset_setting(s, info);
}

// Any nonzero on/off byte is written "on". Blood holding 1 writes "red", and hitbox at 150 writes
// "150".
void setting_value_text(const Settings& s, const SettingInfo& info, std::string& out)
{
    switch (info.kind) {
    case SETTING_ON_OFF: out = setting_word(info, setting_number(s, info) != 0 ? 1 : 0); return;
    case SETTING_NUMBER:
    case SETTING_WORD: {
        // widescreen holding 7, a code with no word, falls back to the word for 0 and is written
        // "off"; only a number with no word for its value is written as digits.
        int32_t value = setting_number(s, info);
        const char* word = setting_word(info, value);
        // A word setting holding no code of its own is written as the word for 0.
        if (!word && info.kind == SETTING_WORD) word = setting_word(info, 0);
        if (word) {
            out = word;
        } else {
            number_text(value, out);
        }
        return;
    }
    case SETTING_KEY_LIST:
    case SETTING_PAD_LIST:
        // An empty list gives empty text unless the row has SETTING_EMPTY_KEEPS, as the pad quit
        // hotkey does.
        list_text(setting_list(s, info), info.kind == SETTING_PAD_LIST, out);
        if (out.empty() && (info.rules & SETTING_EMPTY_KEEPS)) out = "none";
        return;
    case SETTING_PATH: out = setting_text(s, info); return;
    }
}
