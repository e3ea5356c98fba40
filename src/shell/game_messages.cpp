// The game's start failures and its end in words for the status line.
#include "shell/game_messages.h"

#include "screen/launcher_state.h"

#include <cstdint>
#include <cstdio>

namespace {

// Windows ends a program that faulted with the exception's code as its exit code.
struct ExceptionCode {
    uint32_t code;
    const char* words;  // nullptr: a DLL the program needs is missing or failed to start
};
constexpr ExceptionCode EXCEPTION_CODES[] = {
    {0xC0000005u, "access violation"},
    {0xC00000FDu, "stack overflow"},
    {0xC000001Du, "illegal instruction"},
    {0xC0000094u, "division by zero"},
    {0xC0000374u, "heap corruption"},
    // A fail-fast: abort() in a program built with Microsoft's runtime, a failed security
    // check or a stack buffer overrun alike.
    {0xC0000409u, "it stopped itself on a fatal error"},
    {0xC0000135u, nullptr},  // a DLL was not found
    {0xC0000142u, nullptr},  // a DLL failed to initialise
};

bool exists(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

const char* start_failure_words(const char* game_path, unsigned long error)
{
    switch (platform_start_failure(error)) {
    case START_NOT_EXECUTABLE: return "it is not executable";
    case START_NOT_A_PROGRAM: return "it is not a program this system can run";
    case START_NEEDS_ELEVATION: return "it asks to run as administrator";
    case START_SOMETHING_MISSING:
        // The file is there, so what is missing is what the system needs to run it.
        if (exists(game_path)) return "a program it needs to run (its #! interpreter or loader) is missing";
        break;
    case START_FAILED_OTHERWISE: break;
    }
    return platform_error_words(error);
}

// A Windows program (its file begins with "MZ") where only a compatibility layer runs one.
bool is_foreign_windows_program(const char* game_path)
{
#ifdef _WIN32
    (void)game_path;
    return false;
#else
    FILE* file = std::fopen(game_path, "rb");
    if (!file) return false;
    char start[2] = {};
    bool windows = std::fread(start, 1, 2, file) == 2 && start[0] == 'M' && start[1] == 'Z';
    std::fclose(file);
    return windows;
#endif
}

}  // namespace

void report_start_failure(const char* game_path, unsigned long error)
{
    const StartFailure failure = platform_start_failure(error);
    if ((failure == START_NOT_A_PROGRAM || failure == START_NOT_EXECUTABLE) && is_foreign_windows_program(game_path)) {
        set_status("%s is a Windows program; start it through Wine or Proton, or use the game's Linux build.",
                   game_path);
        return;
    }
    set_status("Could not start %s: %s (error %lu).", game_path, start_failure_words(game_path, error), error);
}

bool report_game_end(const GameEnd& end)
{
    if (end.error != 0) {
        set_status("The game stopped, but its exit code could not be read (error %lu).", end.error);
        return false;
    }
    if (end.signal != 0) {
        bool crash = false;
        const char* words = platform_signal_words(end.signal, crash);
        if (crash)
            set_status("The game crashed (%s).", words);
        else
            set_status("The game was stopped by a signal (%s).", words);
        return false;
    }
    if (end.exit_code == 0) return true;
    const uint32_t code = static_cast<uint32_t>(end.exit_code);
    for (const ExceptionCode& known : EXCEPTION_CODES) {
        if (known.code != code) continue;
        if (known.words)
            set_status("The game crashed (%s, 0x%08X).", known.words, static_cast<unsigned>(code));
        else
            set_status("The game could not start: a DLL it needs is missing or failed (0x%08X).",
                       static_cast<unsigned>(code));
        return false;
    }
    set_status("The game stopped with exit code %d.", end.exit_code);
    return false;
}
