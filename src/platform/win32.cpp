// The platform layer for Windows: every function of platform.h on the Win32 calls, plus what
// the entry point needs (entry.h).
//
// Text is single-byte throughout: paths and names are in the ANSI code page, so every call
// here is the "A" form.
// Requires: 64-bit Windows, comdlg32 (loaded when a dialog opens), and SDL 2 (SDL_syswm.h) for
// the dialogs' owner window.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the other system headers build on it.
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/entry.h"
#include "platform/path_size.h"
#include "platform/platform.h"
#include "platform/replace_file_win32.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The record sizes the dialogs and CreateProcessA expect from a 64-bit program.
static_assert(sizeof(OPENFILENAMEA) == 152, "OPENFILENAMEA is 152 bytes on x64");
static_assert(sizeof(STARTUPINFOA) == 104, "STARTUPINFOA is 104 bytes on x64");

namespace {

constexpr DWORD MODULE_PATH_SIZE = 260;
constexpr UINT WINDOWS_DIR_SIZE = 260;
constexpr size_t FONT_PATH_SIZE = 324;
constexpr size_t COMMAND_LINE_SIZE = 2112;
constexpr DWORD DIALOG_FILE_SIZE = 260;

constexpr DWORD OPEN_CARTRIDGE_FLAGS = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD SAVE_HIGH_SCORES_FLAGS = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
static_assert(OPEN_CARTRIDGE_FLAGS == 0x180C && SAVE_HIGH_SCORES_FLAGS == 0x80C, "dialog flags");

// Filter lists: pairs of label and pattern, each ending in NUL, the list in a second NUL.
constexpr char CARTRIDGE_FILTER[] = "SNES cartridges (*.sfc, *.smc)\0*.sfc;*.smc\0All files\0*.*\0";
constexpr char HIGH_SCORES_FILTER[] = "Top scores (*.hiscore)\0*.hiscore\0All files\0*.*\0";

bool usable_handle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

std::string platform_executable_dir()
{
    char buffer[MODULE_PATH_SIZE];
    DWORD length = GetModuleFileNameA(nullptr, buffer, MODULE_PATH_SIZE);
    // 0 is a failure and a full buffer a path that was cut: neither names the folder.
    if (length < 1 || length >= MODULE_PATH_SIZE) return "";
    buffer[length] = '\0';
    char* cut = nullptr;
    for (char* p = buffer; *p; ++p)
        if (*p == '\\' || *p == '/') cut = p;
    if (!cut) return "";
    cut[1] = '\0';
    return buffer;
}

namespace {

// A known folder's path with a separator at its end, in the ANSI code page; "" when there is
// none or it has no ANSI form (no_ansi_form then set).
std::string known_folder(REFKNOWNFOLDERID id, const wchar_t* below, bool& no_ansi_form)
{
    no_ansi_form = false;
    PWSTR wide = nullptr;
    if (SHGetKnownFolderPath(id, 0, nullptr, &wide) != S_OK) {
        CoTaskMemFree(wide);
        return "";
    }
    std::wstring folder = std::wstring(wide) + below;
    CoTaskMemFree(wide);
    BOOL used_default = FALSE;
    bool utf8 = GetACP() == CP_UTF8;
    int size = WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, nullptr, 0, nullptr,
                                   utf8 ? nullptr : &used_default);
    if (size <= 0 || used_default) {
        no_ansi_form = true;
        return "";
    }
    std::vector<char> ansi(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, ansi.data(), size, nullptr,
                        utf8 ? nullptr : &used_default);
    return ansi.data();
}

}  // namespace

std::string platform_user_settings_dir(bool& no_ansi_form)
{
    return known_folder(FOLDERID_LocalAppData, L"\\Quellmire\\", no_ansi_form);
}

bool platform_may_write_file(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    HANDLE probe = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_ACCESS_DENIED;
    CloseHandle(probe);
    return true;
}

