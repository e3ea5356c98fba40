// The only doorway to the operating system. posix.cpp implements it for Linux,
// win32.cpp with the Win32 calls the launcher ships with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;

// The folder of the running executable, ending in its separator; "" when unknown
// (the caller then falls back to SDL_GetBasePath).
std::string platform_executable_dir();
// False when the executable's folder has a character that the system's text cannot hold
// (Windows: outside the ANSI code page, where the folder would read with '?' in it).
bool platform_executable_dir_has_ansi_form();

// The path made absolute against the working directory the way the system resolves it: its
// folder through symbolic links and ".." (Linux: realpath; as text where the folder does not
// exist), its file name kept as given, as the file need not exist. "" when it cannot be done.
std::string platform_full_path(const std::string& path);

// The full path of a system font file by its Windows file name ("arial.ttf", ...).
std::string platform_font_path(const char* file_name);
// The font files that fill in a character the launcher's face lacks, in the order they are
// tried (none need exist): Linux, every font file beside the launcher's own (the folder of
// platform_font_path), by name; Windows, Arial, Segoe UI, then the East Asian UI fonts.
std::vector<std::string> platform_fallback_font_paths();

// The system's own lookup of a font by character, opened when first asked (Linux: fontconfig,
// loaded only then, so a start-up never pays for it).
struct SystemFonts {
    void* library = nullptr;
    void* config = nullptr;
    bool tried = false;
};
// A system font that has the character: its file and its number in a collection. False when
// none has it or there is no such lookup (Windows: its fallbacks are the listed fonts).
bool platform_font_for_char(SystemFonts& fonts, uint32_t code, std::string& path, int& index);
void platform_close_system_fonts(SystemFonts& fonts);

// The user's own folder for the launcher's settings, ending in its separator: Linux
// $XDG_CONFIG_HOME/quellmire/ (by default ~/.config/quellmire/), Windows
// <LocalAppData>\Quellmire\. "" when the system names none; on Windows also "" with
// no_ansi_form set when that folder's name has no ANSI form.
std::string platform_user_settings_dir(bool& no_ansi_form);
// Whether the user may write the existing file itself (its mode and ACL; Windows: not marked
// read-only).
bool platform_may_write_file(const char* path);
// Whether the user may make new files in the folder ("" is the current folder).
bool platform_may_create_in(const char* folder);
// Makes the folder, and those above it that are missing, for the user alone to enter where
// the system has such modes. True when it is there afterwards; else error says why.
bool platform_make_folders(const std::string& folder, unsigned long& error);

// Why a file was not opened for reading.
struct OpenProblem {
    bool missing = false;      // nothing stands at the path
    bool folder = false;       // a folder stands there
    bool not_regular = false;  // a folder, a pipe, a socket or a device stands there
    unsigned long error = 0;   // the system's error number
};
// Opens a regular file, or a link to one, for binary reading without ever blocking on it: a
// pipe, a socket, a device or a folder is not opened. nullptr on failure, with problem (when
// given) saying why.
std::FILE* platform_open_regular(const char* path, OpenProblem* problem = nullptr);

// One version of a file as the system tells it apart: the file itself (device and inode;
// Windows: volume serial number and file index), its size and the times its bytes and its
// entry last changed, in nanoseconds. A file changed or replaced meanwhile has another identity.
struct FileIdentity {
    bool exists = false;  // a file stood at the path; the rest is 0 when not
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modify_ns = 0;  // its bytes
    int64_t change_ns = 0;  // its bytes or its entry (a rename changes it too)
    bool operator==(const FileIdentity&) const = default;
    // The same file with the same bytes, renamed or not.
    bool same_bytes(const FileIdentity& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modify_ns == other.modify_ns;
    }
};
// The identity of a file opened by platform_open_regular.
FileIdentity platform_identity_of_open(std::FILE* file);
// The identity of the file at path (through symbolic links); exists is false when nothing
// stands there.
FileIdentity platform_identity_of_path(const char* path);
// The system's clock on the scale of FileIdentity::change_ns.
int64_t platform_now_ns();

