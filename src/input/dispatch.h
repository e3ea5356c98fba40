// Every SDL event, handled by mode: capture, text edit, open drop-down, normal screen.
#pragma once

#include <SDL.h>

// Returns true when the launcher is to quit; sets state.needs_redraw (whether the frame
// must be drawn again). The text of a drop event is SDL's to free and is freed here, so a
// made-up drop event must carry SDL_malloc'd text.
bool dispatch_event(const SDL_Event& event);
