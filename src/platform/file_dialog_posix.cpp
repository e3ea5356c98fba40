// The file dialogs for Linux and other POSIX desktops.
//
// Shows the cartridge's Open dialog or the top scores' Save dialog with zenity, or with
// kdialog where zenity is missing or fails, each found on PATH and started directly with an
// argument list (never through a shell, so no path can turn into a command). The program
// runs beside the launcher, attached to its X11 window where there is one; the main loop
// polls it, reading its standard output without blocking, and the chosen path comes back
// there when it ends.
// Requires: POSIX.1-2008 (posix_spawn, pipe2 with O_CLOEXEC and O_NONBLOCK), SDL 2
// (SDL_syswm.h) for the owner window's X11 id.
#ifndef _WIN32

#include "platform/platform.h"

#include <SDL_syswm.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The same words and file types as the system dialogs on Windows.
const char* const CARTRIDGE_TITLE = "The cartridge";
const char* const HIGH_SCORES_TITLE = "Where to keep the top scores";
const char* const HIGH_SCORES_EXTENSION = ".hiscore";
// Longer output cannot be one path; the rest is read and dropped.
constexpr size_t MAX_DIALOG_OUTPUT = 65536;

std::vector<std::string> zenity_arguments(const std::string& program, FileDialogKind kind, const char* initial_path,
                                          unsigned long owner)
{
    bool open = kind == DIALOG_OPEN_CARTRIDGE;
    std::vector<std::string> args = {program, "--file-selection"};
    // Kept in front of the launcher's window, as a modal dialog would be.
    if (owner) args.push_back("--attach=" + std::to_string(owner));
    if (!open) args.push_back("--save");
    args.push_back(std::string("--title=") + (open ? CARTRIDGE_TITLE : HIGH_SCORES_TITLE));
    // A name ending in the separator starts the dialog in that folder; a file name after it
    // is proposed.
    if (initial_path && *initial_path) args.push_back(std::string("--filename=") + initial_path);
    // GTK matches patterns with case, the Windows dialog without; both spellings are listed.
    if (open)
        args.push_back("--file-filter=SNES cartridges (*.sfc, *.smc) | *.sfc *.smc *.SFC *.SMC");
    else
        args.push_back("--file-filter=Top scores (*.hiscore) | *.hiscore *.HISCORE");
    args.push_back("--file-filter=All files | *");
    return args;
}

