// The mappings of gamecontrollerdb.txt beside the launcher: pads that SDL's own list does not
// know, in SDL's format, so that the launcher knows the pads the game knows.
//
// The file is read as quel.ini is (a regular file only, never waited on) and within limits,
// so that no file can hold start-up up: a larger file, a longer line or more mappings than
// these are left out, and the reports say so.
#pragma once

#include <cstddef>

constexpr const char* PAD_MAPPINGS_FILE = "gamecontrollerdb.txt";
// Only this much of the file is read (the mappings of every pad known today take a tenth).
constexpr size_t PAD_MAPPINGS_MAX_SIZE = 4u << 20;
// A longer line is no mapping (the longest known are a few hundred bytes).
constexpr size_t PAD_MAPPING_LINE_LIMIT = 4096;
// At most this many mappings are added: SDL looks through its list for each one it adds, so
// the time grows with the square (3000 take about a third of a second; the file of every pad
// known today has under a thousand for one system).
constexpr int PAD_MAPPINGS_MAX = 3000;

// Adds one mapping line; below 0 when refused, with the reason in SDL_GetError.
using AddPadMapping = int (*)(const char* line);

// Adds the lines of text (the bytes of the file named file_name) that are meant for this
// system, one each, as SDL's own loader picks them (a "platform:" field naming this system).
// A line that add refuses is reported on standard output as "pads: <file>:<line>: ..." and
// the rest still count; so is a line over the limit, and the mapping past the limit with all
// after it. Returns the number of reports.
int add_pad_mappings(const char* text, size_t length, const char* file_name, AddPadMapping add = nullptr);
// Reads the file at path and adds its mappings with SDL_GameControllerAddMapping. A missing
// file is no error; one that is no regular file, cannot be read or is larger than the limit
// is reported ("pads: <file>: ..."). Returns the number of reports.
int load_pad_mappings(const char* path);
