// The game pad that "pad:" items of --press press: a pad that exists only inside SDL,
// attached for the list's run, so that its presses take the road a real pad's do (SDL's
// game-controller layer, the launcher opening it as it comes, its buttons as events).
#pragma once

#include "config/settings.h"

#include <SDL.h>

struct ScriptPad {
    SDL_Joystick* joystick = nullptr;  // our own handle, through which its inputs are set
    SDL_JoystickID id = -1;
    bool attached() const { return joystick != nullptr; }
};

// Attaches the pad; false, with SDL's reason in SDL_GetError, when SDL cannot make one.
bool attach_script_pad(ScriptPad& pad);
// Presses (down) or lets go of one input: a button, or a trigger pulled all the way.
void set_script_pad_input(ScriptPad& pad, PadInput input, bool down);
// Pulls the pad out; its removal reaches the launcher as a real pad's does.
void detach_script_pad(ScriptPad& pad);
