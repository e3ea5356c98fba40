// What Activate (Return, Space, pad A) means on the screen, for whatever has the focus.
#pragma once

#include "screen/request.h"

#include <cstdint>

// Acts on a focused footer button, or on the selected row by its kind: a list opens, a path
// row is edited (from a pad: its file dialog opens) and a binding row starts a capture. A
// focused footer button's request is passed on. An open list takes Activate itself.
Request activate_row(bool from_pad, uint32_t now);
