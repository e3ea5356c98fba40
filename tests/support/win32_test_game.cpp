// A stand-in for quel.exe in the Windows tests. It writes record.txt beside itself: its command
// line as Windows gave it, then its current folder, one a line. It then exits with the number
// in exit-code.txt beside it (0 when there is none; 0x... for hexadecimal), or, when that file
// says "access-violation", writes through a null pointer. When it says "stub", it starts a copy
// of itself that writes done.txt beside it 400 ms later, and exits 5 at once, as a stub that
// starts the real game does.
// A GUI program like the game, so that no console is made for it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char own_path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, own_path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 90;
    std::string dir(own_path, length);
    dir.erase(dir.find_last_of("\\/") + 1);

    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, current);

    if (std::strstr(GetCommandLineA(), " --linger")) {
        Sleep(400);
        if (FILE* done = std::fopen((dir + "done.txt").c_str(), "wb")) std::fclose(done);
        return 0;
    }

    unsigned long code = 0;
    bool fault = false;
    bool stub = false;
    if (FILE* in = std::fopen((dir + "exit-code.txt").c_str(), "rb")) {
        char text[32] = "";
        size_t n = std::fread(text, 1, sizeof text - 1, in);
        text[n] = '\0';
        code = std::strtoul(text, nullptr, 0);
        fault = std::strcmp(text, "access-violation") == 0;
        stub = std::strcmp(text, "stub") == 0;
        std::fclose(in);
    }

    // Written under another name and moved into place, so a reader never sees half a record.
    std::string temp = dir + "record.tmp", record = dir + "record.txt";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return 91;
    std::fprintf(out, "%s\n%s\n", GetCommandLineA(), current);
    if (std::fclose(out) != 0) return 92;
    if (!MoveFileExA(temp.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) return 93;
    if (stub) {
        std::string command = "\"" + std::string(own_path, length) + "\" --linger";
        STARTUPINFOA startup;
        std::memset(&startup, 0, sizeof startup);
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return 94;
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        code = 5;
    }
    if (fault) {
        // A real fault, unhandled: no error box, and the system picks the exit code.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        // Through a pointer the compiler cannot see is null, or it would put a trap there instead.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    ExitProcess(static_cast<UINT>(code));
}