// Why a save did not replace the file.
enum SaveProblemKind {
    SAVE_NO_PROBLEM,
    SAVE_SYSTEM_ERROR,         // error holds the system's error number
    SAVE_READ_ONLY,            // the file's own permission (mode, ACL; Windows: its read-only mark) forbids writing it
    SAVE_UNCHANGEABLE,         // the file is marked immutable or append-only
    SAVE_OWNER_NOT_KEPT,       // the new file could not be given the old one's owner
    SAVE_GROUP_NOT_KEPT,       // ... or its group
    SAVE_ATTRIBUTES_NOT_KEPT,  // its ACL or other extended attributes could not be copied; error says why
    SAVE_FOLDER_READ_ONLY,     // the folder takes no new file (its permission)
    SAVE_FOLDER_MISSING,       // the folder that would hold the file does not exist
    SAVE_TEMPORARY_FOLDER,     // a folder holds the temporary name
    SAVE_TEMPORARY_TAKEN,      // something else that is no file holds it (a pipe, a device)
    SAVE_IS_FOLDER,            // a folder stands at the path
    SAVE_NOT_A_FILE,           // a device or a pipe stands at the path
    SAVE_CHANGED_MEANWHILE,    // the file no longer had the identity it was read with
    SAVE_LEFT_APART,           // Windows: the replace failed halfway; the new text is in new_file_at, the old file
                               // (if anywhere) in old_file_at
};
struct SaveProblem {
    SaveProblemKind kind = SAVE_NO_PROBLEM;
    unsigned long error = 0;
    std::string new_file_at;
    std::string old_file_at;
};

// Replaces the file at path by the bytes in one step: whatever happens meanwhile (a crash, a
// kill, a full disk), path holds either its old content or the new one. The bytes go to a
// new file beside it, made durable before it takes the name (Linux: path with ".tmp-" and six
// letters of this save's own, locked while the save runs; Windows: path with ".tmp").
// - A symbolic link at path stays; the file it leads to is replaced (made, if it is missing).
// - The new file gets the old one's mode, owner, group, ACL and extended attributes (Windows:
//   its attributes and security, by ReplaceFile). A file the user may not write, or whose
//   owner or group cannot be kept, is not replaced.
// - A file or link at a temporary name is what an interrupted save left: it is unlinked,
//   never written through (Linux: only when no save holds it locked and it is older than this
//   save). Anything else there fails the save (Windows; on Linux it is left alone).
// - When read_as is given, the file at path must still be the one read (or still be missing)
//   just before it is replaced; another program's change meanwhile is SAVE_CHANGED_MEANWHILE.
// Call it with the lock of platform_lock_saves held, so that no other save uses the
// temporary name meanwhile. On failure path is as it was, only what this save made is
// removed, errno (Windows: GetLastError) tells why, and so does problem when given.
bool platform_save_file(const char* path, const void* data, size_t size, SaveProblem* problem = nullptr,
                        const FileIdentity* read_as = nullptr);

// The lock that every save of a file honours, held from reading the file to replacing it.
// Linux: an open file description's lock on the file's name with ".lock" added, made beside
// it and removed again when the lock is let go; Windows: a named mutex made from the file's
// full path.
struct SaveLock {
    intptr_t handle = -1;
    std::string path;         // the lock file (Linux)
    unsigned long error = 0;  // why there is no lock, when there is none
};
enum SaveLockResult {
    SAVE_LOCK_TAKEN,
    SAVE_LOCK_BUSY,         // another save held it for all of wait_ms
    SAVE_LOCK_UNAVAILABLE,  // the folder or file system takes no lock (error says why): the save goes on without
};
SaveLockResult platform_lock_saves(const char* path, SaveLock& lock, unsigned wait_ms);
void platform_unlock_saves(SaveLock& lock);

// Signals that would end the launcher for a failed write: a closed standard output (SIGPIPE)
// and a file-size limit (SIGXFSZ) become error returns instead. The game starts with every
// signal in its default state. Call it first.
void platform_ignore_write_signals();

// What a system error number means, in a few words that fit after "Could not write quel.ini
// (...)": "the disk is full", "permission denied". code is an errno on Linux and a GetLastError
// value on Windows; a number without words of its own gets the system's own text. Never null;
// the text stays valid until the next call.
const char* platform_error_words(unsigned long code);

// How the game ended, as the system tells it.
struct GameEnd {
    int exit_code = 0;        // what it exited with; on Windows all 32 bits, read as signed
    int signal = 0;           // POSIX: the signal that ended it, 0 when it exited by itself
    unsigned long error = 0;  // the system's error number when it has ended but how cannot be read
};
// The running game. handle is a pid on POSIX and a process HANDLE on Windows. A game that
// starts programs of its own and ends before them (a stub that starts the real game) is
// running until the last of them has ended: Linux takes them in as the launcher's children
// (a child subreaper), Windows holds them in a job object.
struct GameProcess {
    intptr_t handle;
    bool running;
    intptr_t job;          // Windows: the job object the game and its programs run in; 0 without one
    intptr_t other_child;  // POSIX: a child the launcher had before the game (a file dialog)
    bool first_ended;      // the program started has ended, and first_end says how
    GameEnd first_end;
};
// Starts game_path with the arguments "--config" config_file in work_dir. On failure
// error_code holds the system's error number.
bool platform_start_game(const char* game_path, const char* config_file, const char* work_dir, GameProcess& process,
                         unsigned long& error_code);

