// Folders for the file chooser on Windows: the wide listing, so that a name without an ANSI
// form is still seen (and marked) rather than shown as another file's name.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/platform.h"

#include <string>
#include <vector>

namespace {

// The wide text in the ANSI code page; no_ansi_form set when a character has no form there
// (it then reads '?').
std::string to_ansi(const wchar_t* wide, bool& no_ansi_form)
{
    const bool utf8 = GetACP() == CP_UTF8;
    BOOL used_default = FALSE;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(CP_ACP, flags, wide, -1, nullptr, 0, nullptr, utf8 ? nullptr : &used_default);
    if (size <= 0) {
        no_ansi_form = true;
        return "";
    }
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide, -1, ansi.data(), size, nullptr, utf8 ? nullptr : &used_default);
    ansi.resize(static_cast<size_t>(size - 1));
    no_ansi_form = used_default != FALSE;
    return ansi;
}

std::wstring to_wide(const std::string& ansi)
{
    int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    if (size <= 0) return L"";
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<size_t>(size - 1));
    return wide;
}

}  // namespace

bool platform_list_folder(const std::string& folder, std::vector<FolderEntry>& entries, unsigned long& error)
{
    entries.clear();
    std::wstring pattern = to_wide(folder.empty() ? std::string(".") : folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        // An empty drive root has no entries at all, not even "."; that is an empty folder.
        if (error == ERROR_FILE_NOT_FOUND) return true;
        return false;
    }
    do {
        const wchar_t* name = found.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'))) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) continue;
        FolderEntry entry;
        entry.name = to_ansi(name, entry.no_ansi_form);
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    const DWORD last = GetLastError();
    FindClose(search);
    if (last != ERROR_NO_MORE_FILES) {
        entries.clear();
        error = last;
        return false;
    }
    return true;
}

std::string platform_home_dir()
{
    PWSTR wide = nullptr;
    std::string home;
    if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &wide) == S_OK) {
        bool no_ansi_form = false;
        home = to_ansi(wide, no_ansi_form);
        // A home whose name has no ANSI form could not be opened by its ANSI name.
        if (no_ansi_form) home.clear();
    }
    CoTaskMemFree(wide);
    if (!home.empty() && home.back() != '\\') home += '\\';
    return home;
}

std::vector<std::string> platform_media_places()
{
    std::vector<std::string> places;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; letter++) {
        if (!(drives & (DWORD(1) << letter))) continue;
        std::string root = std::string(1, char('A' + letter)) + ":\\";
        if (GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR) continue;
        places.push_back(root);
    }
    return places;
}
