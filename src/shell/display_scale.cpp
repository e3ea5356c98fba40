// The display's DPI turned into ui_scale and pixel_ratio, the window fitted to the screen it
// is on, and the fonts following a change.
#include "shell/display_scale.h"

#include "draw/fonts.h"
#include "draw/render_context.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/selection.h"
#include "shell/window_size.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The desktop's setting does not change under a running launcher; it is asked once.
float desktop_dpi()
{
    static const float dpi = platform_desktop_dpi();
    return dpi;
}

// What the window's inside may fill on a display: its usable area less the window's own
// frame (title bar and borders, known once the window exists), and the display's height.
struct ScreenRoom {
    bool known;    // the display told its usable area
    bool borders;  // the window's borders are known and counted
    int x, y;      // where the window's inside may begin
    int width, height;
    int screen_height;  // 0 when unknown
};

ScreenRoom screen_room(int display)
{
    ScreenRoom room{true, false, 0, 0, 0, 0, 0};
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        room.known = false;
        usable = SDL_Rect{0, 0, GUESSED_USABLE_WIDTH, GUESSED_USABLE_HEIGHT};
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    room.borders = top > 0 || left > 0 || bottom > 0 || right > 0;
    room.x = usable.x + left;
    room.y = usable.y + top;
    room.width = std::max(usable.w - left - right, 1);
    room.height = std::max(usable.h - top - bottom, 1);
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) room.screen_height = bounds.h;
    return room;
}

int window_display() { return window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0; }

// The scale in a notice: cut, never rounded up, to one decimal ("1.6"); the small addition
// keeps a quotient such as 1.6 from reading as 1.5 when the float lies just under it.
float shown_scale(float scale) { return std::floor(scale * 10.0f + 0.001f) / 10.0f; }

// Says once that a chosen scale was lowered (again only when it is lowered to another
// value), after whatever the status line already says.
void report_lowered_scale(float scale)
{
    if (!(scale_choice.chosen > 0.0f) || !(scale < scale_choice.chosen)) return;
    const float shown = shown_scale(scale);
    if (shown == scale_choice.reported) return;
    scale_choice.reported = shown;
    const std::string before = state.status_message;
    set_status("%s%sScale %g does not fit this screen; using %g.", before.c_str(), before.empty() ? "" : " ",
               double(scale_choice.chosen), double(shown));
}

}  // namespace

ScaleChoice scale_choice;

float display_dpi(int display)
{
    int screen_height = 0;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) screen_height = bounds.h;
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0.0f;
    ddpi = plausible_dpi(ddpi, screen_height);
    return effective_dpi(ddpi, ddpi > 0.0f ? 0.0f : plausible_dpi(desktop_dpi(), screen_height));
}

float display_ui_scale(int display)
{
    const ScreenRoom room = screen_room(display);
    const int width = room.known ? room.width : 0, height = room.known ? room.height : 0;
    if (scale_choice.chosen > 0.0f) return chosen_scale_that_fits(scale_choice.chosen, width, height);
    return fitting_scale(display_dpi(display), width, height, room.screen_height);
}

WindowSize display_window_size(int display, float scale)
{
    const ScreenRoom room = screen_room(display);
    return window_size_for(scale, room.width, room.height, platform_game_mode_compositor());
}

float compute_ui_scale()
{
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    pixel_ratio = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    const float scale = display_ui_scale(window_display());
    report_lowered_scale(scale);
    return scale;
}

bool fit_window_to_screen()
{
    const int display = window_display();
    const ScreenRoom room = screen_room(display);
    if (!room.borders) return false;
    const WindowSize size = display_window_size(display, display_ui_scale(display));
    SDL_SetWindowMinimumSize(window, size.min_width, size.min_height);
    SDL_SetWindowSize(window, size.width, size.height);
    // Centred with its frame inside the usable area.
    SDL_SetWindowPosition(window, room.x + (room.width - size.width) / 2, room.y + (room.height - size.height) / 2);
    return true;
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
            const WindowSize size = display_window_size(window_display(), scale);
            SDL_SetWindowMinimumSize(window, size.min_width, size.min_height);
        }
    }
    // A smaller window (or another scale) may leave the selected row cut off at the list's
    // edge; the list follows it at once, so the next frame shows it whole.
    SDL_GetRendererOutputSize(renderer, &frame_width, &frame_height);
    reveal_selected_row();
}