// Polls without blocking. When the game and every program it started have ended: fills end
// with how the program started ended, releases the handles, clears running and returns true.
bool platform_poll_game(GameProcess& process, GameEnd& end);

// A signal that ended a program, in a few words ("segmentation fault", "killed"). crash is
// set for the signals that a fault in the program itself raises. Never null; the text stays
// valid until the next call.
const char* platform_signal_words(int signal, bool& crash);

// The start failures that the launcher words in its own way; every other error number is
// START_FAILED_OTHERWISE (platform_error_words then says why).
enum StartFailure {
    START_FAILED_OTHERWISE,
    START_NOT_EXECUTABLE,     // the file may not be run (POSIX: no execute permission)
    START_NOT_A_PROGRAM,      // no program format this system runs
    START_SOMETHING_MISSING,  // a file the start needs is missing (POSIX: ENOENT)
    START_NEEDS_ELEVATION,    // Windows: its manifest asks for an administrator
};
StartFailure platform_start_failure(unsigned long error_code);

enum FileDialogKind { DIALOG_OPEN_CARTRIDGE, DIALOG_SAVE_HIGH_SCORES };
// DIALOG_FAILED: no dialog could be shown though one is there (a program that cannot start or
// ends with an error, a system dialog that reports one); FileDialog::failure says why.
enum FileDialogResult { DIALOG_CHOSEN, DIALOG_CANCELLED, DIALOG_FAILED };

// A file dialog that runs beside the launcher's window. On Linux it is a helper program that
// the main loop polls while the window keeps drawing; on Windows the system dialog is modal,
// so it has ended by the time platform_start_file_dialog returns.
struct FileDialog {
    bool running = false;  // started and not yet seen to end
    FileDialogKind kind = DIALOG_OPEN_CARTRIDGE;
    intptr_t process = 0;                        // the helper's pid (POSIX)
    int output = -1;                             // the read end of its standard output (POSIX), -1 when closed
    std::string answer;                          // what it printed so far (POSIX); the chosen path (Windows)
    FileDialogResult result = DIALOG_CANCELLED;  // the outcome, once known (Windows: at once)
    // What went wrong, for the status line: each dialog tried and why it did not serve, as
    // "zenity ended with exit code 255; kdialog is not installed".
    std::string failure;
    // POSIX: the helper program tried last (-1: none yet), whether one that is installed
    // failed, and what the next one is started with when one fails.
    int program = -1;
    bool program_failed = false;
    std::string initial_path;
    unsigned long owner = 0;
};
// Starts the Open (cartridge) or Save (high scores) dialog at initial_path, in front of owner
// where the system allows. initial_path is a folder ending in its separator, or a folder and
// the file name the dialog proposes; "" lets the dialog start where it likes. False when no
// dialog is installed here; otherwise dialog.running is set until platform_poll_file_dialog
// sees the dialog end (a failure to start is seen at the first poll).
bool platform_start_file_dialog(FileDialogKind kind, const char* initial_path, SDL_Window* owner, FileDialog& dialog);
// Looks at a running dialog without blocking. True once it has ended: running is cleared and
// result holds the outcome, with the chosen path in out on DIALOG_CHOSEN (a path that does not
// fit in out_size is DIALOG_CANCELLED, never a shortened path to another file). On Linux a
// helper program that fails hands over to the next one, and the poll goes on.
bool platform_poll_file_dialog(FileDialog& dialog, FileDialogResult& result, char* out, size_t out_size);
// Ends a dialog that is still open (the launcher is quitting); its answer is dropped.
void platform_close_file_dialog(FileDialog& dialog);
#ifndef _WIN32
// platform_start_file_dialog with the owner given by its X11 window id (0 for none).
bool start_file_dialog_attached(FileDialogKind kind, const char* initial_path, unsigned long x11_window,
                                FileDialog& dialog);
#endif
// Keeps the running dialog's window (found by the helper program's id) above the owner's,
// where the dialog program did not do it itself: on X11 it becomes transient for the owner.
// True once the dialog's window was found and marked (or nothing needs doing); the caller
// asks again until then.
bool platform_keep_dialog_above(SDL_Window* owner, intptr_t process);
// Raises the running dialog's windows over the owner's (a click on the launcher while the
// dialog runs).
void platform_raise_dialog(SDL_Window* owner, intptr_t process);
// True when path names an existing folder (a dialog can start there).
bool platform_is_folder(const char* path);

