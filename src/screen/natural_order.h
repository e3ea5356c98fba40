// The order in which the file chooser lists names: without regard to case, and with runs of
// digits compared as numbers, so that "Disc 2" comes before "Disc 10".
#pragma once

#include <string>

// True when a sorts before b. Names equal but for case or leading zeros are ordered by their
// bytes, so the order is total and the same on every run.
bool natural_less(const std::string& a, const std::string& b);
