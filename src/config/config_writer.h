// Writing the settings back into quel.ini in place.
//
// Only the values of the settings change: comments, blank lines, unknown sections and keys,
// the order of lines, the spelling and indentation of keys, a byte-order mark and the
// line-end style all stay. A setting without a line is added to its section; a missing
// section is added at the end.
#pragma once

#include "config/settings.h"
#include "config/text_buffer.h"

// A value text holds at most this many characters plus its NUL.
constexpr int SETTING_VALUE_SIZE = 1024;
// A key is remembered as written up to this many characters plus its NUL.
constexpr int MERGE_KEY_SIZE = 128;

// Called once per setting with the normalised section, the key and the value text.
using SettingVisitor = void (*)(void* user, const char* section, const char* key, const char* value);

// Ends any path edit, merges every setting into the file's current text (or the template
// when there is no file) and replaces the file in one step. On success empties the status
// line; on failure says why there and leaves the file as it was.
bool save_config();

// Every setting of the file, in the order a save writes missing ones.
void visit_settings(const Settings& s, SettingVisitor visit, void* user);

// The text with the setting's value written in place, or added to its section. The result
// has failed set when memory ran out.
TextBuffer merge_setting(const TextBuffer& text, const char* section, const char* key, const char* value);

// The template with every line feed written as CR LF.
TextBuffer config_template_text();
