// The window's opening and smallest size for a scale and a usable area.
#include "shell/window_size.h"

#include "platform/platform.h"
#include "screen/row_layout.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float CM_PER_INCH = 2.54f;

}  // namespace

float effective_dpi(float display_dpi, float desktop_dpi)
{
    if (display_dpi > 0.0f) return display_dpi;
    if (desktop_dpi > 0.0f) return desktop_dpi;
    return BASE_DPI;
}

float plausible_dpi(float dpi, int screen_height)
{
    if (!(dpi > 0.0f) || screen_height <= 0) return dpi;
    const float height_cm = float(screen_height) / dpi * CM_PER_INCH;
    return height_cm >= MIN_SCREEN_HEIGHT_CM && height_cm <= MAX_SCREEN_HEIGHT_CM ? dpi : 0.0f;
}

float scale_for_dpi(float ddpi)
{
    if (!(ddpi > 0.0f)) ddpi = BASE_DPI;
    return std::clamp(ddpi / BASE_DPI, MIN_UI_SCALE, MAX_UI_SCALE);
}

float fitting_scale(float ddpi, int usable_width, int usable_height, int screen_height)
{
    float scale = scale_for_dpi(ddpi);
    if (usable_width > 0) scale = std::min(scale, float(usable_width) / float(WINDOW_MIN_DESIGN_WIDTH));
    if (usable_height > 0) scale = std::min(scale, float(usable_height) / float(WINDOW_MIN_DESIGN_HEIGHT));
    if (usable_height > 0 && screen_height > 0 && screen_height < SMALL_SCREEN_HEIGHT) {
        // The window opens nine tenths as high as the usable area (the design height is
        // larger), and the list gets what the bands above and below it leave. The Game tab
        // has no headings, so its first rows are all of one height; the one pixel spare keeps
        // the last of them whole after the products are cut to pixels.
        const float rows = LIST_MARGIN + START_ROWS_SHOWN * ROW_HEIGHT;
        const float needed = LIST_TOP + rows + LIST_BOTTOM_SPACE + 1.0f;
        scale = std::min(scale, float(usable_height * 9 / 10) / needed);
    }
    return std::max(scale, MIN_UI_SCALE);
}

float chosen_scale_that_fits(float chosen, int usable_width, int usable_height)
{
    return fitting_scale(chosen * BASE_DPI, usable_width, usable_height);
}

WindowSize window_size_for(float scale, int usable_width, int usable_height, bool fill)
{
    WindowSize size;
    size.min_width = std::min(static_cast<int>(WINDOW_MIN_DESIGN_WIDTH * scale), usable_width);
    size.min_height = std::min(static_cast<int>(WINDOW_MIN_DESIGN_HEIGHT * scale), usable_height);
    if (fill) {
        size.width = usable_width;
        size.height = usable_height;
        return size;
    }
    size.width = std::min(usable_width * 9 / 10, static_cast<int>(WINDOW_DESIGN_WIDTH * scale));
    size.height = std::min(usable_height * 9 / 10, static_cast<int>(WINDOW_DESIGN_HEIGHT * scale));
    // Opened smaller than its own minimum, the window would only be pushed out again.
    size.width = std::max(size.width, size.min_width);
    size.height = std::max(size.height, size.min_height);
    return size;
}

bool parse_scale(const char* text, float& scale)
{
    if (!text || !*text) return false;
    int dots = 0, digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.')
            dots++;
        else if (*p >= '0' && *p <= '9')
            digits++;
        else
            return false;
    }
    if (dots > 1 || digits == 0) return false;
    const float value = std::strtof(text, nullptr);
    if (!(value >= MIN_UI_SCALE && value <= MAX_UI_SCALE)) return false;
    scale = value;
    return true;
}
