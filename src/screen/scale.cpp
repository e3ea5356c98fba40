// The scale values' storage; start-up sets them, a window change refreshes them.
#include "screen/scale.h"

float ui_scale = 1.0f;
float pixel_ratio = 1.0f;
int frame_width = 0;
int frame_height = 0;
