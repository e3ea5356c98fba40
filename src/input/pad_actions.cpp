// The pad's tables of meanings.
#include "input/pad_actions.h"

namespace {

// One button to one action. A button missing from PAD_ACTIONS gets INPUT_NONE.
struct PadAction {
    Uint8 button;
    InputAction action;
};

const PadAction PAD_ACTIONS[] = {
    {SDL_CONTROLLER_BUTTON_A, INPUT_ACTIVATE},
    {SDL_CONTROLLER_BUTTON_B, INPUT_CLOSE},
    {SDL_CONTROLLER_BUTTON_X, INPUT_ERASE_BACK},
    {SDL_CONTROLLER_BUTTON_Y, INPUT_PARENT},
    {SDL_CONTROLLER_BUTTON_BACK, INPUT_CLOSE_DIALOG},
    {SDL_CONTROLLER_BUTTON_START, INPUT_PLAY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, INPUT_PREVIOUS_TAB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, INPUT_NEXT_TAB},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, INPUT_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, INPUT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, INPUT_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, INPUT_RIGHT},
};

// Links each held direction to its movement action. The two lookups below read this table in
// opposite directions.
struct HeldAction {
    Direction direction;
    InputAction action;
};

// The D-pad and the left stick hold these.
const HeldAction HELD_ACTIONS[] = {
    {DIRECTION_UP, INPUT_UP},
    {DIRECTION_DOWN, INPUT_DOWN},
    {DIRECTION_LEFT, INPUT_LEFT},
    {DIRECTION_RIGHT, INPUT_RIGHT},
};

}  // namespace

InputAction pad_button_action(Uint8 button)
{
    for (const PadAction& entry : PAD_ACTIONS)
        if (entry.button == button) return entry.action;
    return INPUT_NONE;
}

Direction held_direction_of(InputAction action)
{
    // Only the four movement actions map to a direction, so INPUT_PAGE_UP, for example, gives
    // DIRECTION_NONE.
    for (const HeldAction& entry : HELD_ACTIONS)
        if (entry.action == action) return entry.direction;
    return DIRECTION_NONE;
}

InputAction action_of_direction(Direction direction)
{
    // Each direction appears once, so this undoes held_direction_of: DIRECTION_LEFT gives
    // INPUT_LEFT, which maps back to DIRECTION_LEFT.
    for (const HeldAction& entry : HELD_ACTIONS)
        if (entry.direction == direction) return entry.action;
    return INPUT_NONE;
}
