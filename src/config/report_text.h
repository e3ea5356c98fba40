// Reports on the lines of a file the launcher reads (quel.ini, gamecontrollerdb.txt), as they
// are printed on standard output: "<source>: <file>:<line>: <problem>", one a line, at most
// REPORTS_SHOWN of them a file, and nothing in them that a terminal would act on.
#pragma once

#include <string>
#include <string_view>

// Reports printed for one file; the rest are counted, and print_unshown_reports says how many.
constexpr int REPORTS_SHOWN = 200;
// A report's text is cut to this (a value is at most a line's 1151 characters).
constexpr int REPORT_SIZE = 1400;

// The text with every control character written out as \xNN, byte by byte: the bytes below
// 0x20 but tab, DEL, and the C1 controls U+0080..U+009F, as characters of the system's text
// (on Linux their UTF-8 form or a byte that begins no UTF-8 character; on Windows what the
// ANSI code page reads as one: on 1252 only the bytes it leaves unassigned, as its other bytes
// 0x80..0x9F are letters and marks, and in a double-byte code page they begin or end a
// character). A terminal would act on them: move the cursor, overwrite the line, start a
// control sequence.
std::string terminal_safe(std::string_view text);

// Prints the nth report of a file (counted from 1), "<source>: <file>:<line>: <text>", file
// name and text made terminal_safe; past REPORTS_SHOWN nothing is printed. Flushed at once, so
// that whoever reads through a pipe sees each report as it happens.
void print_report(const char* source, const char* file_name, int line, int nth, const char* text);
// The line that follows a file's reports when more were counted than printed.
void print_unshown_reports(const char* source, const char* file_name, int counted);
