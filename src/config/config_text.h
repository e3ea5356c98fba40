// Small text operations shared by the reader and the writer of quel.ini.
#pragma once

#include <cstddef>

// Only this much of a line is looked at; the rest of it is ignored.
constexpr int CONFIG_LINE_LIMIT = 1151;
// Section names are compared on their first 63 characters.
constexpr int CONFIG_SECTION_NAME_SIZE = 64;

// Space, tab, line feed, vertical tab, form feed or carriage return.
bool is_config_space(char c);
// In place: strips spaces, tabs, line feeds, vertical tabs, form feeds and carriage
// returns from both ends.
void trim(char* text);
// In place: space, tab, '-' and '.' become '_', everything else lower case.
void normalize_name(char* text);
// The part of a path after its last '/' or '\'.
const char* file_name_part(const char* path);
// The name a message gives the file: its name without the folder, or the whole path when that
// ends in a separator ("/", "dir/").
const char* display_name(const char* path);
// Copies text into a buffer of size bytes, cut to fit.
void copy_text(char* out, size_t size, const char* text);
