// Parsing --config, --press and --screenshot.
#include "shell/command_line.h"

#include <cstring>

bool parse_command_line(int argc, char** argv, CommandLine& command_line)
{
    command_line = CommandLine{nullptr, nullptr, nullptr};
    for (int i = 1; i < argc; i += 2) {
        const char** value = nullptr;
        if (std::strcmp(argv[i], "--config") == 0) value = &command_line.config_path;
        else if (std::strcmp(argv[i], "--press") == 0) value = &command_line.press_keys;
        else if (std::strcmp(argv[i], "--screenshot") == 0) value = &command_line.screenshot_path;
        if (!value || i + 1 >= argc) return false;
        // An empty path names no file.
        if (value == &command_line.config_path && argv[i + 1][0] == '\0') return false;
        // Whatever follows is the value, even when it looks like an option.
        *value = argv[i + 1];
    }
    return true;
}
