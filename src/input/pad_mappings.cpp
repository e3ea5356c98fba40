// Reading gamecontrollerdb.txt within its limits and handing its lines to SDL, with a report
// for every line or limit that keeps a mapping out.
#include "input/pad_mappings.h"

#include "config/report_text.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The value of the line's "platform:" field, up to its comma, is this system's name (in any
// case). A line without one, or with the field last and no comma, is for no system: SDL's own
// file loader passes over such lines too.
bool meant_for_this_system(std::string_view line)
{
    constexpr std::string_view FIELD = "platform:";
    size_t at = line.find(FIELD);
    if (at == std::string_view::npos) return false;
    at += FIELD.size();
    size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) return false;
    return SDL_strcasecmp(std::string(line.substr(at, comma - at)).c_str(), SDL_GetPlatform()) == 0;
}

// Reports without a line, on the file as a whole.
void report_file(const char* file_name, const char* text)
{
    char line[REPORT_SIZE];
    std::snprintf(line, sizeof line, "%s: %s\n", terminal_safe(file_name).c_str(), terminal_safe(text).c_str());
    std::fputs("pads: ", stdout);
    std::fputs(line, stdout);
    std::fflush(stdout);
}

}  // namespace

int add_pad_mappings(const char* text, size_t length, const char* file_name, AddPadMapping add)
{
    if (!add) add = SDL_GameControllerAddMapping;
    int reports = 0, added = 0, number = 0;
    const char* end = text + length;
    for (const char* at = text; at < end;) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* line_end = feed ? feed : end;
        std::string_view line(at, size_t(line_end - at));
        at = feed ? feed + 1 : end;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        char problem[REPORT_SIZE];
        if (line.size() > PAD_MAPPING_LINE_LIMIT) {
            std::snprintf(problem, sizeof problem, "the line is longer than %zu bytes, so it is no mapping",
                          PAD_MAPPING_LINE_LIMIT);
            print_report("pads", file_name, number, ++reports, problem);
            continue;
        }
        if (line.find('\0') != std::string_view::npos) {
            // SDL would read the line only up to the byte, which is a mapping nobody wrote.
            print_report("pads", file_name, number, ++reports, "the line holds a NUL byte, so it is no mapping");
            continue;
        }
        if (!meant_for_this_system(line)) continue;
        if (added == PAD_MAPPINGS_MAX) {
            std::snprintf(problem, sizeof problem, "more than %d mappings; this one and those after it are not added",
                          PAD_MAPPINGS_MAX);
            print_report("pads", file_name, number, ++reports, problem);
            break;
        }
        ++added;
        if (add(std::string(line).c_str()) < 0) {
            std::snprintf(problem, sizeof problem, "SDL cannot use this mapping (%s)", SDL_GetError());
            print_report("pads", file_name, number, ++reports, problem);
        }
    }
    print_unshown_reports("pads", file_name, reports);
    return reports;
}

int load_pad_mappings(const char* path)
{
    // Opened as quel.ini is: a pipe would hold start-up up, a device never end.
    OpenProblem problem;
    std::FILE* file = platform_open_regular(path, &problem);
    if (!file) {
        if (problem.missing) return 0;
        char text[REPORT_SIZE];
        std::snprintf(text, sizeof text, "could not be read (%s)",
                      problem.not_regular ? "it is not a regular file" : platform_error_words(problem.error));
        report_file(path, text);
        return 1;
    }
    // One byte past the limit tells a file that is larger; what it may grow to meanwhile is
    // never read.
    std::string text(PAD_MAPPINGS_MAX_SIZE + 1, '\0');
    size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    int reports = 0;
    if (failed) {
        report_file(path, "could not be read to its end; the mappings read before are added");
        ++reports;
    }
    if (got > PAD_MAPPINGS_MAX_SIZE) {
        char words[REPORT_SIZE];
        std::snprintf(words, sizeof words, "it is larger than %zu MiB; only the lines in its first %zu MiB are read",
                      PAD_MAPPINGS_MAX_SIZE >> 20, PAD_MAPPINGS_MAX_SIZE >> 20);
        report_file(path, words);
        ++reports;
        // The line the limit cuts is not a whole mapping.
        size_t last_feed = text.rfind('\n', PAD_MAPPINGS_MAX_SIZE - 1);
        got = last_feed == std::string::npos ? 0 : last_feed + 1;
    }
    return reports + add_pad_mappings(text.data(), got, path);
}
