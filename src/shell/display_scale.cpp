// The display's DPI turned into ui_scale and pixel_ratio, and the fonts following a change.
#include "shell/display_scale.h"

#include "draw/fonts.h"
#include "draw/render_context.h"
#include "platform/platform.h"
#include "screen/selection.h"
#include "shell/window_size.h"

#include <SDL.h>
#include <algorithm>

namespace {

// The desktop's setting does not change under a running launcher; it is asked once.
float desktop_dpi()
{
    static const float dpi = platform_desktop_dpi();
    return dpi;
}

}  // namespace

float display_dpi(int display)
{
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0f)) ddpi = 0.0f;
    return effective_dpi(ddpi, ddpi > 0.0f ? 0.0f : desktop_dpi());
}

float chosen_ui_scale = 0.0f;

float display_ui_scale(int display)
{
    if (chosen_ui_scale > 0.0f) return chosen_ui_scale;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    return fitting_scale(display_dpi(display), usable.w, usable.h);
}

float compute_ui_scale()
{
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) display = 0;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    pixel_ratio = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    return display_ui_scale(display);
}

void follow_display_scale()
{
    const float scale = compute_ui_scale();
    if (scale != ui_scale) {
        ui_scale = scale;
        build_fonts();
        // The smallest window follows the scale as at start-up: a window that is the smallest
        // at one scale would, moved to a display of a larger one, leave the list no room.
        // SDL makes a window below its new minimum that large.
        if (window) {
            const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
            SDL_Rect usable{0, 0, GUESSED_USABLE_WIDTH, GUESSED_USABLE_HEIGHT};
            if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
                usable = SDL_Rect{0, 0, GUESSED_USABLE_WIDTH, GUESSED_USABLE_HEIGHT};
            const WindowSize size = window_size_for(scale, usable.w, usable.h);
            SDL_SetWindowMinimumSize(window, size.min_width, size.min_height);
        }
    }
    // A smaller window (or another scale) may leave the selected row cut off at the list's
    // edge; the list follows it at once, so the next frame shows it whole.
    SDL_GetRendererOutputSize(renderer, &frame_width, &frame_height);
    reveal_selected_row();
}
