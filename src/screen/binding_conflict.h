// Which action an input really performs when it is bound to several, and the words the
// description area uses to say so.
#pragma once

#include "config/settings.h"
#include "screen/rows.h"

#include <cstddef>

constexpr int ACTION_LABEL_SIZE = 64;  // a row label is cut to 63 characters
constexpr int ACTION_WORDS_SIZE = 96;  // describe_action's words, cut to 95

// The first keyboard action whose list holds the key, searching the hotkeys, then player 1's
// buttons, then player 2's; 0 when none does.
ActionCode key_action(Binding key);
// The cycling action (CycleAction) whose pad list holds the input, first in order; -1 when none.
int cycle_action_holding(PadInput input);
// The words for an action in a conflict message: "player 1's Start", "the quick Save hotkey",
// "next Item"; "something else" for a code no row has.
void describe_action(ActionCode code, char* out, size_t size);
// For a binding row of the current tab: whether one of its inputs also serves another action
// that takes precedence, and then the message naming that action.
bool binding_conflict(int row, char* out, size_t size);
