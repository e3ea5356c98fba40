// The command line: --config <file>, --press <keys>, --screenshot <file.png>, --play.
#pragma once

#define USAGE_FORMAT "usage: %s [--config <file>] [--press <keys>] [--screenshot <file.png>]\n"

// Each value is absent (nullptr) until its option is seen; a later option replaces it.
struct CommandLine {
    const char* config_path;
    const char* press_keys;
    const char* screenshot_path;
    bool play;          // --play: start the game at once, without showing the settings first
    const char* scale;  // --scale: the drawing scale for the whole run, checked by parse_scale
};

// Reads the arguments after the program's own path. An argument that is no option, an option
// without a value, or --play beside --press or --screenshot makes it false; the caller then
// prints USAGE_FORMAT and exits 2.
bool parse_command_line(int argc, char** argv, CommandLine& command_line);
