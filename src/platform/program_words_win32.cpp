// What an error that kept the game from starting means on Windows; Windows ends no program
// by a signal.
#include "platform/platform.h"

#include <windows.h>

#include <cstdio>

// Missing from some SDKs' winerror.h (mingw-w64 among them).
#ifndef ERROR_ELEVATION_REQUIRED
#define ERROR_ELEVATION_REQUIRED 740L
#endif

const char* platform_signal_words(int signal, bool& crash)
{
    crash = false;
    static thread_local char text[32];
    std::snprintf(text, sizeof text, "signal %d", signal);
    return text;
}

StartFailure platform_start_failure(unsigned long error_code)
{
    switch (error_code) {
    case ERROR_BAD_EXE_FORMAT: return START_NOT_A_PROGRAM;
    case ERROR_ELEVATION_REQUIRED: return START_NEEDS_ELEVATION;
    default: return START_FAILED_OTHERWISE;
    }
}
