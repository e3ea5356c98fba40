// Every SDL event, handled by mode: capture, text edit, open drop-down, normal screen.
#pragma once

#include <SDL.h>

// Returns true when the launcher is to quit; sets state.needs_redraw.
bool dispatch_event(const SDL_Event& event);
