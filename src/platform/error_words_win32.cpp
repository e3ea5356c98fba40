// platform_error_words for Windows: GetLastError values in the words the status line uses.
#include "platform/platform.h"

#include <windows.h>

#include <cstdio>

// Missing from some SDKs' winerror.h (mingw-w64 among them).
#ifndef ERROR_ELEVATION_REQUIRED
#define ERROR_ELEVATION_REQUIRED 740L
#endif

// Turns a GetLastError value into a lower-case phrase for the status line. Listed codes get fixed
// words; any other code takes the system's message in the neutral language, trimmed. A code with
// no system text reads "system error 1234". The fallback buffer is per thread, and the next
// fallback call on that thread overwrites it.
const char* platform_error_words(unsigned long code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "the disk is full";
    case ERROR_WRITE_PROTECT: return "the disk is write-protected";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "it does not exist";
    case ERROR_DIRECTORY: return "a part of the path is not a folder";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return "another program has the file open";
    case ERROR_FILENAME_EXCED_RANGE: return "the name is too long";
    case ERROR_TOO_MANY_OPEN_FILES: return "too many files are open";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "there is not enough memory";
    case ERROR_BAD_EXE_FORMAT: return "it is not a program this system can run";
    case ERROR_ELEVATION_REQUIRED: return "it asks to run as administrator";
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return "something else already has that name";
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return "the disk reported an error";
    default: break;
    }
    // The system's own text, on one line and without its closing full stop.
    static thread_local char text[160];
    // FormatMessageA returns the number of characters it wrote, or 0 when it fails. Inserts are
    // ignored, so a message with placeholders is copied as it stands.
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(code),
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    // Trailing line breaks, spaces and full stops are cut, so "Some text.\r\n" ends as "Some text"
    // and can sit mid-sentence.
    while (length > 0 &&
           (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ' || text[length - 1] == '.'))
        --length;
    // A length of 0 means there is no usable text, so the code's number is written in its place.
    if (length == 0)
        std::snprintf(text, sizeof text, "system error %lu", code);
    else
        text[length] = '\0';
    // This is the same first-letter rule as on POSIX: a leading capital is lowered unless a second
    // capital follows it.
    if (text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z')) text[0] += 'a' - 'A';
    return text;
}
