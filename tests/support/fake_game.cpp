// A stand-in for quel.exe in the Linux tests. Beside itself it writes record.txt: its
// arguments one a line (its own path first), "cwd: " and its working folder, and "config: "
// with "present" or "missing" for the file after --config. While a file named hold lies beside
// it, it waits (a minute at most) and then writes released.txt. It exits with the number in
// exit-code.txt beside it (0 when there is none), or, when signal.txt beside it holds a signal
// number, ends itself by that signal.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::string dir = argv[0];
    dir.erase(dir.find_last_of('/') + 1);

    std::string record;
    for (int i = 0; i < argc; ++i) record += std::string(argv[i]) + "\n";
    std::error_code ec;
    record += "cwd: " + fs::current_path(ec).string() + "\n";
    bool config_present = argc >= 3 && fs::exists(argv[2], ec);
    record += std::string("config: ") + (config_present ? "present" : "missing") + "\n";
    // Written whole under another name first, so a test never reads half of it.
    {
        std::ofstream out(dir + "record.tmp", std::ios::binary);
        out << record;
    }
    fs::rename(dir + "record.tmp", dir + "record.txt", ec);

    for (int i = 0; i < 6000 && fs::exists(dir + "hold", ec); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ofstream(dir + "released.txt") << "released\n";

    int signal_number = 0;
    if (std::ifstream(dir + "signal.txt") >> signal_number) {
        // No core file, and the default action even where a sanitizer catches the signal.
        struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
    }

    int code = 0;
    std::ifstream in(dir + "exit-code.txt");
    in >> code;
    return code;
}
