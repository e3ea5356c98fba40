// Finding quel.ini and reading it with strict validation (config_text_reader.h); afterwards
// the status line says how many lines could not be used.
#pragma once

#include "config/config_text.h"
#include "config/config_text_reader.h"
#include "config/config_values.h"
#include "config/message_size.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "config/text_buffer.h"
#include "platform/path_size.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Larger files are not read (and never replaced by a save).
constexpr size_t CONFIG_MAX_FILE_SIZE = 0x3FFFFFF;

extern char config_file[PATH_SIZE];  // full path of the file Save writes and the game gets
extern char config_dir[PATH_SIZE];   // config_file up to and including its last separator
extern bool config_in_user_folder;   // config_file is in the user's own settings folder

enum ConfigReadResult {
    CONFIG_READ_OK,
    CONFIG_READ_MISSING,  // nothing stands at the path
    CONFIG_READ_FAILED,   // it exists but cannot be read whole, or is too large
    CONFIG_READ_NO_MEMORY,
    CONFIG_READ_SAME,  // it holds exactly the bytes it was compared with
};

// What a load found: how many lines could not be used, and the status text that says so
// (empty when there is nothing to say).
struct ConfigLoad {
    int bad_lines = 0;
    std::string message;
    bool path_too_long = false;  // the file was not chosen: its path cannot be held whole
    bool exists = false;         // the file was there and opened
    bool stops_play = false;     // --play waits for the message to be read: anything but lines Save keeps
};

// Resets settings and default_settings, picks the file and reads it into settings. The file is
// the given path; else quel.ini in the working directory when it is a readable regular file;
// else quel.ini in launcher_dir (the launcher's folder, with its separator) when the user may
// write it and make files there, or when there is none and the folder may be written; else
// the user's own quel.ini (platform_user_settings_dir), which a read-only quel.ini beside the
// launcher starts when it does not exist yet. When the path or its full form does not fit config_file, nothing is
// read or changed and path_too_long is set.
ConfigLoad load_config(const char* path, const char* launcher_dir);

// Reads a whole file, byte for byte, into text; identity (when given) takes the file's
// identity as it was opened, before its bytes were read.
ConfigReadResult read_config_file(const char* path, TextBuffer& text, FileIdentity* identity = nullptr);
// The same, unless the file holds exactly the bytes of same: then text stays empty and the
// result is CONFIG_READ_SAME. A file read before need not be held in memory twice.
ConfigReadResult read_config_file_unless_same(const char* path, const TextBuffer& same, TextBuffer& text,
                                              FileIdentity* identity = nullptr);
