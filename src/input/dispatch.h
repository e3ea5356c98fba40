// Every SDL event, handled by mode: capture, text edit, open drop-down, normal screen.
#pragma once

#include "input/event_result.h"

#include <SDL.h>

#include <cstdint>

// now: SDL ticks when the event is handled (held directions and captures count from it).
// What the event asks of the shell (REQUEST_QUIT, REQUEST_PLAY, REQUEST_RESCALE or
// REQUEST_NONE) and whether the frame must be drawn again. The text of a drop event is SDL's
// to free and is freed here, so a made-up drop event must carry SDL_malloc'd text.
EventResult dispatch_event(const SDL_Event& event, uint32_t now);
