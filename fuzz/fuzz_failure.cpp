// How a fuzz target reports a failed check: the message on a copy of standard error taken at
// start, then an abort, so that the fuzzer keeps the input; and texts shown byte for byte.
#include "fuzz_failure.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::FILE* failure_stream = stderr;

}  // namespace

void keep_failure_stream()
{
    int copy = dup(2);
    if (copy >= 0) {
        if (std::FILE* stream = fdopen(copy, "w")) failure_stream = stream;
    }
}

void fuzz_failure(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(failure_stream, format, args);
    va_end(args);
    std::fputc('\n', failure_stream);
    std::fflush(failure_stream);
    std::abort();
}

std::string printable(const std::string& text)
{
    std::string out = "'";
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "'";
}
