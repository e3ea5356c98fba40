// What Return, Space and pad A mean for whatever has the focus, and Left and Right on the selected row.
#pragma once

#include "screen/request.h"

// Commits an open list, acts on a focused footer button, or acts on the selected row by its
// kind: a list opens, a path row is edited (from a pad: its file dialog opens) and a
// binding row starts a capture. A focused footer button's request is passed on.
Request activate_row(bool from_pad);
// Left and Right on the selected row (or between the footer buttons): the row is scrolled
// fully into view first, so no value changes out of sight.
void step_selected_value(int direction);
