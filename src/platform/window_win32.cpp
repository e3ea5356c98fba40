// The launcher window's icon and a file dialog's place on Windows, where the system does both.
//
// SDL registers its window class with the first icon of the exe, which holds the emblem at
// the sizes Windows asks for (title bar, taskbar, Alt+Tab), so nothing is set over it; the
// Open and Save dialogs are modal and owned by the launcher's window, so they stay above it.
// Requires: nothing beyond the declarations in platform.h.
#ifdef _WIN32

#include "platform/platform.h"

void platform_set_window_icon(SDL_Window*, std::span<const int>, IconPicture) {}

bool platform_keep_dialog_above(SDL_Window*, intptr_t) { return true; }

void platform_raise_dialog(SDL_Window*, intptr_t) {}

#endif  // _WIN32
