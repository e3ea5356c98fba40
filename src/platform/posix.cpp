// The platform layer for Linux (and other POSIX systems with glibc's spawn extensions).
//
// Implements platform.h except the file dialogs (file_dialog_posix.cpp), the desktop's DPI
// (desktop_dpi_posix.cpp), the window's icon and a dialog kept above it (x11_window_posix.cpp),
// the words for errors (error_words_posix.cpp) and for how the game ended
// (program_words_posix.cpp), and the game's process (game_process_posix.cpp).
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#include <vector>

std::string platform_executable_dir()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer) - 1) return "";
    buffer[length] = '\0';
    char* slash = std::strrchr(buffer, '/');
    if (!slash) return "";
    slash[1] = '\0';
    return buffer;
}

bool platform_executable_dir_has_ansi_form() { return true; }

std::string platform_user_settings_dir(bool& no_ansi_form)
{
    no_ansi_form = false;
    // The XDG base directory rules: a relative value is to be ignored.
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home && config_home[0] == '/') return std::string(config_home) + "/quellmire/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/quellmire/";
    return "";
}

bool platform_may_write_file(const char* path) { return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0; }

bool platform_may_create_in(const char* folder)
{
    return faccessat(AT_FDCWD, folder[0] ? folder : ".", W_OK | X_OK, AT_EACCESS) == 0;
}

bool platform_make_folders(const std::string& folder, unsigned long& error)
{
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        error = ENOTDIR;
        return false;
    }
    size_t end = folder.find_last_not_of('/');
    if (end == std::string::npos) {
        error = ENOENT;
        return false;
    }
    size_t slash = folder.rfind('/', end);
    if (slash != std::string::npos && slash > 0 && !platform_make_folders(folder.substr(0, slash), error)) return false;
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    error = static_cast<unsigned long>(errno);
    // Something stands there: made meanwhile, or a link that leads nowhere.
    if (errno == EEXIST) {
        if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
        error = ENOTDIR;
    }
    return false;
}

std::string platform_full_path(const std::string& path)
{
    if (path.empty()) return "";
    std::string joined;
    if (path[0] == '/') {
        joined = path;
    } else {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return "";
        joined = std::string(cwd) + "/" + path;
    }

    // The folder as the system resolves it (links, then ".."), the file name as given: the
    // file need not exist yet.
    size_t slash = joined.rfind('/');
    std::string name = joined.substr(slash + 1);
    if (name != "." && name != "..") {
        std::string folder = slash == 0 ? "/" : joined.substr(0, slash);
        if (char* real = realpath(folder.c_str(), nullptr)) {
            std::string result = real;
            std::free(real);
            if (result.back() != '/') result += '/';
            return result + name;
        }
    } else if (char* real = realpath(joined.c_str(), nullptr)) {
        std::string result = real;
        std::free(real);
        return result;
    }
    // A folder that does not exist (yet): resolved as text.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    if (result.empty()) return "/";
    if (joined.back() == '/') result += '/';
    return result;
}

// Named after the launcher, so that a launcher put into a game's folder never meets the game's
// own fonts/.
std::string platform_font_path(const char* file_name)
{
    return platform_executable_dir() + "quel-launcher-fonts/" + file_name;
}

std::FILE* platform_open_regular(const char* path, OpenProblem* problem)
{
    OpenProblem local;
    OpenProblem& why = problem ? *problem : local;
    why = OpenProblem{};
    // Non-blocking, so that a pipe without a writer cannot hold the launcher up.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why.error = static_cast<unsigned long>(errno);
        why.missing = errno == ENOENT || errno == ENOTDIR;
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        why.error = static_cast<unsigned long>(errno);
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        why.folder = S_ISDIR(info.st_mode);
        why.not_regular = true;
        why.error = static_cast<unsigned long>(why.folder ? EISDIR : ENODEV);
        close(fd);
        errno = static_cast<int>(why.error);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        why.error = static_cast<unsigned long>(errno);
        close(fd);
    }
    return file;
}

namespace {

FileIdentity identity_of(const struct stat& info)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size = static_cast<uint64_t>(info.st_size);
    identity.modify_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.change_ns = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return identity;
}

}  // namespace

FileIdentity platform_identity_of_open(std::FILE* file)
{
    struct stat info;
    return fstat(fileno(file), &info) == 0 ? identity_of(info) : FileIdentity{};
}

