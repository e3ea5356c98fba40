// The key and pad input names of quel.ini, both ways: SDL's key names with our aliases, and
// pad inputs by position with the other pads' common names.
#include "config/input_names.h"

#include "config/config_text.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <iterator>

const KeyAlias key_aliases[KEY_ALIAS_COUNT] = {
    {"Enter", "Return"},
    {"Esc", "Escape"},
    {"Del", "Delete"},
    {"Ins", "Insert"},
    {"PgUp", "PageUp"},
    {"PgDn", "PageDown"},
    {"Page Up", "PageUp"},
    {"Page Down", "PageDown"},
    {"LShift", "Left Shift"},
    {"RShift", "Right Shift"},
    {"LCtrl", "Left Ctrl"},
    {"RCtrl", "Right Ctrl"},
    {"LAlt", "Left Alt"},
    {"RAlt", "Right Alt"},
    {"Comma", ","},
    {"Semicolon", ";"},
    {"Hash", "#"},
    {"Period", "."},
    {"Slash", "/"},
    {"Backslash", "\\"},
    {"Minus", "-"},
    {"Equals", "="},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Left Bracket", "["},
    {"Right Bracket", "]"},
};

const PadName pad_name_table[PAD_NAME_COUNT] = {
    {"south", 0},
    {"cross", 0},
    {"east", 1},
    {"circle", 1},
    {"west", 2},
    {"square", 2},
    {"north", 3},
    {"triangle", 3},
    {"l1", 9},
    {"lb", 9},
    {"rb", 10},
    {"l2", 100},
    {"lt", 100},
    {"lefttrigger", 100},
    {"r2", 101},
    {"rt", 101},
    {"righttrigger", 101},
    {"l3", 7},
    {"r3", 8},
    {"r1", 10},
    {"select", 4},
    {"share", 4},
    {"create", 4},
    {"view", 4},
    {"options", 6},
    {"menu", 6},
    {"home", 5},
    {"ps", 5},
    {"mute", 15},
    {"capture", 15},
};

namespace {

// Indexed by PadInput 0..20; the triggers are handled apart.
const char* const pad_button_names[] = {
    "south", "east",   "west",   "north",   "select", "guide",   "start",   "l3",      "r3",      "l1",       "r1",
    "dpup",  "dpdown", "dpleft", "dpright", "misc1",  "paddle1", "paddle2", "paddle3", "paddle4", "touchpad",
};
constexpr int PAD_BUTTON_NAME_COUNT = static_cast<int>(std::size(pad_button_names));

// A line feed or another control character in a key's name would break the line it is
// written on, or vanish when the line is trimmed.
bool has_control_character(const char* name)
{
    for (const char* p = name; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127) return true;
    }
    return false;
}

// The key a name or an alias stands for, as SDL knows it.
Binding look_up_key(const char* name)
{
    for (const KeyAlias& a : key_aliases) {
        if (SDL_strcasecmp(name, a.alias) == 0) {
            name = a.sdl_name;
            break;
        }
    }
    return SDL_GetKeyFromName(name);
}

}  // namespace

Binding key_from_name(const char* name)
{
    // SDL takes any single character as a key's name, control characters too; a key that a
    // save could not write back is not taken.
    if (has_control_character(name)) return NO_KEY;
    Binding key = look_up_key(name);
    char written[64];
    if (key != NO_KEY && !key_name(key, written, sizeof written)) return NO_KEY;
    return key;
}

bool key_name(Binding key, char* out, size_t size)
{
    // The file splits lists at commas and starts comments with ; and #, so those three
    // keys get names of our own.
    const char* name;
    switch (key) {
    case ',': name = "Comma"; break;
    case ';': name = "Semicolon"; break;
    case '#': name = "Hash"; break;
    default: name = SDL_GetKeyName(key); break;
    }
    if (!name) name = "";
    SDL_strlcpy(out, name, size);
    return key != NO_KEY && name[0] != '\0' && !std::strchr(name, ',') && !has_control_character(name) &&
           look_up_key(name) == key;
}

PadInput pad_input_from_name(const char* name)
{
    for (const PadName& p : pad_name_table) {
        if (SDL_strcasecmp(name, p.name) == 0) return p.code;
    }
    if (name[0] == '\0') return NO_PAD_INPUT;
    char normal[PAD_NAME_BUFFER_SIZE];
    SDL_strlcpy(normal, name, sizeof normal);
    normalize_name(normal);
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(normal);
    return button == SDL_CONTROLLER_BUTTON_INVALID ? NO_PAD_INPUT : static_cast<PadInput>(button);
}

const char* pad_ini_name(PadInput code)
{
    if (code >= 0 && code < PAD_BUTTON_NAME_COUNT) return pad_button_names[code];
    if (code == PAD_LEFT_TRIGGER) return "l2";
    if (code == PAD_RIGHT_TRIGGER) return "r2";
    return "?";
}

void pad_binding_text(Binding binding, char* out, size_t size)
{
    if (size == 0) return;
    out[0] = '\0';
    if (!is_chord(binding)) {
        const char* name = pad_ini_name(binding);
        if (std::strcmp(name, "?") != 0) SDL_strlcpy(out, name, size);
        return;
    }
    const char* larger = pad_ini_name(chord_larger(binding));
    const char* smaller = pad_ini_name(chord_smaller(binding));
    if (std::strcmp(larger, "?") == 0 || std::strcmp(smaller, "?") == 0) return;
    std::snprintf(out, size, "%s+%s", larger, smaller);
}
