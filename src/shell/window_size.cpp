// The window's opening and smallest size for a scale and a usable area.
#include "shell/window_size.h"

#include <algorithm>

float effective_dpi(float display_dpi, float desktop_dpi)
{
    if (display_dpi > 0.0f) return display_dpi;
    if (desktop_dpi > 0.0f) return desktop_dpi;
    return BASE_DPI;
}

float scale_for_dpi(float ddpi)
{
    if (!(ddpi > 0.0f)) ddpi = BASE_DPI;
    return std::clamp(ddpi / BASE_DPI, MIN_UI_SCALE, MAX_UI_SCALE);
}

WindowSize window_size_for(float scale, int usable_width, int usable_height)
{
    WindowSize size;
    size.width = std::min(usable_width * 9 / 10, static_cast<int>(WINDOW_DESIGN_WIDTH * scale));
    size.height = std::min(usable_height * 9 / 10, static_cast<int>(WINDOW_DESIGN_HEIGHT * scale));
    size.min_width = std::min(static_cast<int>(WINDOW_MIN_DESIGN_WIDTH * scale), usable_width);
    size.min_height = std::min(static_cast<int>(WINDOW_MIN_DESIGN_HEIGHT * scale), usable_height);
    return size;
}
