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

// Replaces the file at path by the bytes in one step: whatever happens meanwhile (a crash, a
// kill, a full disk), path holds either its old content or the new one. The bytes go to a
// new file beside it, path with ".tmp" added, made durable before it takes the name.
// - A symbolic link at path stays; the file it leads to is replaced (made, if it is missing).
// - The new file gets the old one's mode, and its owner and group where the system allows.
// - The temporary file is always made new: a file or link that stands at its name (left by
//   an interrupted save, or planted) is unlinked first, never written through.
// On failure path is as it was, only what this save made is removed, and errno (Windows:
// GetLastError) tells why.
bool platform_save_file(const char* path, const void* data, size_t size);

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
// as 128 + signal), releases the handle, clears running and returns true. error_code is 0,
// or the system's error number when the game has ended but its exit code cannot be read
// (exit_code is then 0 and means nothing).
bool platform_poll_game(GameProcess& process, int& exit_code, unsigned long& error_code);

enum FileDialogKind { DIALOG_OPEN_CARTRIDGE, DIALOG_SAVE_HIGH_SCORES };
enum FileDialogResult { DIALOG_CHOSEN, DIALOG_CANCELLED, DIALOG_UNAVAILABLE };
// Shows the Open (cartridge) or Save (high scores) dialog starting in initial_dir and
// waits for it; on DIALOG_CHOSEN the chosen path is in out.
FileDialogResult platform_file_dialog(FileDialogKind kind, const char* initial_dir, SDL_Window* owner,
                                      char* out, size_t out_size);

// UTF-8 from SDL into the system's ANSI code page (a plain copy where paths are UTF-8).
// A text that does not fit in size - 1 bytes is never cut (a cut path names another file):
// out is then empty and the result false.
bool utf8_to_ansi(const char* text, char* out, size_t size);

// Case-insensitive comparison of the first n bytes, as the file system compares names.
int platform_strnicmp(const char* a, const char* b, size_t n);
