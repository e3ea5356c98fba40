// Filled and outlined rectangles in packed colours, on the launcher's renderer.
//
// Geometry is in output pixels as floats; each value is truncated toward zero to a whole
// pixel before it reaches the renderer, so neighbouring shapes meet without gaps or seams.
#pragma once

#include <cstdint>

void fill_rect(float x, float y, float w, float h, uint32_t color);
// Four fills whose sides lie inside the rectangle.
void outline_rect(float x, float y, float w, float h, float thickness, uint32_t color);
// A filled triangle in one colour (SDL_RenderGeometry, no texture).
void fill_triangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color);
