// Where the two path settings get their values from outside the text field: the file
// dialogs and a file dropped on the window (storing them is screen/path_setting.h).
#pragma once

#include "screen/path_setting.h"

#include <cstddef>

// The file dialogs work in buffers of this size, as the system dialogs do.
constexpr int DIALOG_BUFFER_SIZE = 260;
constexpr int DROP_BUFFER_SIZE = 1024;

// Shows the Open (cartridge, code 0) or Save (high scores) dialog. True when a file was
// chosen; its path, made relative, is then in out (cut to size).
bool browse_for_path(int code, char* out, size_t size);

// A file dropped on the window: a .sfc or .smc file becomes the cartridge path.
void drop_file(const char* utf8_path);
