// The logo at the top left of the window: a 210 x 173 bitmap carried in the program
// (assets/logo.png, embedded by assets/logo_tool.py), scaled to the display.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

#include <cstdint>
#include <vector>

constexpr int LOGO_WIDTH = 210;
constexpr int LOGO_HEIGHT = 173;
// A design length, times ui_scale; the logo stands at the layout's margin, centred vertically
// in the heading band (frame_layout.h).
constexpr float LOGO_HEIGHT_SHOWN = 104;

// Row by row from the top, ARGB8888 (alpha in the top byte), alpha 0 or 255.
extern const uint32_t logo_bitmap[LOGO_WIDTH * LOGO_HEIGHT];

// The bitmap blown up by logo_factor_for(ui_scale) with nearest neighbour; nullptr while there
// is none. Exported for the tests, which check its size and that it is made once per factor.
extern SDL_Texture* logo_texture;

// The whole-number factor the texture is made at for a ui_scale: never smaller than the
// drawn logo, so the renderer only scales down.
int logo_factor_for(float scale);
// Where the logo is drawn for a ui_scale, in output pixels.
SDL_Rect logo_rect(float scale);
// Makes the texture when the factor changed and draws it; false when it cannot be made,
// and the frame then shows the text heading.
bool draw_logo();
void destroy_logo();

// The window's icon: the badge of the logo without the name under it (too small to read at
// icon sizes), cut to what is painted and centred on a transparent square, scaled by
// averaging. The same picture as the menu's and the exe's icon (assets/icon_tool.py), made
// here at the sizes window systems ask for.
constexpr int WINDOW_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// The logo's rows from here down hold the name (assets/logo_tool.py: LETTER_TOP - STROKE).
constexpr int LOGO_NAME_TOP = 126;
// The emblem as size x size ARGB8888 pixels, row by row from the top.
std::vector<uint32_t> emblem_icon(int size);
