// What one event did: what it asks of the shell, and whether the frame must be drawn again.
#pragma once

#include "screen/request.h"

struct EventResult {
    Request request;
    bool redraw;
};
