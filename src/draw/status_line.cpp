// Fitting the status message into the footer band: wrapping, shortening a path in its
// middle, and cutting what is left at the end, so the message's beginning always shows.
#include "draw/status_line.h"

#include "config/text_chars.h"
#include "draw/text_layout.h"

namespace {

const char* const ELLIPSIS = "...";

bool is_separator(uint32_t code) { return code == '/' || (!PLATFORM_TEXT_UTF8 && code == '\\'); }

// The words of text that contain a path separator, as (start, length), in their order.
std::vector<std::pair<size_t, size_t>> paths_in(const std::string& text)
{
    std::vector<std::pair<size_t, size_t>> paths;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t end = i;
        bool separator = false;
        while (end < text.size() && text[end] != ' ') {
            int length = 1;
            separator |= is_separator(decode_char(text.c_str() + end, length));
            end += size_t(length);
        }
        if (separator) paths.emplace_back(i, end - i);
        i = end;
    }
    return paths;
}

// The shorter forms of a path, each shorter than the one before: its folders after the first
// taken out one by one, "..." in their place ("/home/.../b/quel.ini", "/home/.../quel.ini"),
// then the first folder as well (".../quel.ini"). The file name (the last part) always stays.
std::vector<std::string> shorter_forms(const std::string& path)
{
    // The parts between separators, each with the separator that ends it.
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t i = 0; i < path.size();) {
        int length = 1;
        const bool separator = is_separator(decode_char(path.c_str() + i, length));
        i += size_t(length);
        if (separator) {
            parts.push_back(path.substr(begin, i - begin));
            begin = i;
        }
    }
    parts.push_back(path.substr(begin));
    std::vector<std::string> forms;
    if (parts.size() < 2) return forms;
    const std::string& last_folder = parts[parts.size() - 2];
    const std::string separator = last_folder.substr(last_folder.size() - 1);
    // A leading separator is a part of its own ("/"); the first real folder is kept with it.
    const size_t head = parts[0].size() == 1 ? 2 : 1;
    for (size_t dropped = 1; head + dropped < parts.size(); dropped++) {
        std::string out;
        for (size_t i = 0; i < head; i++) out += parts[i];
        out += ELLIPSIS + separator;
        for (size_t i = head + dropped; i + 1 < parts.size(); i++) out += parts[i];
        forms.push_back(out + parts.back());
    }
    forms.push_back(ELLIPSIS + separator + parts.back());
    return forms;
}

// The lines of text as wrapped, and whether more than two were needed.
std::vector<std::string> wrapped(const FontAtlas& atlas, float width, const std::string& text, bool& too_many)
{
    std::vector<std::string> lines;
    for (const TextLine& line : wrap_lines(atlas, text.c_str(), width, STATUS_MAX_LINES + 1))
        lines.push_back(text.substr(line.begin, line.end - line.begin));
    too_many = lines.size() > size_t(STATUS_MAX_LINES);
    return lines;
}

}  // namespace

std::vector<std::string> status_lines(const FontAtlas& atlas, float width, const std::string& message)
{
    std::string text = message;
    bool too_many = false;
    std::vector<std::string> lines = wrapped(atlas, width, text, too_many);
    if (too_many) {
        // Shorten the longest path, a folder at a time, until the message takes two lines.
        const std::vector<std::pair<size_t, size_t>> paths = paths_in(message);
        size_t longest = 0;
        for (size_t i = 1; i < paths.size(); i++)
            if (paths[i].second > paths[longest].second) longest = i;
        if (!paths.empty()) {
            const auto [start, length] = paths[longest];
            for (const std::string& shorter : shorter_forms(message.substr(start, length))) {
                text = message.substr(0, start) + shorter + message.substr(start + length);
                lines = wrapped(atlas, width, text, too_many);
                if (!too_many) break;
            }
        }
    }
    if (too_many) {
        // Still too long: the first line as wrapped, and the rest cut at its end.
        size_t rest = lines[0].size();  // the first line opens the text
        while (rest < text.size() && text[rest] == ' ') ++rest;
        lines = {lines[0], cut_at_end(atlas, width, text.substr(rest))};
    }
    return lines;
}
