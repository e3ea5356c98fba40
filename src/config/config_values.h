// Applying one "key = value" line of quel.ini to the settings record, with the reports
// for what cannot be used.
//
// Every report is one line on standard output, "config: <file>:<line>: <problem>", and
// counts once in the record's bad_lines. A bad value leaves the field as it was.
#pragma once

#include "config/settings.h"

#include <cstdint>

// Stores the value of setting_table[index]; a bad value is reported here and leaves the
// field as it was. key is the key as the line names it, for the report.
void apply_setting(Settings& s, const char* file_name, int line, int index, const char* key, const char* value);

// Each stores into field only on success.
bool parse_on_off(const char* value, uint8_t& field);
bool parse_number(const char* value, int32_t lowest, int32_t highest, int32_t& field);

// Empty the list, then add the comma-separated items; bad items are reported and dropped.
void parse_key_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list);
void parse_pad_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list,
                    bool chords_allowed);

// The one line that follows the reports of a file when more were counted than printed.
void config_report_unshown(const Settings& s, const char* file_name);

// Prints one report line on standard output, "config: <file>:<line>: <problem>", made
// terminal_safe (report_text.h), and counts it; with no file_name (a silent read), or after
// REPORTS_SHOWN reports, it only counts.
void config_error(Settings& s, const char* file_name, int line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
