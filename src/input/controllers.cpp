// Game-pad events: pads coming and going, buttons and stick as screen actions, capture input.
#include "input/controllers.h"

#include "input/input_routing.h"
#include "input/pad_actions.h"
#include "screen/capture.h"
#include "screen/launcher_state.h"
#include "screen/selection.h"
#include "screen/text_edit.h"

#include <cstdlib>

namespace {

SDL_GameController* open_pad_at(int device_index)
{
    return SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index));
}

// Opens the pad at this device index, unless it is open already (a second open would take a
// second reference that no removal gives back), and names the inputs after it.
void open_pad(int device_index)
{
    SDL_GameController* pad = open_pad_at(device_index);
    if (!pad) pad = SDL_GameControllerOpen(device_index);
    if (pad) state.pad_style = pad_style_of(SDL_GameControllerGetType(pad));
}

void take_pad_style(SDL_JoystickID instance)
{
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance))
        state.pad_style = pad_style_of(SDL_GameControllerGetType(pad));
}

Request handle_button_down(const SDL_ControllerButtonEvent& button, uint32_t now)
{
    take_pad_style(button.which);
    // A pad cannot type: any button ends a text edit, storing it, and the field whose text it
    // stores is shown as it changes.
    if (state.editing) ensure_row_visible(state.edit_row);
    commit_text_edit();
    const InputAction action = pad_button_action(button.button);
    const Direction direction = held_direction_of(action);
    if (direction != DIRECTION_NONE) {
        press_direction(direction, now);
        return REQUEST_NONE;
    }
    return apply_pad(action, now);
}

bool is_dpad(Uint8 button)
{
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// The direction the left stick points to now; false between the two thresholds, where a held
// direction stays held and none is started.
bool stick_direction(Direction& direction)
{
    int ax = std::abs(int(state.stick_x));
    int ay = std::abs(int(state.stick_y));
    if (ax > STICK_PRESS_THRESHOLD || ay > STICK_PRESS_THRESHOLD) {
        if (ay >= ax)
            direction = state.stick_y >= 0 ? DIRECTION_DOWN : DIRECTION_UP;
        else
            direction = state.stick_x >= 0 ? DIRECTION_RIGHT : DIRECTION_LEFT;
        return true;
    }
    if (ax > STICK_RELEASE_THRESHOLD || ay > STICK_RELEASE_THRESHOLD) return false;
    direction = DIRECTION_NONE;
    return true;
}

// True when the frame changes: the stick started or let go of a direction.
bool handle_axis(const SDL_ControllerAxisEvent& axis, uint32_t now)
{
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        state.stick_x = axis.value;
    else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        state.stick_y = axis.value;
    else
        return false;
    Direction direction = DIRECTION_NONE;
    if (!stick_direction(direction) || direction == state.held_direction) return false;
    if (direction == DIRECTION_NONE)
        state.held_direction = DIRECTION_NONE;
    else
        press_direction(direction, now);
    return true;
}

}  // namespace

void open_new_pads()
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !open_pad_at(i)) open_pad(i);
}

void close_removed_pad(const SDL_Event& event)
{
    if (event.type != SDL_CONTROLLERDEVICEREMOVED) return;
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) SDL_GameControllerClose(pad);
}

PadStyle pad_style_of(SDL_GameControllerType type)
{
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PAD_STYLE_XBOX;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PAD_STYLE_PLAYSTATION;
    default: return PAD_STYLE_BY_POSITION;
    }
}

void step_direction(Direction direction, uint32_t now) { apply_pad(action_of_direction(direction), now); }

void press_direction(Direction direction, uint32_t now)
{
    state.held_direction = direction;
    state.repeat_at = now + PAD_FIRST_REPEAT_MS;
    step_direction(direction, now);
}

EventResult handle_controller_event(const SDL_Event& event, uint32_t now)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Pads present at start-up arrive through this event too.
        open_pad(event.cdevice.which);
        return {REQUEST_NONE, true};
    case SDL_CONTROLLERDEVICEREMOVED: close_removed_pad(event); return {REQUEST_NONE, true};
    case SDL_CONTROLLERBUTTONDOWN: return {handle_button_down(event.cbutton, now), true};
    case SDL_CONTROLLERBUTTONUP:
        // Any D-pad release lets go, also of a direction the stick holds.
        if (is_dpad(event.cbutton.button)) state.held_direction = DIRECTION_NONE;
        return {REQUEST_NONE, false};
    case SDL_CONTROLLERAXISMOTION: return {REQUEST_NONE, handle_axis(event.caxis, now)};
    default: return {REQUEST_NONE, false};
    }
}

void capture_controller_event(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: capture_pad_press(event.cbutton.button); break;
    case SDL_CONTROLLERBUTTONUP: capture_pad_release(event.cbutton.button); break;
    case SDL_CONTROLLERAXISMOTION: {
        PadInput input;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            input = PAD_LEFT_TRIGGER;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            input = PAD_RIGHT_TRIGGER;
        else
            break;
        if (event.caxis.value > TRIGGER_PRESS_THRESHOLD)
            capture_pad_press(input);
        else if (event.caxis.value < TRIGGER_RELEASE_THRESHOLD)
            capture_pad_release(input);
        break;
    }
    default: break;
    }
}
