#include "config/config_values.h"

#include "config/config_text.h"
#include "config/input_names.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

enum SectionCode {
    SECTION_GAME, SECTION_VIDEO, SECTION_AUDIO, SECTION_CONTROLLER, SECTION_CONTROLLER_BUTTONS,
    SECTION_CONTROLLER_HOTKEYS, SECTION_KEYBOARD, SECTION_KEYBOARD_PLAYER_2, SECTION_HOTKEYS,
    SECTION_CHEATS, SECTION_NONE
};

const struct {
    const char* name;
    SectionCode code;
} section_names[] = {
    {"game", SECTION_GAME},
    {"video", SECTION_VIDEO},
    {"audio", SECTION_AUDIO},
    {"controller", SECTION_CONTROLLER},
    {"controller_buttons", SECTION_CONTROLLER_BUTTONS},
    {"controller_hotkeys", SECTION_CONTROLLER_HOTKEYS},
    {"keyboard", SECTION_KEYBOARD},
    {"keyboard_player_1", SECTION_KEYBOARD},
    {"keyboard_player_2", SECTION_KEYBOARD_PLAYER_2},
    {"hotkeys", SECTION_HOTKEYS},
    {"keyboard_hotkeys", SECTION_HOTKEYS},
    {"cheats", SECTION_CHEATS},
};

SectionCode section_code(const char* name)
{
    for (const auto& s : section_names) {
        if (std::strcmp(name, s.name) == 0) return s.code;
    }
    return SECTION_NONE;
}

bool equals_any_case(const char* a, const char* b) { return SDL_strcasecmp(a, b) == 0; }

// The index of key in names, or -1.
int key_index(const char* key, const char* const* names, int count)
{
    for (int i = 0; i < count; i++) {
        if (std::strcmp(key, names[i]) == 0) return i;
    }
    return -1;
}

// Hotkey names of older versions: still accepted, no longer used.
bool is_retired_hotkey(const char* key)
{
    static const char* const retired[] = {"toggle_aspect", "toggle_native", "cycle_filter", "cycle_widescreen"};
    return key_index(key, retired, 4) >= 0;
}

// A value that must be one of a few words.
struct Word {
    const char* text;
    int32_t code;
};

template <size_t N>
bool parse_word(const char* value, const Word (&words)[N], bool any_case, int32_t& field)
{
    for (const Word& w : words) {
        if (any_case ? equals_any_case(value, w.text) : std::strcmp(value, w.text) == 0) {
            field = w.code;
            return true;
        }
    }
    return false;
}

const Word blood_words[] = {{"purple", 0}, {"red", 1}};
const Word radar_words[] = {{"steady", 0}, {"flashing", 1}};
const Word widescreen_words[] = {{"off", 0}, {"4:3", 0}, {"16:9", 1}, {"16:10", 2}, {"21:9", 3}, {"auto", 4}};
const Word filter_words[] = {{"sharp", 0}, {"integer", 1}, {"linear", 2}};

// One line being applied: where reports go and what they name.
struct LineContext {
    Settings& s;
    const char* file_name;
    int line;
    const char* key;
    const char* value;

    void bad_value(const char* wants) const
    {
        config_error(s, file_name, line, "%s wants %s, not '%s'", key, wants, value);
    }
    void flag(uint8_t& field) const
    {
        if (!parse_on_off(value, field)) bad_value("on or off");
    }
    void number(int32_t lowest, int32_t highest, const char* wants, int32_t& field) const
    {
        if (!parse_number(value, lowest, highest, field)) bad_value(wants);
    }
    template <size_t N>
    void word(const Word (&words)[N], bool any_case, const char* wants, int32_t& field) const
    {
        if (!parse_word(value, words, any_case, field)) bad_value(wants);
    }
    void flag_word(const Word (&words)[2], const char* wants, uint8_t& field) const
    {
        int32_t code = 0;
        if (parse_word(value, words, true, code)) {
            field = static_cast<uint8_t>(code);
        } else {
            bad_value(wants);
        }
    }
};

bool apply_game(const LineContext& c)
{
    Settings& s = c.s;
    const char* key = c.key;
    if (std::strcmp(key, "rom") == 0) {
        if (c.value[0] == '\0') {
            c.bad_value("a path");
        } else {
            copy_text(s.rom, sizeof s.rom, c.value);
        }
    } else if (std::strcmp(key, "skip_intro") == 0) {
        c.flag(s.skip_intro);
    } else if (std::strcmp(key, "level") == 0) {
        if (equals_any_case(c.value, "off") || equals_any_case(c.value, "none")) {
            s.level = -1;
        } else {
            c.number(0, 55, "off or 0 to 55", s.level);
        }
    } else if (std::strcmp(key, "hitbox") == 0) {
        c.number(100, 200, "100 to 200", s.hitbox);
    } else if (std::strcmp(key, "blood") == 0) {
        c.flag_word(blood_words, "purple or red", s.blood);
    } else if (std::strcmp(key, "high_scores") == 0) {
        c.flag(s.high_scores);
    } else if (std::strcmp(key, "high_scores_file") == 0) {
        copy_text(s.high_scores_file, sizeof s.high_scores_file, c.value);
    } else {
        return false;
    }
    return true;
}

