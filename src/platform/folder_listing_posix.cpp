// Folders for the file chooser on Linux: one readdir pass, a stat only for links and for
// entries whose type the file system does not report.
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

enum EntryKind { KIND_LEFT_OUT, KIND_FILE, KIND_FOLDER };

EntryKind kind_of_mode(mode_t mode)
{
    if (S_ISDIR(mode)) return KIND_FOLDER;
    if (S_ISREG(mode)) return KIND_FILE;
    return KIND_LEFT_OUT;
}

// What the entry is once links are followed.
EntryKind followed_kind(int folder_fd, const char* name)
{
    struct stat info;
    if (fstatat(folder_fd, name, &info, 0) == 0) return kind_of_mode(info.st_mode);
    // A link that loops shows as a folder whose open fails and says why; a link to nothing
    // is a file that is not there, as a dialog shows it.
    if (errno == ELOOP) return KIND_FOLDER;
    if (fstatat(folder_fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) return KIND_FILE;
    return KIND_LEFT_OUT;
}

EntryKind kind_of(int folder_fd, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR: return KIND_FOLDER;
    case DT_REG: return KIND_FILE;
    case DT_LNK:
    case DT_UNKNOWN: return followed_kind(folder_fd, entry.d_name);
    default: return KIND_LEFT_OUT;
    }
}

std::string with_separator(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

bool platform_list_folder(const std::string& folder, std::vector<FolderEntry>& entries, unsigned long& error)
{
    entries.clear();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        error = static_cast<unsigned long>(errno);
        return false;
    }
    const int fd = dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) break;
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        const EntryKind kind = kind_of(fd, *entry);
        if (kind == KIND_LEFT_OUT) continue;
        entries.push_back(FolderEntry{entry->d_name, kind == KIND_FOLDER, false});
    }
    const int read_error = errno;
    closedir(dir);
    if (read_error != 0) {
        entries.clear();
        error = static_cast<unsigned long>(read_error);
        return false;
    }
    return true;
}

std::string platform_home_dir()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return home && *home ? with_separator(home) : std::string();
}

std::vector<std::string> platform_media_places()
{
    std::vector<std::string> places;
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_name) return places;
    for (const char* base : {"/run/media/", "/media/"}) {
        const std::string folder = std::string(base) + user->pw_name + "/";
        std::vector<FolderEntry> mounts;
        unsigned long error = 0;
        if (!platform_list_folder(folder, mounts, error)) continue;
        for (const FolderEntry& mount : mounts)
            if (mount.folder) places.push_back(folder + mount.name + "/");
    }
    return places;
}
