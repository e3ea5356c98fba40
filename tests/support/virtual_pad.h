// A game pad that exists only inside SDL, with every game-controller button and axis, for the
// tests of pads: plugged in when made, pressed and pushed through its own joystick handle, and
// pulled out when unplugged or destroyed. SDL's game-controller subsystem must be running.
#pragma once

#include <SDL.h>

// Attaches a joystick that exists only inside SDL; its device index (a failure fails the test).
int attach_virtual_joystick(SDL_JoystickType type, int axes, int buttons, Uint16 vendor, Uint16 product,
                            const char* name);

class VirtualPad {
public:
    // Vendor and product choose the pad SDL takes it for (and so its button labels).
    explicit VirtualPad(Uint16 vendor = 0x1234, Uint16 product = 0x5678);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void unplug();
    void set_button(SDL_GameControllerButton b, bool down);
    void set_axis(SDL_GameControllerAxis a, int raw);
    // Triggers are reported as 0..32767, scaled down from the whole raw range.
    void set_trigger(SDL_GameControllerAxis a, int value);
    // Whether the launcher (anyone) has it open as a game controller.
    bool opened() const;

    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
};