FileIdentity platform_identity_of_path(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 ? identity_of(info) : FileIdentity{};
}

int64_t platform_now_ns()
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

namespace {

// The folder that holds path: "." for a bare name, "/" for a name in the root.
std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// As many links as the system itself follows before it gives up on a path.
constexpr int MAX_LINKS_FOLLOWED = 40;

// The file a save must replace: path itself, or where its chain of symbolic links ends. The
// end need not exist (a link to a file not made yet). False on a loop or an unreadable link.
bool follow_links(const char* path, std::string& target)
{
    target = path;
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
        ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
        // A link that grew while we read it is read again on the next round.
        if (length < 0) return false;
        if (static_cast<size_t>(length) >= buffer.size()) continue;
        if (length == 0) {
            errno = ENOENT;
            return false;
        }
        std::string next(buffer.data(), static_cast<size_t>(length));
        // A relative link is relative to the folder that holds it.
        size_t slash = target.rfind('/');
        if (next[0] != '/' && slash != std::string::npos) next = target.substr(0, slash + 1) + next;
        target = next;
    }
    errno = ELOOP;
    return false;
}

bool write_all(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Gives the new file the old one's owner and group. A file that would change hands is not
// saved: the caller is told whose it would have lost.
SaveProblemKind keep_owner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) == 0) return SAVE_NO_PROBLEM;
    return old.st_uid != geteuid() ? SAVE_OWNER_NOT_KEPT : SAVE_GROUP_NOT_KEPT;
}

// Attributes whose loss changes who may use the file or what it holds for its owner; the
// others (security labels, trusted data) are copied where the system lets us.
bool must_keep_attribute(const char* name)
{
    return std::strncmp(name, "system.posix_acl_", 17) == 0 || std::strncmp(name, "user.", 5) == 0;
}

// Copies the old file's ACL and other extended attributes to the new file.
bool copy_attributes(const char* from, int fd)
{
    std::vector<char> names;
    for (;;) {
        ssize_t size = llistxattr(from, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        if (size == 0) return true;
        names.resize(static_cast<size_t>(size));
        size = llistxattr(from, names.data(), names.size());
        if (size >= 0) {
            names.resize(static_cast<size_t>(size));
            break;
        }
        if (errno != ERANGE) return false;  // grew meanwhile: ERANGE, asked again
    }
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (!*name) continue;
        bool must = must_keep_attribute(name);
        ssize_t length;
        for (;;) {
            length = lgetxattr(from, name, nullptr, 0);
            if (length < 0) break;
            value.resize(static_cast<size_t>(length) + 1);
            length = lgetxattr(from, name, value.data(), value.size());
            if (length >= 0 || errno != ERANGE) break;
        }
        if (length < 0) {
            if (errno == ENODATA) continue;  // removed meanwhile
            if (must) return false;
            continue;
        }
        if (fsetxattr(fd, name, value.data(), static_cast<size_t>(length), 0) != 0 && must) return false;
    }
    return true;
}

// Whether the user may write the file itself, as the system judges it: mode, ACL, immutable
// and append-only flags, a read-only file system. Replacing needs only the folder's
// permission, so this is asked first.
SaveProblem check_may_write(const std::string& target)
{
    SaveProblem problem;
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return problem;
    problem.error = static_cast<unsigned long>(errno);
    if (errno == EACCES)
        problem.kind = SAVE_READ_ONLY;
    else if (errno == EPERM)
        problem.kind = SAVE_UNCHANGEABLE;
    else
        problem.kind = SAVE_SYSTEM_ERROR;
    return problem;
}

// An open file description's lock on a whole file: held by one open of the file, not by the
// process, so two saves in one process exclude each other too; works where flock does not
// (NFS takes it on a file opened for writing).
bool lock_whole_file(int fd, bool wait)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole) == 0;
}

// The names saves give their temporary files: the file's name with ".tmp-" and six letters
// of their own; ".tmp" alone is what earlier launchers used.
bool is_temporary_name(const std::string& name, const std::string& base)
{
    if (name.compare(0, base.size(), base) != 0) return false;
    std::string rest = name.substr(base.size());
    return rest == ".tmp" || (rest.size() == 11 && rest.compare(0, 5, ".tmp-") == 0);
}

