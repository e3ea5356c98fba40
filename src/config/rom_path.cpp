// Resolving the configured cartridge path against the configuration file's folder.
#include "config/rom_path.h"

#include "config/settings.h"
#include "platform/platform.h"

#include <cctype>
#include <cstdio>
#include <cstring>

bool is_absolute_path(const char* p)
{
    if (p[0] == '/' || p[0] == '\\') return true;
    return std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool resolve_rom_path(std::string& out)
{
    const std::string& rom = settings.rom;
    const char* ini = settings.ini_path;
    const char* slash = std::strrchr(ini, '/');
    const char* backslash = std::strrchr(ini, '\\');
    const char* sep = slash > backslash ? slash : backslash;
    out.clear();
    if (sep && !is_absolute_path(rom.c_str())) out.assign(ini, static_cast<size_t>(sep - ini + 1));
    out += rom;
    // Opened without blocking: a pipe at the path is no cartridge and must not hold us up.
    std::FILE* f = platform_open_regular(out.c_str());
    if (!f) return false;
    std::fclose(f);
    return true;
}