bool platform_may_create_in(const char* folder)
{
    // Asked by trying: a file made new and deleted at once.
    std::string probe = std::string(folder[0] ? folder : ".\\") + "quel-launcher-probe.tmp";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

bool platform_make_folders(const std::string& folder, unsigned long& error)
{
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        error = ERROR_DIRECTORY;
        return false;
    }
    size_t end = folder.find_last_not_of("\\/");
    if (end == std::string::npos) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    size_t slash = folder.find_last_of("\\/", end);
    if (slash != std::string::npos && slash > 2 && !platform_make_folders(folder.substr(0, slash), error)) return false;
    if (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
    error = GetLastError();
    return false;
}

bool platform_executable_dir_has_ansi_form()
{
    wchar_t wide[32768];
    DWORD length = GetModuleFileNameW(nullptr, wide, 32768);
    if (length == 0 || length >= 32768) return true;  // unknown: the folder's own checks decide
    if (GetACP() == CP_UTF8) return true;
    BOOL used_default = FALSE;
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(length), nullptr, 0, nullptr,
                                   &used_default);
    return size > 0 && !used_default;
}

std::string platform_full_path(const std::string& path)
{
    if (path.empty()) return "";
    char buffer[PATH_SIZE];
    if (!_fullpath(buffer, path.c_str(), sizeof buffer)) return "";
    return buffer;
}

std::string platform_font_path(const char* file_name)
{
    char windows_dir[WINDOWS_DIR_SIZE];
    UINT length = GetWindowsDirectoryA(windows_dir, WINDOWS_DIR_SIZE);
    // 0 is a failure; a value of the buffer's size or more is the size it would have needed.
    if (length == 0 || length >= WINDOWS_DIR_SIZE) std::snprintf(windows_dir, sizeof windows_dir, "C:\\Windows");
    char path[FONT_PATH_SIZE];
    std::snprintf(path, sizeof path, "%s\\Fonts\\%s", windows_dir, file_name);
    return path;
}

std::FILE* platform_open_regular(const char* path, OpenProblem* problem)
{
    OpenProblem local;
    OpenProblem& why = problem ? *problem : local;
    why = OpenProblem{};
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        why.error = GetLastError();
        why.missing = why.error == ERROR_FILE_NOT_FOUND || why.error == ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        why.folder = why.not_regular = true;
        why.error = ERROR_DIRECTORY;
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        why.error = GetLastError();
        return nullptr;
    }
    // A device name ("CON", "NUL") or a pipe is no file.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
        std::fclose(file);
        why.not_regular = true;
        why.error = ERROR_BAD_FILE_TYPE;
        return nullptr;
    }
    return file;
}

namespace {

FileIdentity identity_of_handle(HANDLE file)
{
    FileIdentity identity;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO times;
    if (!GetFileInformationByHandle(file, &info) ||
        !GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times))
        return identity;
    identity.exists = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    identity.size = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    // 100-nanosecond units.
    identity.modify_ns = times.LastWriteTime.QuadPart * 100;
    identity.change_ns = times.ChangeTime.QuadPart * 100;
    return identity;
}

}  // namespace

FileIdentity platform_identity_of_open(std::FILE* file)
{
    return identity_of_handle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
}

FileIdentity platform_identity_of_path(const char* path)
{
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FileIdentity{};
    FileIdentity identity = identity_of_handle(file);
    CloseHandle(file);
    return identity;
}

int64_t platform_now_ns()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return static_cast<int64_t>(static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) * 100;
}

