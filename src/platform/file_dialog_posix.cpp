// platform_file_dialog for Linux and other POSIX desktops.
//
// Shows the cartridge's Open dialog or the top scores' Save dialog with zenity, or with
// kdialog where only that is installed, each found on PATH and started directly with an
// argument list (never through a shell, so no path can turn into a command). The launcher
// waits for the program to end, as it waits for a modal dialog elsewhere; the chosen path
// comes back on the program's standard output.
// Requires: POSIX.1-2008 (posix_spawn, pipe2 with O_CLOEXEC).
#ifndef _WIN32

#include "platform/platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry means the working folder.
        std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        std::string candidate = dir + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

std::vector<std::string> zenity_arguments(const std::string& program, FileDialogKind kind,
                                          const char* initial_dir)
{
    bool open = kind == DIALOG_OPEN_CARTRIDGE;
    std::vector<std::string> args = {program, "--file-selection"};
    if (!open) args.push_back("--save");
    args.push_back(std::string("--title=") + (open ? CARTRIDGE_TITLE : HIGH_SCORES_TITLE));
    // A name ending in the separator starts the dialog in that folder.
    if (initial_dir && *initial_dir) args.push_back(std::string("--filename=") + initial_dir);
    // GTK matches patterns with case, the Windows dialog without; both spellings are listed.
    if (open)
        args.push_back("--file-filter=SNES cartridges (*.sfc, *.smc) | *.sfc *.smc *.SFC *.SMC");
    else
        args.push_back("--file-filter=Top scores (*.hiscore) | *.hiscore *.HISCORE");
    args.push_back("--file-filter=All files | *");
    return args;
}

std::vector<std::string> kdialog_arguments(const std::string& program, FileDialogKind kind,
                                           const char* initial_dir)
{
    bool open = kind == DIALOG_OPEN_CARTRIDGE;
    std::string dir = initial_dir && *initial_dir ? initial_dir : ".";
    return {program,
            "--title",
            open ? CARTRIDGE_TITLE : HIGH_SCORES_TITLE,
            open ? "--getopenfilename" : "--getsavefilename",
            dir,
            open ? "*.sfc *.smc *.SFC *.SMC|SNES cartridges (*.sfc, *.smc)\n*|All files"
                 : "*.hiscore *.HISCORE|Top scores (*.hiscore)\n*|All files"};
}

// Runs the program with its output on a pipe and waits for it. False when it could not
// start; otherwise exit_status is its wait status.
bool run_and_read(const std::vector<std::string>& args, std::string& output, int& exit_status)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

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
    int spawn_error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawn_error != 0) {
        close(fds[0]);
        return false;
    }

    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            if (output.size() < MAX_DIALOG_OUTPUT) output.append(buffer, size_t(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    while (waitpid(pid, &exit_status, 0) < 0) {
        if (errno != EINTR) {
            exit_status = -1;
            break;
        }
    }
    return true;
}

bool has_extension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

FileDialogResult platform_file_dialog(FileDialogKind kind, const char* initial_dir, SDL_Window* owner,
                                      char* out, size_t out_size)
{
    (void)owner;  // the helper programs open their own top-level window
    std::vector<std::string> args;
    std::string program = find_program("zenity");
    if (!program.empty()) {
        args = zenity_arguments(program, kind, initial_dir);
    } else {
        program = find_program("kdialog");
        if (program.empty()) return DIALOG_UNAVAILABLE;
        args = kdialog_arguments(program, kind, initial_dir);
    }

    std::string output;
    int status = 0;
    if (!run_and_read(args, output, status)) return DIALOG_UNAVAILABLE;
    // Exit code 1 is a cancel; anything else but 0 is a failure, which changes nothing either.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return DIALOG_CANCELLED;

    // The path is followed by one line feed; any other line break stays in and is refused
    // by the caller, since a quel.ini line cannot hold it.
    if (!output.empty() && output.back() == '\n') output.pop_back();
    if (output.empty()) return DIALOG_CANCELLED;
    // As the Windows Save dialog does, a name typed without an extension gets the default one.
    if (kind == DIALOG_SAVE_HIGH_SCORES && !has_extension(output)) output += HIGH_SCORES_EXTENSION;
    // A path that does not fit is a failed dialog, never a shortened path to another file.
    if (output.size() >= out_size) return DIALOG_CANCELLED;
    std::memcpy(out, output.c_str(), output.size() + 1);
    return DIALOG_CHOSEN;
}

#endif  // _WIN32
