// Writing the settings back into quel.ini in place.
//
// Only the values of the settings change: comments, blank lines, unknown sections and keys,
// the order of lines, the spelling and indentation of keys, a byte-order mark and the
// line-end style all stay. A setting without a line is added to its section; a missing
// section is added at the end.
//
// The text is walked once: its lines are indexed by section and setting, every setting is
// then decided in the order of visit_settings, and the result is built in one buffer of the
// size it needs. The result is the same as merging the settings one after another with
// merge_setting.
#pragma once

#include "config/settings.h"
#include "config/text_buffer.h"

#include <string>

// A key is remembered as written up to this many characters plus its NUL.
constexpr int MERGE_KEY_SIZE = 128;

// Called once per setting with the normalised section, the key and the value text.
using SettingVisitor = void (*)(void* user, const char* section, const char* key, const char* value);

// What a save did: whether the file was written, and the status text that says why not (or,
// for a save made without the lock between saves, that it was).
struct ConfigSave {
    bool saved = false;
    std::string message;
};

// How long a save waits for another save of the same file before it gives up.
constexpr unsigned SAVE_LOCK_WAIT_MS = 3000;

// Merges every setting of s into the text of the file at path (or the template when there is
// no file) and replaces the file in one step, holding the lock that every save of the file
// honours. A result the same as the file's bytes is not written at all (the save succeeds,
// even on a read-only file). Changed by another program between reading and replacing, the
// file is read and merged again, a few times; one found empty moments after it held text is
// waited for. The file is left as it was when it cannot be read, when memory runs out, when the
// result would be larger than a read takes, or when writing fails; the message then says why.
// When path is config_file, a setting that another program changed in the file and the user
// did not change in s keeps the file's lines, and on success s takes their value and the
// file's new text is remembered for the next save.
ConfigSave save_config(const char* path, Settings& s);

// Every setting of the file, in the order a save writes missing ones.
void visit_settings(const Settings& s, SettingVisitor visit, void* user);

// The text with every setting of s merged in, except the settings marked in keep (when given),
// whose lines stay as they are. A setting not marked in changed (when given) keeps its lines
// that are longer than the reader looks at. failed is set when memory ran out.
TextBuffer merge_settings(const char* text, size_t length, const Settings& s, const bool* keep = nullptr,
                          const bool* changed = nullptr);

// The text with one setting's value written in place, or added to its section; section and key
// name one of the file's settings. The result has failed set when memory ran out.
TextBuffer merge_setting(const TextBuffer& text, const char* section, const char* key, const char* value);

// The template with every line feed written as CR LF.
TextBuffer config_template_text();
