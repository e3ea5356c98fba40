// Which mode an action goes to. The keyboard has one mode at a time, the first of: a running
// file dialog, the file chooser, a text edit, an open list, the screen; what that mode does not take goes
// nowhere. A pad's action goes to a running dialog or the file chooser alone, else to an open list and then, if
// the list has no use for it, to the screen (Start plays and the shoulders change tabs with a
// list open); a pad never reaches a text edit, as its buttons end the edit first.
#pragma once

#include "input/input_action.h"
#include "screen/request.h"

#include <SDL.h>

#include <cstdint>

// A key with its modifiers, through the keyboard's table and the mode that has the keys.
Request apply_key(const SDL_Keysym& key, uint32_t now);
// An action of a pad button or of a held direction.
Request apply_pad(InputAction action, uint32_t now);
