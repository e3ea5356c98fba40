// Where the cartridge file is: the configured path made absolute against the folder of the
// configuration file, and whether it can be read.
#pragma once

#include <string>

// Whether the path is absolute: from the root ('/' or '\\') or with a drive ("C:").
bool is_absolute_path(const char* path);

// Puts the resolved path, whole, into out and returns true when it is a regular file (or a
// link to one) that opens for reading. A folder, a pipe or a device counts as not found.
bool resolve_rom_path(std::string& out);