std::vector<std::string> kdialog_arguments(const std::string& program, FileDialogKind kind, const char* initial_path,
                                           unsigned long owner)
{
    bool open = kind == DIALOG_OPEN_CARTRIDGE;
    std::string dir = initial_path && *initial_path ? initial_path : ".";
    std::vector<std::string> args = {program};
    if (owner) {
        args.push_back("--attach");
        args.push_back(std::to_string(owner));
    }
    std::vector<std::string> rest = {"--title", open ? CARTRIDGE_TITLE : HIGH_SCORES_TITLE,
                                     open ? "--getopenfilename" : "--getsavefilename", dir,
                                     open ? "*.sfc *.smc *.SFC *.SMC|SNES cartridges (*.sfc, *.smc)\n*|All files"
                                          : "*.hiscore *.HISCORE|Top scores (*.hiscore)\n*|All files"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// Asks the program to end and reaps it, so that no zombie is left behind: one that has not
// ended a moment after SIGTERM (it ignores the signal, or hangs) is killed.
void end_program(pid_t pid)
{
    kill(pid, SIGTERM);
    // 200 looks, 5 ms apart: a second at most.
    for (int look = 0; look < 200; look++) {
        pid_t reaped = waitpid(pid, nullptr, WNOHANG);
        if (reaped == pid || (reaped < 0 && errno != EINTR)) return;
        const struct timespec pause = {0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
}

// Starts the program with its output on a pipe that the launcher reads without blocking; 0,
// or the errno value that kept it from running (ENOENT: it is not on PATH).
int spawn_with_output(const std::vector<std::string>& args, FileDialog& dialog)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // Toolkit warnings would only clutter the launcher's own error output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Found on PATH by the spawn itself; a program that is not there fails it with ENOENT.
    int spawn_error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Only the launcher's end waits for nothing; the program writes as it likes.
    if (spawn_error == 0 && fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) {
        spawn_error = errno;
        end_program(pid);
    }
    if (spawn_error != 0) {
        close(fds[0]);
        return spawn_error;
    }
    dialog.process = pid;
    dialog.output = fds[0];
    dialog.answer.clear();
    return 0;
}

// Reads what the program has written so far; closes the pipe at its end.
void read_output(FileDialog& dialog)
{
    char buffer[4096];
    while (dialog.output >= 0) {
        ssize_t n = read(dialog.output, buffer, sizeof buffer);
        if (n > 0) {
            if (dialog.answer.size() < MAX_DIALOG_OUTPUT) dialog.answer.append(buffer, size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            close(dialog.output);
            dialog.output = -1;
        }
    }
}

bool has_extension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// What the ended program's output means, once it ended with exit code 0.
FileDialogResult chosen_path(const FileDialog& dialog, char* out, size_t out_size)
{
    // The path is followed by one line feed; any other line break stays in and is refused
    // by the caller, since a quel.ini line cannot hold it.
    std::string path = dialog.answer;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (path.empty()) return DIALOG_CANCELLED;
    // As the Windows Save dialog does, a name typed without an extension gets the default one.
    if (dialog.kind == DIALOG_SAVE_HIGH_SCORES && !has_extension(path)) path += HIGH_SCORES_EXTENSION;
    if (path.size() >= out_size) return DIALOG_CANCELLED;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return DIALOG_CHOSEN;
}

// Both programs end with 0 when a file was chosen and with 1 when the user cancelled; any
// other exit, or a signal, is an error.
constexpr int EXIT_CANCELLED = 1;

using Arguments = std::vector<std::string> (*)(const std::string& program, FileDialogKind kind,
                                               const char* initial_path, unsigned long owner);
struct DialogProgram {
    const char* name;
    Arguments arguments;
};
// zenity first; kdialog where zenity is missing, cannot start or fails.
const DialogProgram PROGRAMS[] = {{"zenity", zenity_arguments}, {"kdialog", kdialog_arguments}};
constexpr int PROGRAM_COUNT = int(sizeof PROGRAMS / sizeof PROGRAMS[0]);

const char* program_name(int program) { return program >= 0 && program < PROGRAM_COUNT ? PROGRAMS[program].name : "?"; }

void note_failure(FileDialog& dialog, const std::string& words)
{
    if (!dialog.failure.empty()) dialog.failure += "; ";
    dialog.failure += words;
}

std::string exit_words(const char* program, int status)
{
    if (WIFSIGNALED(status)) {
        const char* signal_name = strsignal(WTERMSIG(status));
        return std::string(program) + " was ended by signal " + std::to_string(WTERMSIG(status)) +
               (signal_name ? std::string(" (") + signal_name + ")" : "");
    }
    return std::string(program) + " ended with exit code " + std::to_string(WEXITSTATUS(status));
}

// Whether a file of that name is in a folder of PATH, whatever it is.
bool on_path(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0;;) {
        const size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty()) folder = ".";
        struct stat info;
        if (stat((folder + "/" + name).c_str(), &info) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Starts the programs from the one after the last tried, until one runs; what kept each of
// the others from running goes into the failure text. False when none runs.
bool start_next_program(FileDialog& dialog)
{
    while (dialog.program + 1 < PROGRAM_COUNT) {
        const DialogProgram& program = PROGRAMS[++dialog.program];
        const int error = spawn_with_output(
            program.arguments(program.name, dialog.kind, dialog.initial_path.c_str(), dialog.owner), dialog);
        if (error == 0) return true;
        if (error == ENOENT && !on_path(program.name)) {
            note_failure(dialog, std::string(program.name) + " is not installed");
        } else if (error == ENOENT) {
            // A script whose interpreter is missing, for one.
            note_failure(dialog, std::string(program.name) + " could not be started (a file it needs is missing)");
            dialog.program_failed = true;
        } else {
            note_failure(dialog,
                         std::string(program.name) + " could not be started (" + platform_error_words(error) + ")");
            dialog.program_failed = true;
        }
    }
    return false;
}

unsigned long x11_window_id(SDL_Window* window)
{
    if (!window) return 0;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (wm.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(wm.info.x11.window);
#endif
    return 0;
}

}  // namespace

bool platform_is_folder(const char* path)
{
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool start_file_dialog_attached(FileDialogKind kind, const char* initial_path, unsigned long x11_window,
                                FileDialog& dialog)
{
    dialog = FileDialog{};
    dialog.kind = kind;
    dialog.initial_path = initial_path ? initial_path : "";
    dialog.owner = x11_window;
    if (!start_next_program(dialog)) {
        // Not one is installed: there is no dialog here. One that is but would not start is a
        // failure, known at once.
        if (!dialog.program_failed) return false;
        dialog.result = DIALOG_FAILED;
    }
    dialog.running = true;
    return true;
}

bool platform_start_file_dialog(FileDialogKind kind, const char* initial_path, SDL_Window* owner, FileDialog& dialog)
{
    return start_file_dialog_attached(kind, initial_path, x11_window_id(owner), dialog);
}

bool platform_poll_file_dialog(FileDialog& dialog, FileDialogResult& result, char* out, size_t out_size)
{
    if (!dialog.running) return false;
    if (dialog.process <= 0) {
        // It failed as it started.
        dialog.running = false;
        result = dialog.result;
        return true;
    }
    read_output(dialog);
    // The output may end a moment before the program does; it has ended only once reaped.
    int status = 0;
    pid_t pid = static_cast<pid_t>(dialog.process);
    pid_t reaped = waitpid(pid, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR)) return false;
    read_output(dialog);
    if (dialog.output >= 0) close(dialog.output);
    dialog.output = -1;
    dialog.process = 0;
    if (reaped < 0) {
        // Reaped elsewhere: nothing to trust, and nothing to tell.
        result = DIALOG_CANCELLED;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result = chosen_path(dialog, out, out_size);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_CANCELLED) {
        result = DIALOG_CANCELLED;
    } else {
        // An error is never a cancel: the next program gets its turn.
        note_failure(dialog, exit_words(program_name(dialog.program), status));
        dialog.program_failed = true;
        if (start_next_program(dialog)) return false;
        result = DIALOG_FAILED;
    }
    dialog.running = false;
    dialog.result = result;
    // A program that failed before the one that answered is no failure of the dialog.
    if (result != DIALOG_FAILED) dialog.failure.clear();
    return true;
}

void platform_close_file_dialog(FileDialog& dialog)
{
    if (!dialog.running) return;
    // A dialog that failed before any program ran has none to end.
    if (dialog.process > 0) end_program(static_cast<pid_t>(dialog.process));
    if (dialog.output >= 0) close(dialog.output);
    dialog.output = -1;
    dialog.running = false;
    dialog.process = 0;
}

#endif  // _WIN32