// Removes what dead saves left beside the file: a link (no save makes one), or a file that no
// save holds locked and that is older than this save's start. A live save locks its file the
// moment it makes it, and a save holding the lock between saves made it later. Nothing is
// followed; a folder that cannot be listed keeps its leftovers.
void clear_leftovers(const std::string& target, int64_t started_ns)
{
    std::string folder = folder_of(target);
    size_t slash = target.rfind('/');
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = opendir(folder.c_str());
    if (!listing) return;
    while (struct dirent* entry = readdir(listing)) {
        if (!is_temporary_name(entry->d_name, base)) continue;
        std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0) continue;
        if (S_ISLNK(info.st_mode)) {
            unlink(path.c_str());
            continue;
        }
        if (!S_ISREG(info.st_mode)) continue;
        if (static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec >= started_ns) continue;
        int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened;
        // Unlinked only while locked by us and still the file at the name.
        if (lock_whole_file(fd, false) && fstat(fd, &opened) == 0 && lstat(path.c_str(), &info) == 0 &&
            opened.st_dev == info.st_dev && opened.st_ino == info.st_ino)
            unlink(path.c_str());
        close(fd);
    }
    closedir(listing);
}

// Makes this save's own temporary file beside target, new (never through a name that
// exists) and locked at once, so that no other save takes it for a leftover. -1 with errno
// set when none could be made.
int make_temporary(const std::string& target, mode_t mode, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; attempt++) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            uint64_t mixed = static_cast<uint64_t>(platform_now_ns()) * 6364136223846793005ull + getpid() + attempt;
            for (unsigned char& byte : random) byte = static_cast<unsigned char>(mixed >>= 8);
        }
        name = target + ".tmp-";
        for (unsigned char byte : random) name += letters[byte % (sizeof letters - 1)];
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Where the file system takes no lock, the save's start time keeps it safe instead.
            lock_whole_file(fd, false);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Syncs the folder of path, so that a rename into it is durable; a folder that cannot be
// synced does not undo the rename.
void sync_folder_of(const std::string& path)
{
    int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

struct stat status_of(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) info.st_ino = 0;
    return info;
}

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_ino != 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Puts the written temporary file (made) in target's place. Where the file system can swap two
// names in one step, it does, and then looks at the file it took the place of: another
// program's change in the moment since the last look (a rename over it, a write into it) is
// swapped back in, never lost; the save then starts again. Elsewhere a plain rename.
SaveProblemKind put_in_place(const std::string& temporary, const std::string& target, const struct stat& made,
                             const FileIdentity* read_as)
{
    if (read_as && !read_as->exists) {
        // There was no file: one made meanwhile is not replaced.
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return SAVE_NO_PROBLEM;
        if (errno == EEXIST) return SAVE_CHANGED_MEANWHILE;
        if (errno != EINVAL && errno != ENOSYS) return SAVE_SYSTEM_ERROR;
    } else if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The old file now has the temporary name (and, renamed, a new change time).
        struct stat old = status_of(temporary);
        FileIdentity replaced = platform_identity_of_path(temporary.c_str());
        if (!read_as || (S_ISREG(old.st_mode) && replaced.same_bytes(*read_as))) {
            unlink(temporary.c_str());
            return SAVE_NO_PROBLEM;
        }
        // Changed meanwhile: back it goes. Where something else took the name since, that is
        // the newer file, and the one swapped out is no one's.
        if (!same_file(status_of(target), made) ||
            renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
            unlink(temporary.c_str());
        errno = EAGAIN;
        return SAVE_CHANGED_MEANWHILE;
    } else if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) {
        return SAVE_SYSTEM_ERROR;
    }
    return rename(temporary.c_str(), target.c_str()) == 0 ? SAVE_NO_PROBLEM : SAVE_SYSTEM_ERROR;
}

bool fail(SaveProblem* out, SaveProblemKind kind, int error)
{
    if (out) {
        out->kind = kind;
        out->error = static_cast<unsigned long>(error);
    }
    errno = error;
    return false;
}

}  // namespace