namespace {

bool fail(SaveProblem* out, SaveProblemKind kind, DWORD error)
{
    if (out) {
        out->kind = kind;
        out->error = error;
    }
    SetLastError(error);
    return false;
}

// The file a save must replace: where a symbolic link at path leads (as the system opens
// it), else path itself. A path that does not open (a file not made yet) stays as it is.
std::string final_path(const char* path)
{
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    char buffer[PATH_SIZE + 8];
    DWORD length = GetFinalPathNameByHandleA(file, buffer, sizeof buffer, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (length == 0 || length >= sizeof buffer) return path;
    std::string final(buffer, length);
    // "\\?\C:\..." and "\\?\UNC\server\..." back to the forms the "A" calls take.
    if (final.rfind("\\\\?\\UNC\\", 0) == 0)
        final = "\\\\" + final.substr(8);
    else if (final.rfind("\\\\?\\", 0) == 0)
        final = final.substr(4);
    return final;
}

// The name a mutex takes for the saves of one file: its full path, without case, hashed
// (a mutex name may not hold '\' and is limited in length).
std::string save_mutex_name(const char* path)
{
    std::string full = platform_full_path(final_path(path));
    if (full.empty()) full = path;
    unsigned long long hash = 14695981039346656037ull;
    for (char c : full) {
        unsigned char byte = static_cast<unsigned char>(c == '/' ? '\\' : c);
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
        hash = (hash ^ byte) * 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "Local\\quellmire-save-%016llx", hash);
    return name;
}

// Whether the file at target (when there is one) may be replaced by the user.
bool may_replace(const std::string& target, DWORD old_attributes, bool replacing, SaveProblem* problem)
{
    if (!replacing) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;
        return fail(problem, error == ERROR_PATH_NOT_FOUND ? SAVE_FOLDER_MISSING : SAVE_SYSTEM_ERROR, error);
    }
    if (old_attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(problem, SAVE_IS_FOLDER, ERROR_DIRECTORY);
    if (old_attributes & FILE_ATTRIBUTE_READONLY) return fail(problem, SAVE_READ_ONLY, ERROR_ACCESS_DENIED);
    // The file's own security must let the user write it; renaming needs only the folder's.
    HANDLE probe = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return fail(problem, error == ERROR_ACCESS_DENIED ? SAVE_READ_ONLY : SAVE_SYSTEM_ERROR, error);
    }
    CloseHandle(probe);
    return true;
}

// A file or link at the temporary name is what a dead save left (the lock keeps live ones
// out): deleting a link deletes the link itself. A folder is not ours to remove.
bool clear_temporary(const std::string& temporary, SaveProblem* problem)
{
    DWORD attributes = GetFileAttributesA(temporary.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return fail(problem, SAVE_TEMPORARY_FOLDER, ERROR_ALREADY_EXISTS);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesA(temporary.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    bool removed =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryA(temporary.c_str()) : DeleteFileA(temporary.c_str());
    return removed || fail(problem, SAVE_SYSTEM_ERROR, GetLastError());
}

// Writes the bytes into the open file and flushes them; closes it. False with error set when
// any of it failed.
bool write_and_close(HANDLE file, const void* data, size_t size, DWORD& error)
{
    const char* bytes = static_cast<const char*>(data);
    bool ok = true;
    while (size > 0) {
        DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) {
            ok = false;
            break;
        }
        bytes += written;
        size -= written;
    }
    // The replace must never put a file in place whose bytes are still in flight.
    if (ok && !FlushFileBuffers(file)) ok = false;
    error = ok ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    return ok;
}

// How often, and how long apart, a replace held up by another program's brief hold is tried.
constexpr int REPLACE_TRIES = 6;
constexpr DWORD REPLACE_RETRY_MS = 50;

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A name beside path that nothing has yet.
std::string unused_name(const std::string& path, const char* ending)
{
    for (unsigned n = GetCurrentProcessId() ^ GetTickCount();; n = n * 1103515245u + 12345u) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%s-%04x", ending, n & 0xFFFF);
        if (!exists(path + suffix)) return path + suffix;
    }
}

int system_replace(const char* target, const char* replacement, const char* backup)
{
    return ReplaceFileA(target, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
}

}  // namespace

ReplaceOutcome replace_file_mended(const std::string& target, const std::string& replacement, ReplaceCall replace)
{
    ReplaceOutcome outcome;
    const std::string backup = unused_name(target, ".old");
    for (int attempt = 1;; attempt++) {
        if (replace(target.c_str(), replacement.c_str(), backup.c_str())) {
            DeleteFileA(backup.c_str());
            outcome.replaced = true;
            return outcome;
        }
        outcome.error = GetLastError();
        bool brief = outcome.error == ERROR_ACCESS_DENIED || outcome.error == ERROR_SHARING_VIOLATION ||
                     outcome.error == ERROR_LOCK_VIOLATION;
        if (!brief || attempt == REPLACE_TRIES) break;
        Sleep(REPLACE_RETRY_MS);
    }
    auto move_in = [&](const std::string& from) {
        return MoveFileExA(from.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    };
    if (outcome.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !exists(target)) {
        // The old file is gone and the new text is only in the replacement: it goes in place.
        if (move_in(replacement)) {
            DeleteFileA(backup.c_str());
            outcome.replaced = true;
            return outcome;
        }
        outcome.keep_new_file = true;
        if (exists(backup)) outcome.old_file_at = backup;
    } else if (outcome.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file went to the backup name; the new one follows it into place, or the old
        // one comes back.
        if (move_in(replacement)) {
            DeleteFileA(backup.c_str());
            outcome.replaced = true;
            return outcome;
        }
        if (!move_in(backup)) {
            outcome.keep_new_file = true;
            outcome.old_file_at = backup;
        }
    }
    return outcome;
}

namespace {

// Puts the written temporary file in target's place. False with error set when that failed.
bool put_in_place(const std::string& target, const std::string& temporary, DWORD old_attributes, bool replacing,
                  DWORD& error, ReplaceOutcome& outcome)
{
    // The old file's marks go on the new one first: Windows' ReplaceFile keeps them itself,
    // other implementations of it (Wine's) do not.
    if (replacing)
        SetFileAttributesA(temporary.c_str(),
                           old_attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    // ReplaceFile gives the new file the old one's attributes, security and streams.
    if (replacing) {
        outcome = replace_file_mended(target, temporary, system_replace);
        if (outcome.replaced) return true;
        error = outcome.error;
    } else {
        if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
        error = GetLastError();
    }
    // Left apart, the caller says where the two files are.
    if (outcome.keep_new_file) return false;
    // The file passed the check for writing, so what stops the replace is a program that
    // holds it open without letting it be deleted.
    if (replacing && (error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
                      error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2))
        error = ERROR_SHARING_VIOLATION;
    return false;
}

}  // namespace

bool platform_save_file(const char* path, const void* data, size_t size, SaveProblem* problem,
                        const FileIdentity* read_as)
{
    if (problem) *problem = SaveProblem{};
    std::string target = final_path(path);
    DWORD old_attributes = GetFileAttributesA(target.c_str());
    bool replacing = old_attributes != INVALID_FILE_ATTRIBUTES;
    if (!may_replace(target, old_attributes, replacing, problem)) return false;
    std::string temporary = target + ".tmp";
    if (!clear_temporary(temporary, problem)) return false;
    // CREATE_NEW: made new, never opened through a name that exists.
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        SaveProblemKind kind = error == ERROR_ACCESS_DENIED    ? SAVE_FOLDER_READ_ONLY
                               : error == ERROR_PATH_NOT_FOUND ? SAVE_FOLDER_MISSING
                                                               : SAVE_SYSTEM_ERROR;
        return fail(problem, kind, error);
    }
    DWORD error = ERROR_SUCCESS;
    if (!write_and_close(file, data, size, error)) {
        DeleteFileA(temporary.c_str());
        return fail(problem, SAVE_SYSTEM_ERROR, error);
    }
    // Another program's change since the file was read would be undone by the replace.
    if (read_as && platform_identity_of_path(target.c_str()) != *read_as) {
        DeleteFileA(temporary.c_str());
        return fail(problem, SAVE_CHANGED_MEANWHILE, ERROR_SHARING_VIOLATION);
    }
    ReplaceOutcome outcome;
    if (!put_in_place(target, temporary, old_attributes, replacing, error, outcome)) {
        if (outcome.keep_new_file) {
            // The new text is nowhere else: the file stays, and the message says where.
            if (problem) {
                problem->new_file_at = temporary;
                problem->old_file_at = outcome.old_file_at;
            }
            return fail(problem, SAVE_LEFT_APART, error);
        }
        DeleteFileA(temporary.c_str());
        return fail(problem, SAVE_SYSTEM_ERROR, error);
    }
    return true;
}

SaveLockResult platform_lock_saves(const char* path, SaveLock& lock, unsigned wait_ms)
{
    lock = SaveLock{};
    HANDLE mutex = CreateMutexA(nullptr, FALSE, save_mutex_name(path).c_str());
    if (!mutex) {
        lock.error = GetLastError();
        return SAVE_LOCK_UNAVAILABLE;
    }
    DWORD waited = WaitForSingleObject(mutex, wait_ms);
    // WAIT_ABANDONED: the save that held it died; the lock is ours now.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        lock.handle = reinterpret_cast<intptr_t>(mutex);
        return SAVE_LOCK_TAKEN;
    }
    lock.error = GetLastError();
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? SAVE_LOCK_BUSY : SAVE_LOCK_UNAVAILABLE;
}

void platform_unlock_saves(SaveLock& lock)
{
    if (lock.handle == -1) return;
    HANDLE mutex = reinterpret_cast<HANDLE>(lock.handle);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    lock.handle = -1;
}

// Windows has no signals for a closed output or a size limit: a failed write returns an error.
void platform_ignore_write_signals() {}

bool platform_start_game(const char* game_path, const char* config_file, const char* work_dir, GameProcess& process,
                         unsigned long& error_code)
{
    process = GameProcess{};
    error_code = 0;

    char command_line[COMMAND_LINE_SIZE];
    int length = std::snprintf(command_line, sizeof command_line, "\"%s\" --config \"%s\"", game_path, config_file);
    if (length < 0 || static_cast<size_t>(length) >= sizeof command_line) {
        // A cut command line would hand the game a different file.
        error_code = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }

    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info;
    std::memset(&info, 0, sizeof info);
    // An empty folder means the launcher's own current folder.
    const char* directory = work_dir && work_dir[0] ? work_dir : nullptr;
    // Started suspended, so that it is in its job before it can start anything.
    if (!CreateProcessA(game_path, command_line, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, directory,
                        &startup, &info)) {
        error_code = GetLastError();
        return false;
    }
    // The job holds what the game starts, so that a stub that starts the real game and ends
    // does not end the game for the launcher. Closing it kills nothing. Without one (the
    // launcher's own job forbids it) the game is the process started, as before.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job && !AssignProcessToJobObject(job, info.hProcess)) {
        CloseHandle(job);
        job = nullptr;
    }
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    process.handle = reinterpret_cast<intptr_t>(info.hProcess);
    process.job = reinterpret_cast<intptr_t>(job);
    process.running = true;
    return true;
}

