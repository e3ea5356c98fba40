// Finding quel.ini and reading it with strict validation.
#pragma once

constexpr int CONFIG_PATH_SIZE = 1024;

extern char config_file[CONFIG_PATH_SIZE];  // full path of the file Save writes and the game gets
extern char config_dir[CONFIG_PATH_SIZE];   // config_file up to and including its last separator
extern bool config_exists;                  // the file existed when it was read

// Resets settings and default_settings, picks the file (the given path, else quel.ini in
// the working directory, else beside the launcher) and reads it into settings.
void load_config(const char* path);
