// The scale of the frame: ui_scale for every design length, pixel_ratio for mouse positions,
// and the renderer's output size that the layout fills.
#pragma once

// Display DPI over 96, clamped to 1..4; every design length is multiplied by it.
extern float ui_scale;
// Renderer output pixels per window unit; mouse positions are multiplied by it.
extern float pixel_ratio;

// The renderer's output size, read at the start of every frame.
extern int frame_width;
extern int frame_height;