bool platform_poll_game(GameProcess& process, GameEnd& end)
{
    if (!process.running) return false;
    if (!process.first_ended) {
        HANDLE handle = reinterpret_cast<HANDLE>(process.handle);
        if (WaitForSingleObject(handle, 0) != WAIT_OBJECT_0) return false;
        GameEnd first;
        DWORD code = 0;
        // The game has ended either way; a code that cannot be read is reported as unknown,
        // never as a clean 0.
        if (!GetExitCodeProcess(handle, &code)) {
            first.error = GetLastError();
            code = 0;
        }
        CloseHandle(handle);
        // Read as a signed 32-bit number: 0xC0000005 is -1073741819.
        first.exit_code = static_cast<int>(code);
        process.first_end = first;
        process.first_ended = true;
        process.handle = 0;
    }
    if (HANDLE job = reinterpret_cast<HANDLE>(process.job)) {
        // A crash (an exception's code) ends the game here: what its job still holds is the
        // crash handler the system started for it (Wine's debugger), not the game.
        const bool crashed = static_cast<uint32_t>(process.first_end.exit_code) >= 0xC0000000u;
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting;
        if (!crashed &&
            QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                      nullptr) &&
            accounting.ActiveProcesses > 0)
            return false;
        CloseHandle(job);
        process.job = 0;
    }
    end = process.first_end;
    process.running = false;
    process.first_ended = false;
    return true;
}