// One entry of a folder as a file chooser offers it.
struct FolderEntry {
    std::string name;           // in the system's text (Windows: the ANSI form, '?' where it has none)
    bool folder = false;        // a folder, or a link to one (or a link that loops, whose open then fails)
    bool no_ansi_form = false;  // Windows: the name has a character outside the ANSI code page
    bool operator==(const FolderEntry&) const = default;
};
// The entries of a folder in the order the system keeps them, without "." and "..", hidden
// ones (Linux: a name starting with "."; Windows: the hidden attribute) and what is neither a
// file nor a folder (pipes, sockets, devices). Links are followed. One pass over the folder;
// an entry's own type is asked for only where the listing does not say it (links included).
// False when the folder cannot be read, with the system's error number in error.
bool platform_list_folder(const std::string& folder, std::vector<FolderEntry>& entries, unsigned long& error);
// The user's home folder, ending in its separator; "" when the system names none.
std::string platform_home_dir();
// The removable media mounted now, each a folder ending in its separator: Linux, the folders
// under /run/media/<user>/ and /media/<user>/; Windows, every drive letter present ("C:\").
std::vector<std::string> platform_media_places();
// The folder's separator: "/" on Linux, "\\" on Windows.
#ifdef _WIN32
constexpr char PLATFORM_SEPARATOR = '\\';
#else
constexpr char PLATFORM_SEPARATOR = '/';
#endif

// Draws the window's icon as size x size ARGB8888 pixels, rows from the top; a picture of
// another length is left out.
using IconPicture = std::vector<uint32_t> (*)(int size);
// Gives the window its icon, drawn by picture at only the sizes the window system takes
// (X11: every one of sizes, in _NET_WM_ICON; elsewhere on Linux the one closest to 64,
// through SDL). On Windows nothing is drawn or set: the window class already carries the
// exe's icon, which holds the same picture at the system's own sizes.
void platform_set_window_icon(SDL_Window* window, std::span<const int> sizes, IconPicture picture);

// Paths and texts are UTF-8 on Linux; on Windows they are in the ANSI code page, where a
// character is one byte, or two in a double-byte code page.
#ifdef _WIN32
constexpr bool PLATFORM_TEXT_UTF8 = false;
#else
constexpr bool PLATFORM_TEXT_UTF8 = true;
#endif

#ifdef _WIN32
// The character that begins at text (not at its end) in the code page, as a Unicode code point,
// and its length in bytes: a lead byte and its trail byte are one character of a double-byte
// code page. A byte, or a pair, the code page has no character for is U+FFFD, one byte long.
uint32_t decode_code_page_char(unsigned code_page, const char* text, int& length);
// decode_code_page_char in the system's ANSI code page, the one the launcher's texts are in.
uint32_t platform_decode_ansi_char(const char* text, int& length);
#endif

// UTF-8 from SDL into the system's text (the ANSI code page on Windows, a plain copy where
// paths are UTF-8), cut to size - 1 bytes and, on Linux, never inside a character. False when
// the text had to be cut.
bool utf8_to_ansi(const char* text, char* out, size_t size);
// False when the UTF-8 text has a character that the system's text cannot hold (on Windows a
// character outside the ANSI code page; never where texts are UTF-8). Converted, such a path
// would name another file.
bool utf8_has_ansi_form(const char* text);

// True when path begins with folder as the file system compares names: with case on Linux,
// without case on Windows.
bool platform_path_starts_with(const char* path, const char* folder);

// The DPI at which one design length is one pixel: a scale of 1.
constexpr float BASE_DPI = 96.0f;

// The desktop's own DPI setting where the system has one beside the display's (Linux: the
// Xft.dpi resource of the X server, else the toolkits' GDK_SCALE or QT_SCALE_FACTOR times 96);
// 0 when there is none, and always 0 unless SDL draws on a desktop (x11, wayland). Asked only
// when SDL reports no DPI.
float platform_desktop_dpi();

// True under a full-screen game-mode compositor (XDG_CURRENT_DESKTOP is "gamescope", or
// GAMESCOPE_WAYLAND_DISPLAY is set): a window there is stretched to the screen, so it is
// better opened at the full usable size.
bool platform_game_mode_compositor();

#ifndef _WIN32
// The two sources of platform_desktop_dpi, apart: the Xft.dpi value of an X resource text (as
// the RESOURCE_MANAGER property keeps it, one "name:\tvalue" a line), and 96 times the first
// usable of the scale factors GDK_SCALE (a whole number) and QT_SCALE_FACTOR. 0 when none.
float desktop_dpi_from_resources(const char* resources);
float desktop_dpi_from_scale_factors(const char* gdk_scale, const char* qt_scale_factor);
#endif
