// What a signal that ended the game and an error that kept it from starting mean on Linux.
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

const char* platform_signal_words(int signal, bool& crash)
{
    crash = true;
    switch (signal) {
    case SIGSEGV: return "segmentation fault";
    case SIGBUS: return "bus error";
    case SIGILL: return "illegal instruction";
    case SIGFPE: return "arithmetic error";
    case SIGABRT: return "aborted";
    case SIGTRAP: return "trap";
    case SIGSYS: return "bad system call";
    default: break;
    }
    crash = false;
    switch (signal) {
    case SIGKILL: return "killed";
    case SIGTERM: return "terminated";
    case SIGHUP: return "hang-up";
    case SIGINT: return "interrupted";
    default: break;
    }
    // The system's own name, lower-cased at the front so that it reads inside a sentence.
    static thread_local char text[64];
    std::snprintf(text, sizeof text, "%s", strsignal(signal));
    if (text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z')) text[0] += 'a' - 'A';
    return text;
}

StartFailure platform_start_failure(unsigned long error_code)
{
    switch (error_code) {
    case EACCES: return START_NOT_EXECUTABLE;
    case ENOEXEC: return START_NOT_A_PROGRAM;
    case ENOENT: return START_SOMETHING_MISSING;
    default: return START_FAILED_OTHERWISE;
    }
}
