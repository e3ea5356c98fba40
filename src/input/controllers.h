// Game pads: opening and closing pads as they come and go (their mappings: pad_mappings.h),
// naming inputs after the pad last used, their buttons and left stick as screen actions,
// and pad input during a capture.
//
// SDL owns the open pads; the launcher keeps no list and finds one again by instance id.
// The held-direction repeat after the first step runs in the main loop.
#pragma once

#include "input/event_result.h"
#include "screen/launcher_state.h"

#include <SDL.h>

#include <cstdint>

constexpr uint32_t PAD_FIRST_REPEAT_MS = 380;    // from the press to the second step
constexpr int STICK_PRESS_THRESHOLD = 20000;     // beyond this a stick starts a direction
constexpr int STICK_RELEASE_THRESHOLD = 12000;   // inside this on both axes it lets go
constexpr int TRIGGER_PRESS_THRESHOLD = 16000;   // during a capture, above: a press
constexpr int TRIGGER_RELEASE_THRESHOLD = 8000;  // below: a release

// Opens every connected game controller that is not open yet: pads that arrived while the
// launcher took no input (the game or a file dialog ran), and pads that a mapping just made
// game controllers. The pad style follows the last one opened.
void open_new_pads();
// A pad that went away: closed if it was open. For the times when the launcher takes no input.
void close_removed_pad(const SDL_Event& event);

// Xbox-style names for Xbox pads, PlayStation-style for PlayStation pads, names by position
// for all others.
PadStyle pad_style_of(SDL_GameControllerType type);

// Starts holding a direction at now (SDL ticks): the first step at once, the next
// PAD_FIRST_REPEAT_MS later.
void press_direction(Direction direction, uint32_t now);
// One step of a held direction: the selection or value, or the open list's highlight.
void step_direction(Direction direction, uint32_t now);

// The five controller events outside a capture: what an action asks of the shell (Start:
// REQUEST_PLAY) and whether the frame must be drawn again.
EventResult handle_controller_event(const SDL_Event& event, uint32_t now);
// Controller buttons and axes while a pad binding row captures.
void capture_controller_event(const SDL_Event& event);