bool apply_video(const LineContext& c)
{
    Settings& s = c.s;
    const char* key = c.key;
    if (std::strcmp(key, "fullscreen") == 0) {
        c.flag(s.fullscreen);
    } else if (std::strcmp(key, "widescreen") == 0) {
        c.word(widescreen_words, false, "off, 16:9, 16:10, 21:9 or auto", s.widescreen);
    } else if (std::strcmp(key, "filter") == 0) {
        c.word(filter_words, false, "sharp, integer or linear", s.filter);
    } else if (std::strcmp(key, "window_scale") == 0) {
        c.number(1, 8, "1 to 8", s.window_scale);
    } else if (std::strcmp(key, "smoothing") == 0) {
        c.flag(s.smoothing);
    } else if (std::strcmp(key, "radar") == 0) {
        c.flag_word(radar_words, "steady or flashing", s.radar);
    } else if (std::strcmp(key, "aspect") == 0 || std::strcmp(key, "refresh") == 0) {
        // Settings of older versions: accepted and ignored.
    } else {
        return false;
    }
    return true;
}

bool apply_audio(const LineContext& c)
{
    Settings& s = c.s;
    const char* key = c.key;
    if (std::strcmp(key, "enabled") == 0) {
        c.flag(s.audio_enabled);
    } else if (std::strcmp(key, "volume") == 0) {
        c.number(0, 100, "0 to 100", s.volume);
    } else if (std::strcmp(key, "effect_overlay") == 0) {
        c.flag(s.effect_overlay);
    } else if (std::strcmp(key, "all_monster_sounds") == 0) {
        c.flag(s.all_monster_sounds);
    } else {
        return false;
    }
    return true;
}

bool apply_controller(const LineContext& c)
{
    Settings& s = c.s;
    const char* key = c.key;
    if (std::strcmp(key, "enabled") == 0) {
        c.flag(s.controller_enabled);
    } else if (std::strcmp(key, "twin_stick") == 0) {
        c.flag(s.twin_stick);
    } else if (std::strcmp(key, "deadzone") == 0) {
        c.number(5, 90, "5 to 90", s.deadzone);
    } else if (std::strcmp(key, "move_stick") == 0 || std::strcmp(key, "aim_stick") == 0) {
        int32_t& field = key[0] == 'm' ? s.move_stick : s.aim_stick;
        if (!parse_stick(c.value, field)) c.bad_value("left, right or off");
    } else {
        return false;
    }
    return true;
}

bool apply_controller_buttons(const LineContext& c)
{
    int button = key_index(c.key, snes_button_keys, SNES_BUTTON_COUNT);
    if (button >= 0) {
        parse_pad_list(c.s, c.file_name, c.line, c.value, c.s.pad_buttons[button], false);
        return true;
    }
    const char* key = c.key;
    if (std::strcmp(key, "prev_weapon") == 0) key = "previous_weapon";
    if (std::strcmp(key, "prev_item") == 0) key = "previous_item";
    int cycle = key_index(key, cycle_action_keys, CYCLE_ACTION_COUNT);
    if (cycle < 0) return false;
    parse_pad_list(c.s, c.file_name, c.line, c.value, c.s.pad_cycle[cycle], false);
    return true;
}

bool apply_controller_hotkeys(const LineContext& c)
{
    int hotkey = key_index(c.key, hotkey_keys, HOTKEY_COUNT);
    if (hotkey < 0) return is_retired_hotkey(c.key);
    // An empty quit keeps the pad's way out; only "none" takes it away.
    if (hotkey == HOTKEY_QUIT && c.value[0] == '\0') return true;
    parse_pad_list(c.s, c.file_name, c.line, c.value, c.s.pad_hotkeys[hotkey], true);
    return true;
}

bool apply_keyboard(const LineContext& c, int player)
{
    int button = key_index(c.key, snes_button_keys, SNES_BUTTON_COUNT);
    if (button < 0) return false;
    parse_key_list(c.s, c.file_name, c.line, c.value, c.s.key_buttons[player][button]);
    return true;
}

bool apply_hotkeys(const LineContext& c)
{
    int hotkey = key_index(c.key, hotkey_keys, HOTKEY_COUNT);
    if (hotkey < 0) return is_retired_hotkey(c.key);
    parse_key_list(c.s, c.file_name, c.line, c.value, c.s.key_hotkeys[hotkey]);
    return true;
}

bool apply_cheats(const LineContext& c)
{
    const char* key = c.key;
    if (std::strcmp(key, "invincible_neighbours") == 0) key = "invincible_neighbors";
    int cheat = key_index(key, cheat_keys, CHEAT_COUNT);
    if (cheat < 0) return false;
    c.flag(c.s.cheats[cheat]);
    return true;
}

