// The gamecontrollerdb.txt reader and the escaping of reports on any bytes: the reader never
// crashes or hangs, hands on no more mappings than its limit, each one line within the line
// limit; and an escaped text holds no character a terminal would act on.
#include "config/report_text.h"
#include "config/text_chars.h"
#include "fuzz_failure.h"
#include "input/pad_mappings.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int mappings_given = 0;

// Stands in for SDL's list, which would grow across inputs: takes every other line, and
// refuses the rest with the line in its reason, as SDL's own words do.
int take_mapping(const char* line)
{
    size_t length = std::strlen(line);
    if (length > PAD_MAPPING_LINE_LIMIT) fuzz_failure("a line of %zu bytes was handed on", length);
    if (std::strchr(line, '\n') || (length > 0 && line[length - 1] == '\r'))
        fuzz_failure("a line with its line end was handed on: %s", printable(line).c_str());
    if (++mappings_given > PAD_MAPPINGS_MAX) fuzz_failure("more than %d mappings were handed on", PAD_MAPPINGS_MAX);
    if (length % 2 == 0) return 0;
    SDL_SetError("Couldn't parse %s", line);
    return -1;
}

bool is_control(uint32_t c) { return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    keep_failure_stream();
    // Every refused line is reported on standard output; that says nothing here.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    mappings_given = 0;
    add_pad_mappings(text, size, "gamecontrollerdb.txt", take_mapping);

    const std::string safe = terminal_safe(std::string(text, size));
    for (size_t at = 0; at < safe.size();) {
        int length = 1;
        uint32_t c = decode_char(safe.c_str() + at, length);
        if (is_control(c)) fuzz_failure("escaped, %s still holds U+%04X", printable(safe).c_str(), unsigned(c));
        at += size_t(length);
    }
    return 0;
}
