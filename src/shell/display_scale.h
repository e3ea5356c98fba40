// The scale of the display the window is on, measured at start-up and again when the window
// changes size or display.
#pragma once

// The display's DPI as SDL reports it; where it reports none, the desktop's own setting
// (platform_desktop_dpi), else 96.
float display_dpi(int display);

// The scale --scale fixed for the whole run; 0 when the display decides.
extern float chosen_ui_scale;

// The ui_scale for the display the window is on: chosen_ui_scale when one was chosen, else
// fitting_scale of the display's DPI and usable area. Sets pixel_ratio, the renderer's
// output width over the window's width.
float compute_ui_scale();
// The same for a display before there is a window: the start-up scale.
float display_ui_scale(int display);

// Measures the scale again; when it changed, ui_scale takes it, the fonts are rebuilt and the
// window's minimum size becomes the new scale's. A failed rebuild leaves the launcher running
// with what it can draw. Then the list scrolls the selected row into view in the window's new
// size.
void follow_display_scale();