namespace {

// A function of comdlg32, loaded when a dialog first opens rather than at every start: with
// the printing DLLs it brings in, it cost Wine's start-up of the launcher about a tenth. Null
// when it cannot be loaded.
FARPROC comdlg32_function(const char* name)
{
    // Only from the system folder; loaded once, as later loads only count it again.
    HMODULE comdlg32 = GetModuleHandleW(L"comdlg32.dll");
    if (!comdlg32) comdlg32 = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!comdlg32) return nullptr;
    return GetProcAddress(comdlg32, name);
}

// GetOpenFileNameA or GetSaveFileNameA.
using DialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);
DialogFunction dialog_function(const char* name)
{
    return reinterpret_cast<DialogFunction>(reinterpret_cast<void*>(comdlg32_function(name)));
}

// The dialog's error code after it returned without a file; 0 for the user's cancel.
DWORD dialog_extended_error()
{
    using ErrorFunction = DWORD(WINAPI*)();
    auto error = reinterpret_cast<ErrorFunction>(reinterpret_cast<void*>(comdlg32_function("CommDlgExtendedError")));
    return error ? error() : 0;
}

// What CommDlgExtendedError's code means, in the status line's words.
std::string dialog_error_words(DWORD code)
{
    char number[16];
    std::snprintf(number, sizeof number, "0x%lX", static_cast<unsigned long>(code));
    const char* words = nullptr;
    switch (code) {
    case CDERR_DIALOGFAILURE: words = "its window could not be made"; break;
    case CDERR_INITIALIZATION:
    case CDERR_MEMALLOCFAILURE:
    case CDERR_MEMLOCKFAILURE: words = "there is not enough memory"; break;
    case CDERR_LOADRESFAILURE:
    case CDERR_LOADSTRFAILURE:
    case CDERR_FINDRESFAILURE: words = "a part of Windows it needs is missing"; break;
    case FNERR_INVALIDFILENAME: words = "the file name it started with is not valid"; break;
    case FNERR_BUFFERTOOSMALL: words = "the path chosen is too long"; break;
    default: break;
    }
    return std::string("the Windows file dialog failed with error ") + number +
           (words ? std::string(" (") + words + ")" : "");
}