bool platform_save_file(const char* path, const void* data, size_t size, SaveProblem* problem,
                        const FileIdentity* read_as)
{
    if (problem) *problem = SaveProblem{};
    const int64_t started_ns = platform_now_ns();
    std::string target;
    if (!follow_links(path, target)) return fail(problem, SAVE_SYSTEM_ERROR, errno);
    struct stat old;
    bool replacing = lstat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return fail(problem, SAVE_SYSTEM_ERROR, errno);
    // A folder, a device or a pipe is never replaced by a file.
    if (replacing && S_ISDIR(old.st_mode)) return fail(problem, SAVE_IS_FOLDER, EISDIR);
    if (replacing && !S_ISREG(old.st_mode)) return fail(problem, SAVE_NOT_A_FILE, EINVAL);
    if (replacing) {
        SaveProblem denied = check_may_write(target);
        if (denied.kind != SAVE_NO_PROBLEM) return fail(problem, denied.kind, static_cast<int>(denied.error));
    }

    clear_leftovers(target, started_ns);
    // Readable by us alone until it has the old file's owner and mode. A new file gets the
    // usual mode, as the process's mask allows.
    std::string temporary;
    int fd = make_temporary(target, replacing ? 0600 : 0666, temporary);
    if (fd < 0) {
        int error = errno;
        SaveProblemKind kind = error == EACCES || error == EPERM ? SAVE_FOLDER_READ_ONLY
                               : error == ENOENT                 ? SAVE_FOLDER_MISSING
                                                                 : SAVE_SYSTEM_ERROR;
        return fail(problem, kind, error);
    }
    struct stat made {};
    SaveProblemKind kind = SAVE_SYSTEM_ERROR;
    bool ok = fstat(fd, &made) == 0;
    // The file stays 0600 until its owner, group and ACL are the old one's: the mode's group
    // bits show an ACL's mask, which given first would open it to a group the ACL shuts out.
    if (ok && replacing) {
        SaveProblemKind kept = keep_owner(fd, old);
        if (kept != SAVE_NO_PROBLEM) {
            ok = false;
            kind = kept;
        }
    }
    if (ok && replacing && !copy_attributes(target.c_str(), fd)) {
        ok = false;
        kind = SAVE_ATTRIBUTES_NOT_KEPT;
    }
    // Then what the ACL does not carry (set-id and sticky bits); with an ACL, the group bits
    // set its mask to what it was.
    if (ok && replacing && fchmod(fd, old.st_mode & 07777) != 0) ok = false;
    if (ok) ok = write_all(fd, data, size);
    // The rename must never put a file in place whose bytes are still in flight.
    if (ok) ok = fsync(fd) == 0;
    int error = errno;
    // Another program's change since the file was read would be undone by the rename.
    if (ok && read_as && platform_identity_of_path(target.c_str()) != *read_as) {
        ok = false;
        kind = SAVE_CHANGED_MEANWHILE;
        error = EAGAIN;
    }
    // The name must still be this save's file: something else put there would take the place.
    struct stat named;
    if (ok && (lstat(temporary.c_str(), &named) != 0 || named.st_dev != made.st_dev || named.st_ino != made.st_ino)) {
        ok = false;
        kind = SAVE_CHANGED_MEANWHILE;
        error = EAGAIN;
    }
    if (ok) {
        kind = put_in_place(temporary, target, made, read_as);
        ok = kind == SAVE_NO_PROBLEM;
        error = errno;
    }
    // Held open until now: its lock tells other saves it is no leftover.
    if (close(fd) != 0 && ok) {
        // The bytes were synced; a late error from closing does not undo the rename.
        error = errno;
    }
    if (!ok) {
        // Only the file this save made is removed, not one that took its name meanwhile.
        struct stat now;
        if (lstat(temporary.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino)
            unlink(temporary.c_str());
        return fail(problem, kind, error);
    }
    sync_folder_of(target);
    return true;
}

namespace {

volatile sig_atomic_t lock_wait_over = 0;
void end_lock_wait(int) { lock_wait_over = 1; }

// Waits for the lock in the kernel's queue, so a save that keeps coming back never starves
// another; a timer aimed at this thread alone interrupts the wait when wait_ms have passed.
bool wait_for_lock(int fd, unsigned wait_ms)
{
    struct sigaction quiet {
    }, old_action{};
    quiet.sa_handler = end_lock_wait;  // without SA_RESTART: the wait ends with EINTR
    sigemptyset(&quiet.sa_mask);
    if (sigaction(SIGALRM, &quiet, &old_action) != 0) return false;
    sigset_t alarm_only, old_mask;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarm_only, &old_mask);
    lock_wait_over = 0;

    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    timer_t timer;
    bool taken = false;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
        struct itimerspec when {};
        when.it_value.tv_sec = wait_ms / 1000;
        when.it_value.tv_nsec = static_cast<long>(wait_ms % 1000) * 1000000L;
        if (timer_settime(timer, 0, &when, nullptr) == 0) {
            while (!taken && !lock_wait_over) {
                if (lock_whole_file(fd, true))
                    taken = true;
                else if (errno != EINTR)
                    break;
            }
        }
        timer_delete(timer);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGALRM, &old_action, nullptr);
    return taken;
}

}  // namespace

