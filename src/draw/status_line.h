// The status message fitted into the footer's band between Save and Quit: wrapped to two
// lines when one is not enough, a long path shortened in its middle when two are not, and
// never cut at its beginning.
#pragma once

#include "draw/fonts.h"

#include <string>
#include <vector>

constexpr int STATUS_MAX_LINES = 2;

// The lines to draw, each at most width wide in atlas (empty for an empty message):
// - the message whole on one line when it fits;
// - else wrapped at spaces into two lines (a word wider than a line is broken between
//   characters);
// - else with the longest path in it shortened in the middle, folders taken out one by one
//   after the first and replaced by "..." ("/home/.../quel.ini"), then the first folder too
//   (".../quel.ini"), until two lines hold it;
// - else, with the path at its shortest, the second line cut at its end behind "...".
std::vector<std::string> status_lines(const FontAtlas& atlas, float width, const std::string& message);
