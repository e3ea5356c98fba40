// The requests of the screen and the input handling, carried out.
#include "shell/carry_out.h"

#include "input/dispatch.h"
#include "shell/display_scale.h"
#include "shell/game_launch.h"

bool carry_out(Request request)
{
    switch (request) {
    case REQUEST_QUIT: return true;
    case REQUEST_PLAY: return launch_game();
    case REQUEST_RESCALE: follow_display_scale(); return false;
    case REQUEST_NONE: return false;
    }
    // A value outside the listed requests asks for nothing.
    return false;
}

Handled handle_event(const SDL_Event& event, uint32_t now)
{
    const EventResult result = dispatch_event(event, now);
    // Quitting follows from the request carried out; the redraw is dispatch_event's own answer.
    return {carry_out(result.request), result.redraw};
}
