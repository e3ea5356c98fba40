// The pad's tables: what a button asks for, and the action of each held direction.
#pragma once

#include "input/input_action.h"
#include "screen/launcher_state.h"

#include <SDL.h>

// INPUT_NONE for a button with no meaning (Y, Guide, the stick clicks and the rest).
InputAction pad_button_action(Uint8 button);

// The direction the D-pad's and the stick's actions hold, and back; DIRECTION_NONE and
// INPUT_NONE for anything else.
Direction held_direction_of(InputAction action);
InputAction action_of_direction(Direction direction);