// The system's modal Open or Save dialog; it returns when the user has chosen or cancelled,
// or at once when it fails (why goes into failure).
FileDialogResult run_system_dialog(FileDialogKind kind, const char* initial_path, SDL_Window* owner, char* out,
                                   size_t out_size, std::string& failure)
{
    // The folder goes to lpstrInitialDir, the name after its last separator into the file
    // buffer, where the dialog proposes it.
    char file_name[DIALOG_FILE_SIZE] = "";
    char folder[DIALOG_FILE_SIZE];
    SDL_strlcpy(folder, initial_path ? initial_path : "", sizeof folder);
    char* separator = std::strrchr(folder, '\\');
    char* slash = std::strrchr(folder, '/');
    if (slash && (!separator || slash > separator)) separator = slash;
    if (separator) {
        SDL_strlcpy(file_name, separator + 1, sizeof file_name);
        separator[1] = '\0';
    } else {
        SDL_strlcpy(file_name, folder, sizeof file_name);
        folder[0] = '\0';
    }

    HWND owner_window = nullptr;
    if (owner) {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (SDL_GetWindowWMInfo(owner, &wm) && wm.subsystem == SDL_SYSWM_WINDOWS) owner_window = wm.info.win.window;
    }

    OPENFILENAMEA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_window;
    dialog.lpstrFile = file_name;
    dialog.nMaxFile = DIALOG_FILE_SIZE;
    dialog.lpstrInitialDir = folder[0] ? folder : nullptr;

    DialogFunction run;
    if (kind == DIALOG_OPEN_CARTRIDGE) {
        dialog.lpstrTitle = "The cartridge";
        dialog.lpstrFilter = CARTRIDGE_FILTER;
        dialog.Flags = OPEN_CARTRIDGE_FLAGS;
        run = dialog_function("GetOpenFileNameA");
    } else {
        dialog.lpstrTitle = "Where to keep the top scores";
        dialog.lpstrFilter = HIGH_SCORES_FILTER;
        dialog.lpstrDefExt = "hiscore";
        dialog.Flags = SAVE_HIGH_SCORES_FLAGS;
        run = dialog_function("GetSaveFileNameA");
    }
    const BOOL chosen = run && run(&dialog);
    if (!chosen) {
        if (!run) {
            failure = "the Windows file dialog could not be loaded (comdlg32.dll is missing or broken)";
            return DIALOG_FAILED;
        }
        // No file and no error is the user's cancel; an error is never taken for one.
        const DWORD error = dialog_extended_error();
        if (error == 0) return DIALOG_CANCELLED;
        failure = dialog_error_words(error);
        return DIALOG_FAILED;
    }
    SDL_strlcpy(out, file_name, out_size);
    return DIALOG_CHOSEN;
}

}  // namespace

