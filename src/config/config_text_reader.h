// Applying a quel.ini text line by line, with strict validation.
//
// Every line that cannot be used is reported on standard output and counted (see
// config_values.h). Nothing after a value is a comment: "volume = 100 ; loud" is a bad value.
#pragma once

#include "config/setting_table.h"
#include "config/settings.h"

#include <cstddef>
#include <cstdint>

// What a file's lines say of each setting: a hash of the values (as the reader takes them) of
// every line the reader applies to it, in file order, whatever spelling of section and key
// the line uses; and whether one of those lines gave the setting a value without a report.
struct SettingLines {
    uint64_t text_hash[SETTING_COUNT];
    bool gave_value[SETTING_COUNT];
};

// The reports of a read, by what a save does with their lines: a bad value is replaced by the
// setting's value; any other line (an unknown key or section, a line outside any section, one
// that is no key = value) is kept as it is, so it is reported again at every start.
struct ReportedLines {
    int replaced = 0;        // reports on values; a list with two bad items counts twice
    int first_replaced = 0;  // the line of the first, 0 when there is none
    int kept = 0;            // lines kept, one report each
    int first_kept = 0;
    // The first line whose value runs past what the reader looks at: the launcher shows its
    // start, and a save keeps the line whole unless the setting is changed. 0 when none.
    int first_long_value = 0;
};

// What the reports say of a value longer than the reader looks at (it is not counted).
extern const char* const LONG_VALUE_NOTE;

// Applies every line of a file's text to the record; file_name is used in the reports, and
// without one the text is read silently. lines and reported, when given, are filled as well.
void read_config_text(Settings& s, const char* text, size_t length, const char* file_name,
                      SettingLines* lines = nullptr, ReportedLines* reported = nullptr);
