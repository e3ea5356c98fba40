// Shared helpers for the tests: scratch folders, PATH without helper programs, and running the
// real launcher binary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;  // without a trailing separator
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// While it lives, PATH names only an empty folder (on Linux; nothing changes on Windows), so
// no file dialog helper is found: a dialog that is asked for shows up as a status message.
struct NoHelperPrograms {
    NoHelperPrograms();
    ~NoHelperPrograms();
    NoHelperPrograms(const NoHelperPrograms&) = delete;
    NoHelperPrograms& operator=(const NoHelperPrograms&) = delete;
    TempDir empty;
    std::string saved_path;
};

struct RunResult {
    int exit_code;    // -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs build/quel-launcher with these arguments (headless: dummy video driver, software
// renderer) in work_dir, or the current folder when empty.
RunResult run_launcher(const std::vector<std::string>& args, const std::string& work_dir = "");

// Linux only (there is no Windows version yet). Runs another program (a copy of the launcher) the same way; while it runs,
// during is called with its process, which it may end with request_quit.
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      const std::function<void(intptr_t process)>& during = {});
// Asks the running launcher to quit, as closing its window does.
void request_quit(intptr_t process);
// Linux only. For tests that run the launcher as another user, whom the build's folder may shut
// out (a checkout in a folder only its owner may enter): copies the launcher and its fonts into
// folder, readable by everyone, and gives the copy's path.
std::string copy_launcher_into(const std::string& folder);
// Linux only. Why the user nobody (uid 65534) cannot run that copy (a folder above it shut to
// them); "" when they can.
std::string why_nobody_cannot_run(const std::string& launcher);
// Waits until the file exists (half a minute at most); false when it never did.
bool wait_for_file(const std::string& path);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);
