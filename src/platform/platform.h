// The only doorway to the operating system. posix.cpp implements it for Linux,
// win32.cpp with the Win32 calls the launcher ships with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Window;

// The folder of the running executable, ending in its separator; "" when unknown
// (the caller then falls back to SDL_GetBasePath).
std::string platform_executable_dir();

// The path made absolute against the working directory, "." and ".." resolved without
// touching the file system. "" when it cannot be done.
std::string platform_full_path(const std::string& path);

// The full path of a system font file by its Windows file name ("arial.ttf", ...).
std::string platform_font_path(const char* file_name);

// Writes the bytes to path (created or truncated, binary) and makes them durable.
bool platform_write_file(const char* path, const void* data, size_t size);
// Replaces dest by source in one step.
bool platform_replace_file(const char* source, const char* dest);
// Removes a plain file (never a folder).
bool platform_delete_file(const char* path);

// The running game. handle is a pid on POSIX and a process HANDLE on Windows.
struct GameProcess {
    intptr_t handle;
    bool running;
};
// Starts game_path with the arguments "--config" config_file in work_dir. On failure
// error_code holds the system's error number.
bool platform_start_game(const char* game_path, const char* config_file, const char* work_dir,
                         GameProcess& process, unsigned long& error_code);
// Polls without blocking. When the game has ended: fills exit_code (a signal death reads
// as 128 + signal), releases the handle, clears running and returns true.
bool platform_poll_game(GameProcess& process, int& exit_code);

enum FileDialogKind { DIALOG_OPEN_CARTRIDGE, DIALOG_SAVE_HIGH_SCORES };
enum FileDialogResult { DIALOG_CHOSEN, DIALOG_CANCELLED, DIALOG_UNAVAILABLE };
// Shows the Open (cartridge) or Save (high scores) dialog starting in initial_dir and
// waits for it; on DIALOG_CHOSEN the chosen path is in out.
FileDialogResult platform_file_dialog(FileDialogKind kind, const char* initial_dir, SDL_Window* owner,
                                      char* out, size_t out_size);

// UTF-8 from SDL into the system's ANSI code page (a plain copy where paths are UTF-8),
// cut to size - 1 bytes.
void utf8_to_ansi(const char* text, char* out, size_t size);
// False when the UTF-8 text has a character that the system's text cannot hold (on Windows a
// character outside the ANSI code page; never where paths are UTF-8). Converted, such a path
// would name another file.
bool utf8_has_ansi_form(const char* text);

// Case-insensitive comparison of the first n bytes, as the file system compares names.
int platform_strnicmp(const char* a, const char* b, size_t n);
