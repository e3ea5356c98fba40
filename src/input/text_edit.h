// Moved to screen/text_edit.h; this name stays until the configuration writer stops including it.
#pragma once

#include "screen/text_edit.h"