// Splits a list value at commas and hands each trimmed item that names something to use.
template <typename Use>
void for_each_item(const char* value, Use use)
{
    char items[CONFIG_LINE_LIMIT + 1];
    copy_text(items, sizeof items, value);
    char* item = items;
    for (;;) {
        char* comma = std::strchr(item, ',');
        if (comma) *comma = '\0';
        trim(item);
        if (item[0] != '\0' && !equals_any_case(item, "none")) use(item);
        if (!comma) break;
        item = comma + 1;
    }
}

PadInput pad_item_input(char* item, bool& is_chord_item)
{
    char* plus = std::strchr(item, '+');
    is_chord_item = plus != nullptr;
    if (!plus) return pad_input_from_name(item);
    char first[CONFIG_LINE_LIMIT + 1];
    char second[CONFIG_LINE_LIMIT + 1];
    size_t first_length = static_cast<size_t>(plus - item);
    std::memcpy(first, item, first_length);
    first[first_length] = '\0';
    copy_text(second, sizeof second, plus + 1);
    trim(first);
    trim(second);
    PadInput a = pad_input_from_name(first);
    PadInput b = pad_input_from_name(second);
    if (a == NO_PAD_INPUT || b == NO_PAD_INPUT || a == b) return NO_PAD_INPUT;
    return chord_code(a, b);
}

}  // namespace

bool is_config_section(const char* name) { return section_code(name) != SECTION_NONE; }

void config_error(Settings& s, const char* file_name, int line, const char* format, ...)
{
    std::printf("config: %s:%d: ", file_name, line);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    // Whoever reads us through a pipe sees each report as it happens.
    std::fflush(stdout);
    s.bad_lines++;
}

bool parse_on_off(const char* value, uint8_t& field)
{
    static const char* const on[] = {"on", "yes", "true", "1"};
    static const char* const off[] = {"off", "no", "false", "0"};
    for (int i = 0; i < 4; i++) {
        if (equals_any_case(value, on[i])) {
            field = 1;
            return true;
        }
        if (equals_any_case(value, off[i])) {
            field = 0;
            return true;
        }
    }
    return false;
}

bool parse_number(const char* value, int32_t lowest, int32_t highest, int32_t& field)
{
    const char* p = value;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    if (*p < '0' || *p > '9') return false;
    int64_t number = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        number = number * 10 + (*p - '0');
        if (number > INT64_C(0x80000000)) return false;  // too large for 32 bits either way
    }
    if (*p != '\0') return false;
    if (negative) number = -number;
    if (number < INT32_MIN || number > INT32_MAX) return false;
    if (number < lowest || number > highest) return false;
    field = static_cast<int32_t>(number);
    return true;
}

bool parse_stick(const char* value, int32_t& field)
{
    static const Word stick_words[] = {{"left", 1}, {"right", 2}, {"off", 0}, {"none", 0}};
    return parse_word(value, stick_words, true, field);
}

void parse_key_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list)
{
    for (Binding& slot : list.slots) slot = NO_KEY;
    for_each_item(value, [&](const char* item) {
        Binding key = key_from_name(item);
        if (key == NO_KEY) {
            config_error(s, file_name, line, "'%s' is not a key this knows the name of", item);
        } else if (binding_count(list, NO_KEY) == MAX_BINDINGS) {
            config_error(s, file_name, line, "'%s' is one key too many (%d at most)", item, MAX_BINDINGS);
        } else {
            add_binding(list, key, NO_KEY);
        }
    });
}

void parse_pad_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list,
                    bool chords_allowed)
{
    for (Binding& slot : list.slots) slot = NO_PAD_INPUT;
    for_each_item(value, [&](char* item) {
        bool chord = false;
        PadInput input = pad_item_input(item, chord);
        if (chord && !chords_allowed) {
            config_error(s, file_name, line, "'%s': only a hotkey can be two inputs at once", item);
            return;
        }
        if (input == NO_PAD_INPUT) {
            config_error(s, file_name, line, "'%s' is not a pad input this knows the name of", item);
            return;
        }
        for (Binding slot : list.slots) {
            if (slot == input) return;
        }
        if (!add_binding(list, input, NO_PAD_INPUT)) {
            config_error(s, file_name, line, "'%s' is one input too many (%d at most)", item, MAX_BINDINGS);
        }
    });
}

bool apply_setting(Settings& s, const char* file_name, int line, const char* section, const char* key,
                   const char* value)
{
    LineContext c{s, file_name, line, key, value};
    switch (section_code(section)) {
    case SECTION_GAME: return apply_game(c);
    case SECTION_VIDEO: return apply_video(c);
    case SECTION_AUDIO: return apply_audio(c);
    case SECTION_CONTROLLER: return apply_controller(c);
    case SECTION_CONTROLLER_BUTTONS: return apply_controller_buttons(c);
    case SECTION_CONTROLLER_HOTKEYS: return apply_controller_hotkeys(c);
    case SECTION_KEYBOARD: return apply_keyboard(c, 0);
    case SECTION_KEYBOARD_PLAYER_2: return apply_keyboard(c, 1);
    case SECTION_HOTKEYS: return apply_hotkeys(c);
    case SECTION_CHEATS: return apply_cheats(c);
    case SECTION_NONE: break;
    }
    return false;
}
