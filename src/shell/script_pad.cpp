// A virtual game pad for scripted presses.
#include "shell/script_pad.h"

namespace {

// SDL's full trigger range is its raw axis from end to end: at rest the raw axis is at its
// low end, pulled at its high end.
constexpr Sint16 TRIGGER_AT_REST = -32768;
constexpr Sint16 TRIGGER_PULLED = 32767;

// No vendor: the pad is named by position, as quel.ini names pad inputs.
const char* const SCRIPT_PAD_NAME = "Scripted pad";

int trigger_axis(PadInput input)
{
    if (input == PAD_LEFT_TRIGGER) return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (input == PAD_RIGHT_TRIGGER) return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return -1;
}

}  // namespace

bool attach_script_pad(ScriptPad& pad)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = SCRIPT_PAD_NAME;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return false;
    pad.id = SDL_JoystickGetDeviceInstanceID(device);
    pad.joystick = SDL_JoystickOpen(device);
    if (!pad.joystick) {
        SDL_JoystickDetachVirtual(device);
        return false;
    }
    // Set before SDL first reads the pad: a raw axis starts in its middle, which would be a
    // trigger pulled halfway.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TRIGGER_AT_REST);
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TRIGGER_AT_REST);
    return true;
}

void set_script_pad_input(ScriptPad& pad, PadInput input, bool down)
{
    if (!pad.joystick) return;
    const int axis = trigger_axis(input);
    if (axis >= 0)
        SDL_JoystickSetVirtualAxis(pad.joystick, axis, down ? TRIGGER_PULLED : TRIGGER_AT_REST);
    else
        SDL_JoystickSetVirtualButton(pad.joystick, input, down ? SDL_PRESSED : SDL_RELEASED);
}

void detach_script_pad(ScriptPad& pad)
{
    if (!pad.joystick) return;
    SDL_JoystickClose(pad.joystick);
    pad.joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) SDL_JoystickDetachVirtual(i);
    pad.id = -1;
}
