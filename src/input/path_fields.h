// Where the two path settings get their values from outside the text field: the file
// dialogs, a file dropped on the window, and the folder-relative form they are stored in.
#pragma once

#include <cstddef>

// The file dialogs work in buffers of this size, as the system dialogs do.
constexpr int DIALOG_BUFFER_SIZE = 260;
constexpr int DROP_BUFFER_SIZE = 1024;

// Stores a path into settings.rom (code 0) or settings.high_scores_file (any other code)
// when it differs; for the cartridge the missing-file report is switched on either way.
void set_path_setting(int code, const char* path);

// The part of path after config_dir when path begins with it (ignoring case), else path.
const char* make_relative(const char* path);

// Shows the Open (cartridge, code 0) or Save (high scores) dialog. True when a file was
// chosen; its path, made relative, is then in out (cut to size).
bool browse_for_path(int code, char* out, size_t size);

// A file dropped on the window: a .sfc or .smc file becomes the cartridge path.
void drop_file(const char* utf8_path);

// True when the text holds a carriage return or a line feed, which no quel.ini line can hold.
bool has_line_break(const char* text);
// True, with a message in the status line, when UTF-8 text from SDL has a character that the
// system's text cannot hold: converted, it would name another file, so it is not used.
bool refuse_without_ansi_form(const char* utf8);
