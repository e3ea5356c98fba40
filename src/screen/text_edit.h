// Typing a path into a path row's field: starting, the caret and byte edits, the
// clipboard, and storing the result.
//
// While state.editing is set, SDL text input is on and the dispatcher sends every key
// here. All positions are byte indices into state.edit_text; the caret moves, and Backspace
// and Delete remove, one whole character (several bytes of UTF-8 on Linux). Text that would
// make the field 1023 bytes or longer is refused whole, so no character is ever cut.
#pragma once

#include "platform/path_size.h"

// The field holds at most this many bytes: one short of the longest path.
constexpr int EDIT_MAX_LENGTH = PATH_SIZE - 2;
// One text-input event is converted into a buffer of this size.
constexpr int TEXT_INPUT_BUFFER_SIZE = 64;

// Starts editing a path row of the current tab; any other row changes nothing.
void start_text_edit(int row);
// Ends the edit and stores the trimmed text (one pair of quotes removed). An empty
// cartridge path is refused with a status message. Does nothing when no edit runs.
void commit_text_edit();
// Ends the edit without storing anything.
void cancel_text_edit();

// The field operations; each does nothing unless an edit runs.
void text_edit_insert(const char* utf8);  // converts, then inserts at the caret
void text_edit_paste();                   // the clipboard's first line
void text_edit_clear();                   // empty text, caret 0
void text_edit_backspace();
void text_edit_delete();
void text_edit_home();
void text_edit_end();
void text_edit_left();
void text_edit_right();
