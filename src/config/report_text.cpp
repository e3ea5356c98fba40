// Printing reports on a file's lines: escaped for a terminal, and a limit a file.
#include "config/report_text.h"

#include "config/text_chars.h"

#include <cstdio>

namespace {

bool is_control(uint32_t c) { return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string terminal_safe(std::string_view text)
{
    // A copy ends in a NUL, where a cut UTF-8 sequence stops decoding.
    const std::string whole(text);
    std::string safe;
    safe.reserve(whole.size());
    for (size_t at = 0; at < whole.size();) {
        int length = 1;
        const uint32_t c = decode_char(whole.c_str() + at, length);
        if (is_control(c)) {
            for (int i = 0; i < length; i++) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(whole[at + i]));
                safe += hex;
            }
        } else {
            safe.append(whole, at, size_t(length));
        }
        at += size_t(length);
    }
    return safe;
}

void print_report(const char* source, const char* file_name, int line, int nth, const char* text)
{
    if (nth > REPORTS_SHOWN) return;
    std::printf("%s: %s:%d: %s\n", source, terminal_safe(file_name).c_str(), line, terminal_safe(text).c_str());
    std::fflush(stdout);
}

void print_unshown_reports(const char* source, const char* file_name, int counted)
{
    if (counted <= REPORTS_SHOWN) return;
    std::printf("%s: %s: %d more problems are not listed.\n", source, terminal_safe(file_name).c_str(),
                counted - REPORTS_SHOWN);
    std::fflush(stdout);
}
