// Storing a path setting: the folder-relative form a chosen path is kept in, and the check
// that keeps line breaks and characters the system's text cannot hold out of the file.
#pragma once

// Stores a path into the text of settings that a path row's code names (path_setting in
// rows.h) when it differs; for the cartridge the missing-file report is switched on either way.
void set_path_setting(int code, const char* path);

// The part of path after config_dir when path begins with it (compared as the system
// compares file names: with case on Linux, without on Windows), else path.
const char* make_relative(const char* path);

// Why a path with a line break is not stored.
constexpr const char* LINE_BREAK_MESSAGE = "That path has a line break in it, so it was not used.";
// True when the text holds a carriage return or a line feed, which no quel.ini line can hold.
bool has_line_break(const char* text);
// True, with a message in the status line, when UTF-8 text from SDL has a character that the
// system's text cannot hold: converted, it would name another file, so it is not used.
bool refuse_without_ansi_form(const char* utf8);

// What the status line says while a file dialog runs beside the window: an instruction, drawn
// as descriptions are rather than as a warning.
constexpr const char* DIALOG_HINT = "Choose a file in the open dialog, or press Escape (on a pad: B) to cancel it.";
