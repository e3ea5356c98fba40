// Runs two commands in turn, A B A B ..., each with its output thrown away, and prints the
// median CPU time (user + system, from the kernel's accounting of the finished child) of
// each, the median of the pair-by-pair ratios A/B, and the median peak resident memory.
// Pairs, and the ratio of each pair, keep a comparison sound on a machine whose speed drifts.
// Used by tools/bench.
//
//   bench-pairs RUNS A [ARGS...] -- B [ARGS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Run {
    double cpu_ms;
    double peak_mib;
};

bool run(char** argv, Run& result)
{
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return false;
    result.cpu_ms =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    result.peak_mib = usage.ru_maxrss / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int split = 0;
    for (int i = 2; i < argc; i++)
        if (std::strcmp(argv[i], "--") == 0) split = i;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1 || split < 3 || split + 1 >= argc) {
        std::fprintf(stderr, "usage: %s RUNS A [ARGS...] -- B [ARGS...]\n", argv[0]);
        return 2;
    }
    argv[split] = nullptr;
    char** a = argv + 2;
    char** b = argv + split + 1;

    Run warm_a, warm_b;
    if (!run(a, warm_a) || !run(b, warm_b)) {
        std::fprintf(stderr, "bench-pairs: a command could not be run\n");
        return 1;
    }
    std::vector<double> cpu_a, cpu_b, ratios, peak_a, peak_b;
    for (int i = 0; i < runs; i++) {
        Run ra, rb;
        if (!run(a, ra) || !run(b, rb)) return 1;
        cpu_a.push_back(ra.cpu_ms);
        cpu_b.push_back(rb.cpu_ms);
        if (rb.cpu_ms > 0) ratios.push_back(ra.cpu_ms / rb.cpu_ms);
        peak_a.push_back(ra.peak_mib);
        peak_b.push_back(rb.peak_mib);
    }
    std::printf("cpu_a %.1f\ncpu_b %.1f\nratio %.2f\nratio_min %.2f\nratio_max %.2f\npeak_a %.1f\npeak_b %.1f\n",
                median(cpu_a), median(cpu_b), ratios.empty() ? 0.0 : median(ratios),
                ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end()),
                ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end()), median(peak_a), median(peak_b));
    return 0;
}
