// Preloaded into a real launcher (LD_PRELOAD), this answers every file lock as a file system
// without locks does (NFS without its lock service): ENOLCK for flock and for fcntl's locks.
// Everything else goes on to the C library.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

bool is_lock(int command)
{
    return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
}

int forward(const char* name, int fd, int command, void* argument)
{
    using Fcntl = int (*)(int, int, ...);
    static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, name));
    return real(fd, command, argument);
}

}  // namespace

extern "C" {

int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}

int fcntl(int fd, int command, ...)
{
    va_list list;
    va_start(list, command);
    void* argument = va_arg(list, void*);
    va_end(list);
    if (is_lock(command)) {
        errno = ENOLCK;
        return -1;
    }
    return forward("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...)
{
    va_list list;
    va_start(list, command);
    void* argument = va_arg(list, void*);
    va_end(list);
    if (is_lock(command)) {
        errno = ENOLCK;
        return -1;
    }
    return forward("fcntl64", fd, command, argument);
}
}
