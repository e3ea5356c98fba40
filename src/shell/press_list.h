// --press: a comma-separated list of key presses fed to the dispatcher as if typed.
#pragma once

// True when the list stopped early: a name that is no key, or a press that quits.
bool apply_press_list(const char* keys);
