// Finding quel.ini and reading it with strict validation.
//
// Every line that cannot be used is reported on standard output and counted (see
// config_values.h); afterwards the status line says how many there were. Nothing after a
// value is a comment: "volume = 100 ; loud" is a bad value.
#pragma once

#include "config/config_text.h"
#include "config/config_values.h"
#include "config/settings.h"
#include "config/text_buffer.h"

#include <cstddef>

constexpr int CONFIG_PATH_SIZE = 1024;
// Larger files are not read (and never replaced by a save).
constexpr size_t CONFIG_MAX_FILE_SIZE = 0x3FFFFFF;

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
// the working directory, else beside the launcher) and reads it into settings. False, with
// nothing read and nothing changed, when the path or its full form does not fit config_file.
bool load_config(const char* path);

// Reads a whole file, byte for byte, into text.
ConfigReadResult read_config_file(const char* path, TextBuffer& text);

// Applies every line of a file's text to the record; file_name is used in the reports.
void read_config_text(Settings& s, const char* text, size_t length, const char* file_name);