bool platform_is_folder(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool platform_start_file_dialog(FileDialogKind kind, const char* initial_path, SDL_Window* owner, FileDialog& dialog)
{
    dialog = FileDialog{};
    dialog.kind = kind;
    char chosen[DIALOG_FILE_SIZE] = "";
    dialog.result = run_system_dialog(kind, initial_path, owner, chosen, sizeof chosen, dialog.failure);
    if (dialog.result == DIALOG_CHOSEN) dialog.answer = chosen;
    dialog.running = true;
    return true;
}

bool platform_poll_file_dialog(FileDialog& dialog, FileDialogResult& result, char* out, size_t out_size)
{
    if (!dialog.running) return false;
    dialog.running = false;
    result = dialog.result;
    if (result == DIALOG_CHOSEN) {
        if (dialog.answer.size() >= out_size) {
            result = DIALOG_CANCELLED;
        } else {
            std::memcpy(out, dialog.answer.c_str(), dialog.answer.size() + 1);
        }
    }
    return true;
}

void platform_close_file_dialog(FileDialog& dialog) { dialog.running = false; }

bool utf8_to_ansi(const char* text, char* out, size_t size)
{
    if (size == 0) return text[0] == '\0';
    // The longest text converted is a path.
    wchar_t wide[PATH_SIZE];
    int wide_length = MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, PATH_SIZE);
    if (wide_length > 0) {
        // Without these checks Windows would put '?' or a look-alike letter where a character
        // has no ANSI form, and a path would silently name another file. On a system whose
        // ANSI code page is UTF-8 the flags are refused and the copy below is the right result.
        BOOL used_default = FALSE;
        int out_size = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
        int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, out, out_size, nullptr, &used_default);
        if (length > 0 && !used_default) return true;
    }
    return SDL_strlcpy(out, text, size) < size;
}

bool utf8_has_ansi_form(const char* text)
{
    // Where the ANSI code page is UTF-8 itself, every text has its form.
    if (GetACP() == CP_UTF8) return true;
    // Bytes that are no UTF-8 name no character at all.
    int wide_length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (wide_length <= 0) return false;
    std::vector<wchar_t> wide(static_cast<size_t>(wide_length));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), wide_length) != wide_length)
        return false;
    BOOL used_default = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, nullptr, 0, nullptr, &used_default);
    if (length <= 0 || used_default) return false;
    std::vector<char> ansi(static_cast<size_t>(length));
    used_default = FALSE;
    length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, ansi.data(), length, nullptr, &used_default);
    return length > 0 && !used_default;
}

// Windows compares file names without case: C:\Games\Quel and c:\games\quel are one folder.
bool platform_path_starts_with(const char* path, const char* folder)
{
    return _strnicmp(path, folder, std::strlen(folder)) == 0;
}

// Windows reports the display's DPI itself (the process is per-monitor DPI aware).
float platform_desktop_dpi() { return 0.0f; }

void platform_attach_console()
{
    // Output that a parent already redirected (a file, a pipe) stays where it goes.
    bool has_out = usable_handle(GetStdHandle(STD_OUTPUT_HANDLE));
    bool has_err = usable_handle(GetStdHandle(STD_ERROR_HANDLE));
    if (has_out && has_err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!has_out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!has_err && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

namespace {
int first_argument_without_ansi_form = -1;
}  // namespace

int platform_argument_without_ansi_form() { return first_argument_without_ansi_form; }

char** platform_ansi_arguments(int argc, char** argv)
{
    first_argument_without_ansi_form = -1;
    for (int i = 1; i < argc && first_argument_without_ansi_form < 0; ++i)
        if (!utf8_has_ansi_form(argv[i])) first_argument_without_ansi_form = i;
    // Kept for the whole run: the launcher holds on to pointers into its arguments.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts.assign(static_cast<size_t>(argc), std::string());
    pointers.assign(static_cast<size_t>(argc) + 1, nullptr);
    for (int i = 0; i < argc; ++i) {
        // An ANSI text is never longer than its UTF-8 form.
        std::vector<char> buffer(std::strlen(argv[i]) + 1);
        utf8_to_ansi(argv[i], buffer.data(), buffer.size());
        texts[i] = buffer.data();
    }
    for (int i = 0; i < argc; ++i) pointers[i] = texts[i].data();
    return pointers.data();
}
