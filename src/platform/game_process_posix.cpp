// The game as a child process on Linux: started without a shell, and waited for until it and
// every program it started have ended.
// Requires: posix_spawn_file_actions_addchdir_np (glibc 2.29+); closes the launcher's
// descriptors in the game with posix_spawn_file_actions_addclosefrom_np where glibc has it
// (2.34+); PR_SET_CHILD_SUBREAPER (Linux 3.4+) and /proc/<pid>/task/<tid>/children.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The launcher's children now, from every thread's list (an orphan taken in goes to any of
// them). Empty where the system does not list children.
std::vector<pid_t> launcher_children()
{
    std::vector<pid_t> children;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return children;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        const std::string path = std::string("/proc/self/task/") + task->d_name + "/children";
        if (std::FILE* file = std::fopen(path.c_str(), "re")) {
            long pid = 0;
            while (std::fscanf(file, "%ld", &pid) == 1) children.push_back(static_cast<pid_t>(pid));
            std::fclose(file);
        }
    }
    closedir(tasks);
    return children;
}

// Reaps what the game left behind that has ended; true while any of it still runs.
bool game_programs_running(const GameProcess& process)
{
    bool running = false;
    for (pid_t child : launcher_children()) {
        if (child == static_cast<pid_t>(process.other_child)) continue;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == 0) running = true;
    }
    return running;
}

// How the program started ended, from its status; false while it only stopped or went on.
bool read_end(int status, GameEnd& end)
{
    if (WIFEXITED(status)) {
        end.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // Kept apart from the exit code: 139 could be a code of the game's own.
        end.signal = WTERMSIG(status);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool platform_start_game(const char* game_path, const char* config_file, const char* work_dir, GameProcess& process,
                         unsigned long& error_code)
{
    process = GameProcess{};
    error_code = 0;
    // A file dialog's program that runs now is the launcher's, not the game's.
    const std::vector<pid_t> before = launcher_children();
    process.other_child = before.empty() ? 0 : before.front();

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int error = posix_spawn_file_actions_init(&actions);
    if (error != 0) {
        error_code = static_cast<unsigned long>(error);
        return false;
    }
    error = posix_spawnattr_init(&attributes);
    if (error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        error_code = static_cast<unsigned long>(error);
        return false;
    }

    if (work_dir && work_dir[0]) error = posix_spawn_file_actions_addchdir_np(&actions, work_dir);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The game inherits none of the launcher's files, windows or sockets.
    if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // Signals the launcher (or SDL) ignores or blocks start out in their default state.
    sigset_t all_signals, no_signals;
    sigfillset(&all_signals);
    sigemptyset(&no_signals);
    if (error == 0) error = posix_spawnattr_setsigdefault(&attributes, &all_signals);
    if (error == 0) error = posix_spawnattr_setsigmask(&attributes, &no_signals);
    if (error == 0) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // What the game starts and leaves behind comes to the launcher, not to init, so that the
    // game counts as running until the last of it has ended.
    if (error == 0) prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t pid = 0;
    if (error == 0) {
        // The argument list goes to the game as it is: no shell sees the paths.
        char* argv[] = {const_cast<char*>(game_path), const_cast<char*>("--config"), const_cast<char*>(config_file),
                        nullptr};
        // glibc reports a failed chdir or exec in the child as posix_spawn's own result,
        // so a game that cannot run never looks like one that exited with 127.
        error = posix_spawn(&pid, game_path, &actions, &attributes, argv, environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        error_code = static_cast<unsigned long>(error);
        return false;
    }
    process.handle = static_cast<intptr_t>(pid);
    process.running = true;
    return true;
}

bool platform_poll_game(GameProcess& process, GameEnd& end)
{
    if (!process.running) return false;
    if (!process.first_ended) {
        int status = 0;
        pid_t result = waitpid(static_cast<pid_t>(process.handle), &status, WNOHANG);
        if (result == 0) return false;
        GameEnd first;
        if (result < 0) {
            if (errno == EINTR) return false;
            // The child is gone without a status to read (reaped elsewhere): it has ended, and
            // how is unknown.
            first.error = static_cast<unsigned long>(errno);
        } else if (!read_end(status, first)) {
            return false;  // stopped or continued: still running
        }
        process.first_end = first;
        process.first_ended = true;
        process.handle = 0;
    }
    if (game_programs_running(process)) return false;
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    end = process.first_end;
    process.running = false;
    process.first_ended = false;
    return true;
}
