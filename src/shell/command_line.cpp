// Parsing --config, --press, --screenshot, --play and --scale.
#include "shell/command_line.h"

#include <cstring>

bool parse_command_line(int argc, char** argv, CommandLine& command_line)
{
    command_line = CommandLine{nullptr, nullptr, nullptr, false, nullptr};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--play") == 0) {
            command_line.play = true;
            continue;
        }
        const char** value = nullptr;
        if (std::strcmp(argv[i], "--config") == 0)
            value = &command_line.config_path;
        else if (std::strcmp(argv[i], "--press") == 0)
            value = &command_line.press_keys;
        else if (std::strcmp(argv[i], "--screenshot") == 0)
            value = &command_line.screenshot_path;
        else if (std::strcmp(argv[i], "--scale") == 0)
            value = &command_line.scale;
        if (!value || i + 1 >= argc) return false;
        // An empty path names no file.
        if (value == &command_line.config_path && argv[i + 1][0] == '\0') return false;
        // Whatever follows is the value, even when it looks like an option.
        *value = argv[++i];
    }
    // Playing at once shows no window, so nothing could be pressed in it or drawn from it.
    return !(command_line.play && (command_line.press_keys || command_line.screenshot_path));
}
