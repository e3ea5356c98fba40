// Finding quel.ini and reading it with strict validation.
//
// Every line that cannot be used is reported on standard output as
// "config: <file>:<line>: <problem>", counted in the record's bad_lines, and leaves the
// setting as it was. Nothing after a value is a comment: "volume = 100 ; loud" is a bad value.
#pragma once

#include "config/settings.h"
#include "config/text_buffer.h"

#include <cstddef>
#include <cstdint>

constexpr int CONFIG_PATH_SIZE = 1024;
// Larger files are not read (and never replaced by a save).
constexpr size_t CONFIG_MAX_FILE_SIZE = 0x3FFFFFF;
// Only this much of a line is looked at; the rest of it is ignored.
constexpr int CONFIG_LINE_LIMIT = 1151;
// Section names are compared on their first 63 characters.
constexpr int CONFIG_SECTION_NAME_SIZE = 64;

extern char config_file[CONFIG_PATH_SIZE];  // full path of the file Save writes and the game gets
extern char config_dir[CONFIG_PATH_SIZE];   // config_file up to and including its last separator
extern bool config_exists;                  // the file existed when it was read

enum ConfigReadResult {
    CONFIG_READ_OK,
    CONFIG_READ_MISSING,     // nothing stands at the path
    CONFIG_READ_FAILED,      // it exists but cannot be read whole, or is too large
    CONFIG_READ_NO_MEMORY,
};

// Resets settings and default_settings, picks the file (the given path, else quel.ini in
// the working directory, else beside the launcher) and reads it into settings.
void load_config(const char* path);

// Reads a whole file, byte for byte, into text (emptied first).
ConfigReadResult read_config_file(const char* path, TextBuffer& text);

// Applies every line of a file's text to the record; file_name is used in the reports.
void read_config_text(Settings& s, const char* text, size_t length, const char* file_name);

// Stores one value. Returns false only when the section has no such key; a bad value is
// reported here and still counts as handled. section and key are normalised.
bool apply_setting(Settings& s, const char* file_name, int line, const char* section, const char* key,
                   const char* value);

// Each stores into field only on success.
bool parse_on_off(const char* value, uint8_t& field);
bool parse_number(const char* value, int32_t lowest, int32_t highest, int32_t& field);
bool parse_stick(const char* value, int32_t& field);

// Empty the list, then add the comma-separated items; bad items are reported and dropped.
void parse_key_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list);
void parse_pad_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list,
                    bool chords_allowed);

// Prints one report line on standard output and counts it.
void config_error(Settings& s, const char* file_name, int line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// In place: strips spaces, tabs, line feeds, vertical tabs, form feeds and carriage
// returns from both ends.
void trim(char* text);
// In place: space, tab, '-' and '.' become '_', everything else lower case.
void normalize_name(char* text);

// The part of a path after its last '/' or '\'.
const char* file_name_part(const char* path);
