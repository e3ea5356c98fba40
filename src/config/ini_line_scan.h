// Telling what each line of a quel.ini text is: where it ends, whether it is blank or a
// comment, a section header and its name, or a key and its value. The reader and the writer
// both see the file through this, so they agree on every line.
//
// A line runs up to and including the byte that ends the lines of the text (see
// config_line_end); in a text of line feeds one carriage return before the feed belongs to
// the line end. A byte-order mark at the start of the text belongs to the first line but not
// to its content. What the line says is judged on its view: the content up to its first NUL,
// at most CONFIG_LINE_LIMIT bytes, with white space (is_config_space) trimmed from both ends.
// Nothing is copied: every answer points into the text.
#pragma once

#include "config/config_text.h"

#include <cstddef>
#include <string_view>

// The byte that ends the lines of a text: a line feed (one carriage return before it belongs
// to the line end), or a carriage return in a text that has no line feed at all.
char config_line_end(const char* text, size_t length);

struct IniLine {
    const char* start;        // the line's first byte (on the first line, a byte-order mark)
    const char* content;      // after a byte-order mark
    const char* content_end;  // where the line end begins
    const char* end;          // after the line end
    const char* first;        // the view's first byte that is not white space
    const char* view_end;     // the view's end, before trimming
};

// A walk through the lines of a text.
struct IniScanner {
    const char* text;
    const char* text_end;
    const char* at;       // where the next line starts
    char mark;            // the byte that ends lines
    const char* nul;      // the next NUL at or after the last line's content, or text_end
    const char* counted;  // lines are counted up to here
    int lines_before;     // lines that end before counted
};

IniScanner ini_scan(const char* text, size_t length);
// The next line; false at the end of the text.
bool ini_next_line(IniScanner& scan, IniLine& line);
// The next line that is a section header, passing over the others without looking at each.
bool ini_next_header(IniScanner& scan, IniLine& line);
// The line's number, from 1, for a line the scan has reached.
int ini_line_number(IniScanner& scan, const IniLine& line);

// Nothing but white space, or a comment (the view begins with ';' or '#').
inline bool ini_is_blank(const IniLine& line)
{
    return line.first == line.view_end || *line.first == ';' || *line.first == '#';
}
// A section header: the view begins with '['.
inline bool ini_is_header(const IniLine& line) { return line.first != line.view_end && *line.first == '['; }
// The content is longer than the view may be: only its first part is judged.
inline bool ini_is_long(const IniLine& line) { return line.content_end - line.content > CONFIG_LINE_LIMIT; }

// The view, trimmed.
std::string_view ini_view(const IniLine& line);
// A header's name: the view between its '[' and the first ']', trimmed. False without a ']'.
bool ini_header_name(const IniLine& line, std::string_view& name);
// The key (the view before its first '=') and the value (the view after it), both trimmed.
// False without an '='.
bool ini_key_value(const IniLine& line, std::string_view& key, std::string_view& value);
// The value after the first '=' of the whole content up to a NUL, trimmed: a path is taken
// as long as its line has it, where other values are judged on the view.
std::string_view ini_whole_value(const IniLine& line);

// A name as the file's sections and keys are compared: copied into out (at least
// name.size() + 1 bytes) and normalised (normalize_name).
void ini_normal_name(std::string_view name, char* out);
