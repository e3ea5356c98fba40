// --press: key names turned into key-down events for the dispatcher, pad names into presses
// of a pad made for the list.
#include "shell/press_list.h"

#include "config/input_names.h"
#include "input/path_fields.h"
#include "shell/carry_out.h"
#include "shell/game_launch.h"
#include "shell/script_pad.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

struct Prefix {
    const char* text;
    Uint16 modifier;
};
const Prefix PREFIXES[] = {{"Ctrl+", KMOD_LCTRL}, {"Shift+", KMOD_LSHIFT}};
// An item that starts with it names a pad input, as quel.ini names them.
const char* const PAD_PREFIX = "pad:";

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

// Where the run of the list stands after a press.
enum PressOutcome { PRESS_GOES_ON, PRESS_STOPS_LIST, PRESS_STARTED_GAME };

PressOutcome outcome_of(const Handled& handled)
{
    if (handled.quit) return PRESS_STOPS_LIST;
    // The main loop drops every event while the game runs; so does the list, which keeps a
    // second F5 from starting the game again and losing the first one. This is no stop: the
    // main loop then waits for the game and comes back.
    if (game_process.running) return PRESS_STARTED_GAME;
    return PRESS_GOES_ON;
}

// What the pad's change put in the queue (SDL's joystick and game-controller events, in the
// order SDL made them), through the dispatcher as the main loop would take it.
PressOutcome deliver_pad_events()
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1) == 1) {
        const PressOutcome outcome = outcome_of(handle_event(event, SDL_GetTicks()));
        if (outcome != PRESS_GOES_ON) return outcome;
    }
    return PRESS_GOES_ON;
}

// One "pad:" item: the input pressed and let go on the scripted pad, attached at the first.
PressOutcome press_pad(const char* item, ScriptPad& pad)
{
    const PadInput input = pad_input_from_name(item + std::strlen(PAD_PREFIX));
    if (input == NO_PAD_INPUT) {
        std::fprintf(stderr, "error: no key '%s'\n", item);
        std::fflush(stderr);
        return PRESS_STOPS_LIST;
    }
    if (!pad.attached()) {
        if (!attach_script_pad(pad)) {
            std::fprintf(stderr, "error: cannot press '%s': SDL could not make a pad (%s)\n", item, SDL_GetError());
            std::fflush(stderr);
            return PRESS_STOPS_LIST;
        }
        // The window is hidden while the list runs, and SDL drops the presses of a pad while
        // no window of its has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The launcher opens the pad as it comes, as it does a real one.
        const PressOutcome outcome = deliver_pad_events();
        if (outcome != PRESS_GOES_ON) return outcome;
    }
    set_script_pad_input(pad, input, true);
    PressOutcome outcome = deliver_pad_events();
    set_script_pad_input(pad, input, false);
    // A release after the list ended early waits in the queue for the main loop.
    if (outcome == PRESS_GOES_ON) outcome = deliver_pad_events();
    return outcome;
}

// The scripted pad is pulled out once the list has run; the launcher learns it as it learns
// of a real pad's going, now, or in the main loop when the list ended early.
void pull_out(ScriptPad& pad, PressOutcome outcome)
{
    if (!pad.attached()) return;
    detach_script_pad(pad);
    if (outcome == PRESS_GOES_ON) deliver_pad_events();
    // A file dialog the pad opened must still hear the pad's B; it takes the hint back itself.
    if (!file_dialog.running) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

}  // namespace

bool apply_press_list(const char* keys)
{
    char list[PRESS_LIST_SIZE];
    std::snprintf(list, sizeof list, "%s", keys ? keys : "");
    ScriptPad pad;
    PressOutcome outcome = PRESS_GOES_ON;
    char* rest = list;
    while (*rest && outcome == PRESS_GOES_ON) {
        char* comma = std::strchr(rest, ',');
        char* next = comma ? comma + 1 : rest + std::strlen(rest);
        if (comma) *comma = '\0';
        if (SDL_strncasecmp(rest, PAD_PREFIX, std::strlen(PAD_PREFIX)) == 0) {
            outcome = press_pad(rest, pad);
        } else if (*rest) {
            SDL_Event event;
            outcome = make_press(rest, event) ? outcome_of(handle_event(event, SDL_GetTicks())) : PRESS_STOPS_LIST;
        }
        rest = next;
    }
    pull_out(pad, outcome);
    return outcome == PRESS_STOPS_LIST;
}
