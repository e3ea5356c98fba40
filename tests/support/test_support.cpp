// The shared test helpers: scratch folders, reading and writing files, and running the real
// launcher (or a copy of it) as a separate process on Linux and on Windows; PATH without the
// file dialog helpers.
#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#ifdef _WIN32
#include <random>
#include <windows.h>
#else
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32
TempDir::TempDir()
{
    // No mkdtemp here: a random name, claimed by the creation of the folder itself.
    std::random_device random;
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "quel-test-%08x%04lx", static_cast<unsigned>(random()),
                      GetCurrentProcessId() & 0xFFFFul);
        std::error_code ec;
        if (fs::create_directory(base / name, ec)) {
            path = (base / name).string();
            return;
        }
    }
    std::abort();
}
#else
TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "quel-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) std::abort();
    path = buffer.data();
}
#endif

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool file_exists(const std::string& path) { return fs::exists(path); }

#ifdef _WIN32
NoHelperPrograms::NoHelperPrograms() = default;
NoHelperPrograms::~NoHelperPrograms() = default;
#else
NoHelperPrograms::NoHelperPrograms()
{
    const char* path = std::getenv("PATH");
    saved_path = path ? path : "";
    setenv("PATH", empty.path.c_str(), 1);
}

NoHelperPrograms::~NoHelperPrograms() { setenv("PATH", saved_path.c_str(), 1); }
#endif

#ifdef _WIN32
namespace {

std::wstring widen(const std::string& text)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return L"";
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

// Quotes one argument so that the program's start-up code (CommandLineToArgvW rules) gives
// back exactly these characters.
std::wstring quote_argument(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE inheritable_file(const std::string& path, bool write)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The test's strings are UTF-8, as on Linux; the program receives them as UTF-8 too, through
// the wide command line that its entry shim converts. during gets the process HANDLE.
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      const std::function<void(intptr_t)>& during)
{
    TempDir capture;
    std::string out_path = capture.file("out"), err_path = capture.file("err");
    RunResult result{127, "", ""};
    std::wstring application = fs::absolute(fs::path(widen(program))).wstring();
    // The program's own name comes as the test gave it, as on Linux.
    std::wstring command = quote_argument(widen(program));
    for (const std::string& a : args) command += L" " + quote_argument(widen(a));
    std::wstring directory = work_dir.empty() ? L"" : widen(work_dir);

    SetEnvironmentVariableA("SDL_VIDEODRIVER", "dummy");
    SetEnvironmentVariableA("SDL_RENDER_DRIVER", "software");
    HANDLE in = inheritable_file("NUL", false);
    HANDLE out = inheritable_file(out_path, true);
    HANDLE err = inheritable_file(err_path, true);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       directory.empty() ? nullptr : directory.c_str(), &startup, &info)) {
        if (during) during(reinterpret_cast<intptr_t>(info.hProcess));
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        // A crash ends with an NTSTATUS error code (0xC...), not with a code of the program's.
        result.exit_code = code >= 0xC0000000u ? -1 : static_cast<int>(code);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    for (HANDLE handle : {in, out, err})
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    // Text written by the C runtime ends its lines in CR LF; the checks are written for LF.
    for (std::string* text : {&result.out, &result.err}) {
        std::string::size_type at;
        while ((at = text->find("\r\n")) != std::string::npos) text->erase(at, 1);
    }
    return result;
}

RunResult run_launcher(const std::vector<std::string>& args, const std::string& work_dir)
{
    return run_program(QUEL_LAUNCHER_PATH, args, work_dir);
}

bool wait_for_file(const std::string& path)
{
    for (int i = 0; i < 3000 && !fs::exists(path); ++i) Sleep(10);
    return fs::exists(path);
}
#else
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      const std::function<void(intptr_t)>& during)
{
    TempDir capture;
    std::string out_path = capture.file("out"), err_path = capture.file("err");
    pid_t pid = fork();
    if (pid == 0) {
        if (!work_dir.empty() && chdir(work_dir.c_str()) != 0) _exit(127);
        if (!freopen(out_path.c_str(), "w", stdout) || !freopen(err_path.c_str(), "w", stderr)) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // A fatal start-up failure must not open a message box on someone's desktop.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (during) during(static_cast<intptr_t>(pid));
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

RunResult run_launcher(const std::vector<std::string>& args, const std::string& work_dir)
{
    return run_program(QUEL_LAUNCHER_PATH, args, work_dir);
}

// SDL turns SIGTERM into a quit request, as a window manager's close would be.
void request_quit(intptr_t process) { kill(static_cast<pid_t>(process), SIGTERM); }

std::string copy_launcher_into(const std::string& folder)
{
    // The modes are set, not copied: a build made under umask 077 would keep others out again.
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const fs::perms runnable = readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::path launcher = fs::path(folder) / "quel-launcher";
    fs::copy_file(QUEL_LAUNCHER_PATH, launcher, fs::copy_options::overwrite_existing);
    fs::permissions(launcher, runnable);
    const fs::path fonts = fs::path(folder) / "quel-launcher-fonts";
    fs::create_directory(fonts);
    fs::permissions(fonts, runnable);
    for (const auto& font :
         fs::directory_iterator(fs::path(QUEL_LAUNCHER_PATH).parent_path() / "quel-launcher-fonts")) {
        fs::copy_file(font.path(), fonts / font.path().filename(), fs::copy_options::overwrite_existing);
        fs::permissions(fonts / font.path().filename(), readable);
    }
    return launcher.string();
}

std::string why_nobody_cannot_run(const std::string& launcher)
{
    const std::string fonts = (fs::path(launcher).parent_path() / "quel-launcher-fonts").string();
    RunResult reach = run_program(
        "/usr/bin/setpriv",
        {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/test", "-x", launcher, "-a", "-x", fonts}, "/");
    if (reach.exit_code == 0) return "";
    std::string why = "the user nobody cannot reach " + launcher + " with its fonts";
    while (!reach.err.empty() && reach.err.back() == '\n') reach.err.pop_back();
    return reach.err.empty() ? why : why + " (" + reach.err + ")";
}

bool wait_for_file(const std::string& path)
{
    for (int i = 0; i < 3000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}
#endif
