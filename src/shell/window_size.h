// The size the launcher's window opens at, from the display's DPI and usable area.
#pragma once

constexpr float BASE_DPI = 96.0f;
constexpr float MIN_UI_SCALE = 1.0f;
constexpr float MAX_UI_SCALE = 4.0f;
// Design sizes, multiplied by the scale.
constexpr int WINDOW_DESIGN_WIDTH = 980;
constexpr int WINDOW_DESIGN_HEIGHT = 780;
constexpr int WINDOW_MIN_DESIGN_WIDTH = 640;
constexpr int WINDOW_MIN_DESIGN_HEIGHT = 480;

struct WindowSize {
    int width, height;
    int min_width, min_height;
};

// The DPI the scale follows: the display's as SDL reports it, else the desktop's own setting
// (X servers often tell SDL no size, so it has no DPI to give), else 96. 0 means unknown.
float effective_dpi(float display_dpi, float desktop_dpi);
// ddpi / 96 clamped to 1..4; a DPI that is not positive (unknown) counts as 96.
float scale_for_dpi(float ddpi);
// Nine tenths of the usable area at most, the design size times the scale at most; the
// minimum is 640 x 480 times the scale, never more than the usable area.
WindowSize window_size_for(float scale, int usable_width, int usable_height);
