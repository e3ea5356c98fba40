// Fonts beyond the launcher's own on Windows: the system's fonts that cover the most scripts,
// then the East Asian UI fonts, each where it is installed.
#include "platform/platform.h"

std::vector<std::string> platform_fallback_font_paths()
{
    std::vector<std::string> paths;
    for (const char* name :
         {"arial.ttf", "segoeui.ttf", "YuGothM.ttc", "msgothic.ttc", "msyh.ttc", "msjh.ttc", "malgun.ttf"})
        paths.push_back(platform_font_path(name));
    return paths;
}

// The listed fonts are all there is: Windows has no lookup by character that a program can
// ask without drawing through the system.
bool platform_font_for_char(SystemFonts&, uint32_t, std::string&, int&) { return false; }

void platform_close_system_fonts(SystemFonts& fonts) { fonts = SystemFonts{}; }
