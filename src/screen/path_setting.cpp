// Storing a path setting in settings, in the form the file keeps it.
#include "screen/path_setting.h"

#include "config/config_reader.h"
#include "config/settings.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"

#include <cstdio>
#include <cstring>
#include <string>

bool has_line_break(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

void set_path_setting(int code, const char* path)
{
    std::string& target = code == SET_ROM ? settings.rom : settings.high_scores_file;
    if (target != path) target = path;
    if (code == SET_ROM) state.show_rom_missing = true;
}

const char* make_relative(const char* path)
{
    size_t n = std::strlen(config_dir);
    if (n > 0 && std::strlen(path) >= n && platform_strnicmp(path, config_dir, n) == 0)
        return path + n;
    return path;
}
