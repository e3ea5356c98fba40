// Carrying out what the layers below ask for: quitting, Play, and a new scale after the
// window changed size or display.
#pragma once

#include "screen/request.h"

#include <SDL.h>

#include <cstdint>

// True when the launcher is to quit. REQUEST_PLAY starts the game (launch_game, which never
// quits); REQUEST_RESCALE follows the display's scale.
bool carry_out(Request request);

// What one event came to: whether the launcher is to quit, and whether the frame must be
// drawn again.
struct Handled {
    bool quit;
    bool redraw;
};
// One event through dispatch_event at now (SDL ticks), with what it asks carried out.
Handled handle_event(const SDL_Event& event, uint32_t now);
