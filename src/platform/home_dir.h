// The user's home folder, where file dialogs start when the settings' own folder is no place
// to look for game files.
#pragma once

#include <string>

// The home folder, ending in its separator (Linux $HOME, Windows the profile folder); "" when
// the system names none (or, on Windows, its name has no ANSI form).
std::string platform_home_dir();
