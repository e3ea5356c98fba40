// The size the launcher's window opens at, from the display's DPI and usable area.
#pragma once

constexpr float MIN_UI_SCALE = 1.0f;
constexpr float MAX_UI_SCALE = 4.0f;
// Design sizes, multiplied by the scale.
constexpr int WINDOW_DESIGN_WIDTH = 980;
constexpr int WINDOW_DESIGN_HEIGHT = 780;
constexpr int WINDOW_MIN_DESIGN_WIDTH = 640;
constexpr int WINDOW_MIN_DESIGN_HEIGHT = 480;
// The usable area taken where the display tells none.
constexpr int GUESSED_USABLE_WIDTH = 1280;
constexpr int GUESSED_USABLE_HEIGHT = 720;
// Screens lower than this are small enough that the start-up scale also leaves room for the
// first rows of the Game tab.
constexpr int SMALL_SCREEN_HEIGHT = 900;
constexpr int START_ROWS_SHOWN = 5;
// A DPI that makes the screen's height less or more than this (in centimetres) is a wrong
// report (a handheld's small panel, a television's missing size), not a size.
constexpr float MIN_SCREEN_HEIGHT_CM = 10.0f;
constexpr float MAX_SCREEN_HEIGHT_CM = 150.0f;

struct WindowSize {
    int width, height;
    int min_width, min_height;
};

// The DPI the scale follows: the display's as SDL reports it, else the desktop's own setting
// (X servers often tell SDL no size, so it has no DPI to give), else 96. 0 means unknown.
float effective_dpi(float display_dpi, float desktop_dpi);
// The DPI, or 0 (unknown) when it would make a screen of that many pixels high less than 10
// or more than 150 cm high. A height that is not positive checks nothing.
float plausible_dpi(float dpi, int screen_height);
// ddpi / 96 clamped to 1..4; a DPI that is not positive (unknown) counts as 96.
float scale_for_dpi(float ddpi);
// The scale the launcher draws at: the largest one, never below 1 and never above the DPI's
// (scale_for_dpi), at which the smallest window (640 x 480 times the scale) fits the usable
// area, so a small screen with a high DPI still shows a useful part of the list. A usable
// area that is not positive limits nothing. On a screen less than 900 pixels high (when
// screen_height tells it) the window opened at that scale also shows the Game tab's first five
// rows.
float fitting_scale(float ddpi, int usable_width, int usable_height, int screen_height = 0);
// A scale chosen with --scale, lowered to the largest at which the smallest window fits the
// usable area (as fitting_scale, without the rows rule: the player chose the size of things).
float chosen_scale_that_fits(float chosen, int usable_width, int usable_height);
// Nine tenths of the usable area at most (all of it when fill is set), the design size times
// the scale at most, but never less than the minimum; the minimum is 640 x 480 times the
// scale, never more than the usable area.
WindowSize window_size_for(float scale, int usable_width, int usable_height, bool fill = false);
// A --scale value: a plain decimal number from 1 to 4 ("1", "1.5", "2.25"). False for
// anything else, the value then untouched.
bool parse_scale(const char* text, float& scale);
