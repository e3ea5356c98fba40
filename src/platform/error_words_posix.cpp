// platform_error_words for Linux: errno values in the words the status line uses.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Turns an errno value into a lower-case phrase that fits inside a status-line sentence. Listed
// codes get fixed words, and any other code falls back to strerror's text. The fallback buffer is
// per thread, and the next fallback call on that thread overwrites it.
const char* platform_error_words(unsigned long code)
{
    // Related codes share one phrase; EACCES and EPERM, for example, both read "permission
    // denied".
    switch (code) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than this system allows";
    case EROFS: return "the file system is read-only";
    case EACCES:
    case EPERM: return "permission denied";
    case ENOENT: return "it does not exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "it is a folder";
    case ELOOP: return "the path has too many symbolic links";
    case ENAMETOOLONG: return "the name is too long";
    case ETXTBSY:
    case EBUSY: return "another program has the file open";
    case EAGAIN: return "the file is busy";
    case EIO: return "the disk reported an error";
    case EPIPE: return "nothing reads the output";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case ENOMEM: return "there is not enough memory";
    case ENOEXEC: return "it is not a program this system can run";
    case EEXIST: return "something else already has that name";
    case ENOLCK: return "its file system takes no locks";
    case ENXIO:
    case ENODEV: return "it is a device, not a file";
    default: break;
    }
    // The system's own text, lower-cased at the front so that it reads inside a sentence.
    static thread_local char text[128];
    // snprintf cuts the text at 127 characters and always ends it with a terminator, so the check
    // below reads a finished string.
    std::snprintf(text, sizeof text, "%s", std::strerror(static_cast<int>(code)));
    // Only a capital that is not followed by another capital is lowered, so an abbreviation at the
    // front keeps its case. An empty text is left as it is, since its first byte is the
    // terminator.
    if (text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z')) text[0] += 'a' - 'A';
    return text;
}
