// The logo at the top left of the window: a 210 x 173 bitmap carried in the program
// (assets/logo.png, embedded by assets/logo_tool.py), scaled to the display.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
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
// icon sizes), centred on a transparent square and scaled by averaging. The build draws it
// once (assets/icon_tool.py), for the menu, the exe and the window alike, at these sizes,
// which window systems pick from; the launcher carries them packed.
constexpr int WINDOW_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// One picture as the icon tool packs it: size x size ARGB8888 words, little-endian, rows
// from the top, compressed with zlib.
struct PackedIcon {
    int size;
    const unsigned char* data;
    size_t length;
};
// In the order of WINDOW_ICON_SIZES (made at build time: the build's generated/window_icons.cpp).
extern const PackedIcon packed_window_icons[std::size(WINDOW_ICON_SIZES)];
// The emblem as size x size ARGB8888 pixels, row by row from the top; none for a size that
// is not one of WINDOW_ICON_SIZES.
std::vector<uint32_t> emblem_icon(int size);
