// Small text operations shared by the reader and the writer of quel.ini.
#pragma once

#include <cstddef>

// Only this much of a line is looked at; the rest of it is ignored.
constexpr int CONFIG_LINE_LIMIT = 1151;
// Section names are compared on their first 63 characters.
constexpr int CONFIG_SECTION_NAME_SIZE = 64;

// Space, tab, line feed, vertical tab, form feed or carriage return (tab to carriage return
// are the bytes 9 to 13).
inline bool is_config_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// In place: strips spaces, tabs, line feeds, vertical tabs, form feeds and carriage
// returns from both ends.
void trim(char* text);
// In place: space, tab, '-' and '.' become '_', everything else lower case.
void normalize_name(char* text);
// What normalize_name makes of each byte, for loops that normalise as they copy.
struct NormalNameBytes {
    char of[256];
};
constexpr NormalNameBytes make_normal_name_bytes()
{
    NormalNameBytes bytes{};
    for (int c = 0; c < 256; c++) {
        bool separator = c == ' ' || c == '\t' || c == '-' || c == '.';
        bytes.of[c] = static_cast<char>(separator ? '_' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return bytes;
}
inline constexpr NormalNameBytes NORMAL_NAME_BYTES = make_normal_name_bytes();
// The part of a path after its last '/' or '\'.
const char* file_name_part(const char* path);
// The name a message gives the file: its name without the folder, or the whole path when that
// ends in a separator ("/", "dir/").
const char* display_name(const char* path);
// Copies text into a buffer of size bytes, cut to fit.
void copy_text(char* out, size_t size, const char* text);
