// --press: key names turned into key-down events for the dispatcher.
#include "shell/press_list.h"

#include "config/input_names.h"
#include "shell/carry_out.h"
#include "shell/game_launch.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

struct Prefix {
    const char* text;
    Uint16 modifier;
};
const Prefix PREFIXES[] = {{"Ctrl+", KMOD_LCTRL}, {"Shift+", KMOD_LSHIFT}};

// One item: its prefixes into a fresh key-down event, then the key name. False when the
// name is no key.
bool make_press(char* item, SDL_Event& event)
{
    std::memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    char* name = item;
    for (bool found = true; found;) {
        found = false;
        for (const Prefix& prefix : PREFIXES) {
            size_t n = std::strlen(prefix.text);
            if (SDL_strncasecmp(name, prefix.text, n) == 0) {
                event.key.keysym.mod |= prefix.modifier;
                name += n;
                found = true;
            }
        }
    }
    event.key.keysym.sym = key_from_name(name);
    if (event.key.keysym.sym == 0) {
        std::fprintf(stderr, "error: no key '%s'\n", name);
        std::fflush(stderr);
        return false;
    }
    return true;
}

}  // namespace

bool apply_press_list(const char* keys)
{
    char list[PRESS_LIST_SIZE];
    std::snprintf(list, sizeof list, "%s", keys ? keys : "");
    char* rest = list;
    while (*rest) {
        char* comma = std::strchr(rest, ',');
        char* next = comma ? comma + 1 : rest + std::strlen(rest);
        if (comma) *comma = '\0';
        if (*rest) {
            SDL_Event event;
            if (!make_press(rest, event)) return true;
            if (handle_event(event, SDL_GetTicks()).quit) return true;
            // The main loop drops every event while the game runs; so does the list, which
            // keeps a second F5 from starting the game again and losing the first one. This
            // is no stop: the main loop then waits for the game and comes back.
            if (game_process.running) return false;
        }
        rest = next;
    }
    return false;
}
