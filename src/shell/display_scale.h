// The scale of the display the window is on, measured at start-up and again when the window
// changes size or display, and the window's size on that display.
#pragma once

#include "shell/window_size.h"

// The display's DPI as SDL reports it; where it reports none, the desktop's own setting
// (platform_desktop_dpi), else 96. A DPI that gives the display an unlikely height counts as
// none.
float display_dpi(int display);

// The scale --scale fixed for the whole run, and the lowered scale the status line last
// named when that one did not fit.
struct ScaleChoice {
    float chosen = 0.0f;  // 0 when the display decides
    float reported = 0.0f;
};
extern ScaleChoice scale_choice;

// The ui_scale for the display the window is on: the chosen scale as far as it fits (the
// status line says so when it does not), else fitting_scale of the display's DPI and usable
// area, less the window's borders. Sets pixel_ratio, the renderer's output width over the
// window's width.
float compute_ui_scale();
// The same for a display, before there is a window too: the start-up scale.
float display_ui_scale(int display);
// The window's size at that scale on that display, its borders counted once it exists; the
// whole usable area under a full-screen game-mode compositor.
WindowSize display_window_size(int display, float scale);
// Sizes and places the window anew once the system tells its borders (at once on Windows,
// when it is first shown on X11), so that the title bar does not push it off the screen.
// Nothing happens while they are unknown (false).
bool fit_window_to_screen();

// Measures the scale again; when it changed, ui_scale takes it, the fonts are rebuilt and the
// window's minimum size becomes the new scale's. A failed rebuild leaves the launcher running
// with what it can draw. Then the list scrolls the selected row into view in the window's new
// size.
void follow_display_scale();
