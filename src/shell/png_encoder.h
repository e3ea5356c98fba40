// An 8-bit RGBA PNG made in memory: every row with the Up filter, compressed by zlib at its
// fastest level. A frame's rows mostly repeat the row above, so this comes close to an
// encoder's best size at a small part of its cost.
#pragma once

#include <vector>

// The PNG of w x h pixels (R, G, B, A bytes; rows `stride` bytes apart, top row first) into
// png. False when the picture is empty or zlib fails.
bool encode_png(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& png);
