// A game pad made inside SDL for the tests (virtual_pad.h).
#include "support/virtual_pad.h"

#include <gtest/gtest.h>

#include <cstdint>

int attach_virtual_joystick(SDL_JoystickType type, int axes, int buttons, Uint16 vendor, Uint16 product,
                            const char* name)
{
    // SDL_zero clears every field first, so the callbacks and masks not set here stay empty; the
    // version tells SDL which layout of the struct it was given.
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = Uint16(type);
    desc.naxes = Uint16(axes);
    desc.nbuttons = Uint16(buttons);
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = name;
    // A failed attach only fails the expectation: the test goes on, and the negative index is
    // handed back.
    int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    return device;
}

VirtualPad::VirtualPad(Uint16 vendor, Uint16 product)
{
    // As many axes and buttons as the game-controller enums have, so each enum value serves
    // directly as the virtual axis or button index.
    const int device = attach_virtual_joystick(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, vendor, product, "Test pad");
    id = SDL_JoystickGetDeviceInstanceID(device);
    // Our own handle to set its inputs; the launcher opens its game controller itself.
    joystick = SDL_JoystickOpen(device);
    // Triggers rest at 0 (the raw axis at its low end).
    set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::unplug()
{
    // A second unplug, or the destructor after one, does nothing.
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    // Detaching takes a device index, and the device list may have changed since the attach, so
    // the index is found again from the instance ID.
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void VirtualPad::set_button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down); }

void VirtualPad::set_axis(SDL_GameControllerAxis a, int raw) { SDL_JoystickSetVirtualAxis(joystick, a, Sint16(raw)); }

void VirtualPad::set_trigger(SDL_GameControllerAxis a, int value)
{
    // Rounded up into the whole raw range: 0 gives -32768, and 32767 gives (32767 × 65535 + 32766)
    // / 32767 − 32768 = 32767.
    set_axis(a, int((int64_t(value) * 65535 + 32766) / 32767) - 32768);
}

bool VirtualPad::opened() const { return SDL_GameControllerFromInstanceID(id) != nullptr; }
