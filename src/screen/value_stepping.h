// Changing the selected row's value: a step left or right, or a slider dragged with the mouse.
#pragma once

// Design units, multiplied by ui_scale: a slider's track ends lie this far inside its
// HIT_SLIDER region.
constexpr float SLIDER_TRACK_INSET = 8.0f;

// -1 left, +1 right. With the footer focused it moves the focus between the buttons,
// wrapping. Choices wrap; listed numbers stop at their ends; a slider moves to the next or
// previous multiple of its step counted from min.
void step_value(int direction);
// Sets a slider row to the value under the pointer's x (window coordinates), snapped to its
// step, using the row's HIT_SLIDER region of the last frame.
void drag_slider(int row, int x);
