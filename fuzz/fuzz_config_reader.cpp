// The reader on any bytes: it never crashes, hangs or leaks (the sanitizers and the fuzzer's
// own limits watch for that), and every value it stores lies within its range, every
// binding list is well formed.
#include "config/config_reader.h"
#include "config/settings.h"
#include "fuzz_failure.h"
#include "settings_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    keep_failure_stream();
    // The reader reports each bad line on standard output; millions of them say nothing here.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Settings s;
    reset_settings(s);
    read_config_text(s, reinterpret_cast<const char*>(data), size, "quel.ini");
    std::string fault = settings_fault(s);
    if (!fault.empty()) fuzz_failure("the reader stored %s", fault.c_str());
    if (s.bad_lines < 0) fuzz_failure("the reader counted %d bad lines", s.bad_lines);
    return 0;
}
