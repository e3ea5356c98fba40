// Binding an input to the selected action: capturing the next key, pad input or pad chord,
// and taking bindings off again.
//
// A capture runs on one binding row of the current tab for at most CAPTURE_TIME_MS; the
// dispatcher feeds it the next input, the main loop ends it when the time is up.
#pragma once

#include "config/settings.h"

#include <cstdint>

constexpr uint32_t CAPTURE_TIME_MS = 5000;
// remove_binding's slot for the last filled one.
constexpr int LAST_BINDING = -1;

// Starts capturing for a binding row, unless its list is full (the status line says so). The
// capture ends by itself CAPTURE_TIME_MS after now (SDL ticks).
void start_capture(int row, uint32_t now);
// The whole seconds a capture has left at now, rounded up; 0 once the deadline has passed.
int capture_seconds_left(uint32_t deadline, uint32_t now);
// A key pressed while a keyboard row captures. Ends the capture; adds the key unless the
// file cannot name it (the status line says so) or it is in the list already.
void bind_key(Binding key);
// A pad input pressed while a pad row captures. Pad hotkey rows wait for a second input and
// bind the two as a chord; other pad rows bind the input at once.
void capture_pad_press(PadInput input);
// A pad input released while a pad row captures: a hotkey's first input let go alone is
// bound by itself.
void capture_pad_release(PadInput input);
// Ends the capture and adds a single input or chord to the capture row's list, unless the
// file cannot name it or it is there already.
void bind_pad_input(Binding binding);
// Takes one binding off a binding row of the current tab (slot LAST_BINDING: the last filled one);
// later slots move forward.
void remove_binding(int row, int slot);
