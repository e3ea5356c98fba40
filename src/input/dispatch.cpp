#include "input/dispatch.h"

#include "screen/launcher_state.h"

bool dispatch_event(const SDL_Event& event)
{
    state.needs_redraw = false;
    return event.type == SDL_QUIT;
}