SaveLockResult platform_lock_saves(const char* path, SaveLock& lock, unsigned wait_ms)
{
    lock = SaveLock{};
    std::string target;
    if (!follow_links(path, target)) {
        lock.error = static_cast<unsigned long>(errno);
        return SAVE_LOCK_UNAVAILABLE;
    }
    // A file beside the settings, which a save may open for writing wherever it may make its
    // temporary file: a folder cannot be, and NFS locks only what is open for writing. The
    // holder removes it before it lets go; a save that got the lock on a removed file (or one
    // replaced meanwhile) tries again with the file now at the name.
    const std::string lock_path = target + ".lock";
    for (int attempt = 0; attempt < 100; attempt++) {
        const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = open(lock_path.c_str(), flags | O_CREAT | O_EXCL, 0600);
        const bool made = fd >= 0;
        const bool was_there = fd < 0 && errno == EEXIST;
        if (was_there) fd = open(lock_path.c_str(), flags);
        if (fd < 0) {
            if (was_there && errno == ENOENT) continue;  // removed by its holder in between
            lock.error = static_cast<unsigned long>(errno);
            return SAVE_LOCK_UNAVAILABLE;
        }
        struct stat held {};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            // Something else stands at the name: not ours to lock or remove.
            lock.error = S_ISDIR(held.st_mode) ? EISDIR : ENODEV;
            close(fd);
            return SAVE_LOCK_UNAVAILABLE;
        }
        // Whoever may write the settings may take their lock: it opens as the file does.
        struct stat settings;
        if (made && stat(target.c_str(), &settings) == 0) fchmod(fd, (settings.st_mode & 0666) | 0600);
        bool taken = lock_whole_file(fd, false);
        if (!taken && errno != EAGAIN && errno != EACCES) {
            // A file system that takes no lock: the save goes on without, and says so. Where
            // no lock can be had, nobody holds the file it made.
            lock.error = static_cast<unsigned long>(errno);
            if (made) unlink(lock_path.c_str());
            close(fd);
            return SAVE_LOCK_UNAVAILABLE;
        }
        if (!taken && !(wait_ms > 0 && wait_for_lock(fd, wait_ms))) {
            close(fd);
            return SAVE_LOCK_BUSY;
        }
        struct stat named;
        if (fstat(fd, &held) == 0 && lstat(lock_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            lock.handle = fd;
            lock.path = lock_path;
            return SAVE_LOCK_TAKEN;
        }
        close(fd);
    }
    lock.error = EAGAIN;
    return SAVE_LOCK_UNAVAILABLE;
}

void platform_unlock_saves(SaveLock& lock)
{
    if (lock.handle < 0) return;
    // Removed while still held, so no save ever takes a lock on a file about to go.
    unlink(lock.path.c_str());
    close(static_cast<int>(lock.handle));
    lock.handle = -1;
}

void platform_ignore_write_signals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool utf8_to_ansi(const char* text, char* out, size_t size)
{
    if (size == 0) return text[0] == '\0';
    size_t length = std::strlen(text);
    bool whole = length <= size - 1;
    if (!whole) {
        length = size - 1;
        // Never half a character: step back over the continuation bytes at the cut.
        for (int back = 0; back < 3 && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80; ++back)
            --length;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
    return whole;
}

bool utf8_has_ansi_form(const char*) { return true; }

// Linux file names are bytes: "Quel" and "quel" are two folders.
bool platform_path_starts_with(const char* path, const char* folder)
{
    return std::strncmp(path, folder, std::strlen(folder)) == 0;
}
