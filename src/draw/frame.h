// Drawing the whole window: heading, tab strip, the scrolled rows with their widgets, the
// scroll thumb, the description area, the footer buttons with the status line, and last the
// open drop-down list. Every clickable thing is recorded as a hit region on the way.
#pragma once

#include <cstdint>

#include "screen/drawn_frame.h"

// Draws one frame into the renderer's current target; does not present it. Returns what the
// frame measured and showed, for take_drawn_frame.
DrawnFrame draw_frame();
