#include "config/rom_path.h"

#include "config/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

static bool is_absolute(const char* p)
{
    if (p[0] == '/' || p[0] == '\\') return true;
    return std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool resolve_rom_path(char* out, size_t size)
{
    if (size == 0) return false;
    const char* rom = settings.rom.c_str();
    const char* ini = settings.ini_path;
    const char* slash = std::strrchr(ini, '/');
    const char* backslash = std::strrchr(ini, '\\');
    const char* sep = slash > backslash ? slash : backslash;
    int written;
    if (sep && !is_absolute(rom))
        written = std::snprintf(out, size, "%.*s%s", int(sep - ini + 1), ini, rom);
    else
        written = std::snprintf(out, size, "%s", rom);
    // A cut path names some other file; never report that one as the cartridge.
    if (written < 0 || size_t(written) >= size) return false;
    std::FILE* f = std::fopen(out, "rb");
    if (!f) return false;
    // Some systems open folders for reading; a folder is no cartridge, and reading tells.
    std::fgetc(f);
    const bool readable = !std::ferror(f);
    std::fclose(f);
    return readable;
}
