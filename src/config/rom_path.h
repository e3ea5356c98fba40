// Where the cartridge file is: the configured path made absolute against the folder of the
// configuration file, and whether it can be read.
#pragma once

#include <cstddef>

constexpr size_t ROM_PATH_SIZE = 1024;

// Writes the resolved path into out (cut to size) and returns true when it opens for
// reading. A path that does not fit the buffer, or names a folder, counts as not found.
bool resolve_rom_path(char* out, size_t size);
