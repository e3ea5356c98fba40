// Drawing the whole window, and the primitives and layout it is made of.
#pragma once

#include <cstdint>

// Draws one frame into the renderer's current target; does not present it.
void draw_frame();
