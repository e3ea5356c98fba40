// --press: a comma-separated list of key presses fed to the dispatcher as if typed.
//
// Each item is a key name (as quel.ini spells keys, any case) after any number of "Ctrl+"
// and "Shift+" prefixes, in any order and case. Only key-down events are made, so a text
// field can be opened and its caret moved but nothing typed. An item "pad:" and a pad input's
// name (as quel.ini names it, any case: "pad:a", "pad:south", "pad:dpdown", "pad:l2") is a
// press and release of that input on a pad attached for the list, so pad-only roads can be
// driven too; the pad is pulled out when the list has run. Empty items vanish; nothing
// else is trimmed. While a file dialog runs, the presses reach it as typed ones do: Escape
// ends it, and the presses after that act on the screen.
#pragma once

// The list is worked on in a copy of this size; a longer list is cut.
constexpr int PRESS_LIST_SIZE = 1024;

// True when the list stopped early: a name that is no key or pad input (reported on standard
// error, as is a pad SDL cannot make) or a press that quits. A press that starts the game ends the list too, but returns false, so
// the main loop goes on to wait for the game.
bool apply_press_list(const char* keys);
