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

// True means the path is refused, and only then is the status line written.
bool refuse_without_ansi_form(const char* utf8)
{
    if (utf8_has_ansi_form(utf8)) return false;
    set_status("That path has characters quel.ini cannot hold, so it was not used.");
    return true;
}

void set_path_setting(int code, const char* path)
{
    std::string& target = path_setting(settings, code);
    // Comparing first leaves an equal string untouched.
    if (target != path) target = path;
    if (code == SET_ROM) state.show_rom_missing = true;
}

const char* make_relative(const char* path)
{
    // An empty config_dir never matches, so the path comes back whole. The result points into path
    // itself, so it lives only as long as path does.
    if (config_dir[0] != '\0' && platform_path_starts_with(path, config_dir)) return path + std::strlen(config_dir);
    return path;
}
