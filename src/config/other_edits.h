// Edits that another program made to quel.ini while the launcher was open.
//
// The launcher remembers, from its last read or successful save of the file, its own value of
// each setting and what the file's lines said of it. At the next save a setting that the user
// left alone but whose lines another program changed (to a value the reader takes) keeps
// those lines byte for byte, and their value becomes the launcher's own.
#pragma once

#include "config/config_text_reader.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "config/text_buffer.h"

#include <cstddef>
#include <cstdint>

struct ConfigBaseline {
    bool known = false;  // false until the file was read or saved
    Settings own;        // the launcher's values then
    TextBuffer text;     // the file's text then
    // What a save starts from while the file does not exist: the packaged quel.ini's text that
    // the settings were read from; without one (no data), the template.
    TextBuffer first_text;
    // The file's lines for each setting then; worked out from text when first needed, as a
    // file that nobody else changed needs none.
    bool hashes_known = false;
    uint64_t text_hash[SETTING_COUNT] = {};
};
extern ConfigBaseline config_baseline;

// Remembers own, the file's text and its lines (as read_config_text gave them).
void remember_config(const Settings& own, const SettingLines& lines, TextBuffer text);
// Remembers own and the file's text.
void remember_config_text(const Settings& own, TextBuffer text);
// Forgets everything remembered: the next save merges every setting.
void forget_config();

// Whether a and b hold the same value of the setting: numbers and flags by value, paths byte
// for byte, binding lists slot by slot.
bool same_setting_value(const Settings& a, const Settings& b, const SettingInfo& info);

// For the file's current text: every setting the user did not change (s still holds the
// remembered own value) whose lines another program changed and that the reader takes a value
// from gets that value in s and is marked in keep. Returns how many were. A text the same as
// the remembered one is not read at all.
int adopt_other_edits(const char* text, size_t length, Settings& s, bool keep[SETTING_COUNT]);
