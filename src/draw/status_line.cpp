// Fitting the status message into the footer band: wrapping, shortening a path in its
// middle, and cutting what is left at the end, so the message's beginning always shows.
#include "draw/status_line.h"

#include "config/text_chars.h"

#include <cstring>

namespace {

const char* const ELLIPSIS = "...";

bool fits(const FontAtlas& atlas, float width, const std::string& text)
{
    return text_width(atlas, text.c_str()) <= width;
}

bool is_separator(char c) { return c == '/' || (!PLATFORM_TEXT_UTF8 && c == '\\'); }

// Where the line that begins at start ends: after the last word that fits, else inside the
// first word where the line is full (one character at least, so every line takes some).
size_t line_end(const FontAtlas& atlas, float width, const std::string& text, size_t start)
{
    size_t taken = std::string::npos;
    size_t end = start;
    while (end < text.size() && text[end] == ' ') ++end;
    for (;;) {
        while (end < text.size() && text[end] != ' ') ++end;
        if (!fits(atlas, width, text.substr(start, end - start))) break;
        taken = end;
        if (end >= text.size()) break;
        ++end;
    }
    if (taken != std::string::npos) return taken;
    size_t fit = start;
    while (fit < end) {
        const size_t next = size_t(next_char_start(text.c_str(), int(fit)));
        if (!fits(atlas, width, text.substr(start, next - start))) break;
        fit = next;
    }
    return fit > start ? fit : size_t(next_char_start(text.c_str(), int(start)));
}

// The words of text that contain a path separator, as (start, length), longest first.
std::vector<std::pair<size_t, size_t>> paths_in(const std::string& text)
{
    std::vector<std::pair<size_t, size_t>> paths;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t end = i;
        bool separator = false;
        for (; end < text.size() && text[end] != ' '; end++)
            if (is_separator(text[end])) separator = true;
        if (separator) paths.emplace_back(i, end - i);
        i = end;
    }
    return paths;
}

// The path with `dropped` of its folders taken out after the first one, "..." in their place;
// the file name (the last part) always stays. Empty when there are not that many to drop.
std::string shortened(const std::string& path, size_t dropped)
{
    // The parts between separators, each with the separator that ends it.
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t i = 0; i < path.size(); i++)
        if (is_separator(path[i])) {
            parts.push_back(path.substr(begin, i + 1 - begin));
            begin = i + 1;
        }
    parts.push_back(path.substr(begin));
    // A leading separator is a part of its own ("/"); the first real folder is kept with it.
    size_t head = parts[0].size() == 1 ? 2 : 1;
    if (parts.size() < head + 1 + dropped) return "";
    std::string out;
    for (size_t i = 0; i < head; i++) out += parts[i];
    out += ELLIPSIS;
    out += path[path.size() - parts.back().size() - 1];  // the separator before the file name
    for (size_t i = head + dropped; i + 1 < parts.size(); i++) out += parts[i];
    out += parts.back();
    return out;
}

// The text cut at its end to fit width with "..." after it.
std::string cut_end(const FontAtlas& atlas, float width, const std::string& text)
{
    if (fits(atlas, width, text)) return text;
    size_t end = text.size();
    while (end > 0 && !fits(atlas, width, text.substr(0, end) + ELLIPSIS))
        end = size_t(previous_char_start(text.c_str(), int(end)));
    return text.substr(0, end) + ELLIPSIS;
}

}  // namespace

std::vector<std::string> wrap_text(const FontAtlas& atlas, float width, const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = line_end(atlas, width, text, start);
        lines.push_back(text.substr(start, end - start));
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return lines;
}

std::vector<std::string> status_lines(const FontAtlas& atlas, float width, const std::string& message)
{
    // Drawn every frame; the message and the band rarely change.
    static std::string last_message;
    static const FontAtlas* last_atlas = nullptr;
    static float last_width = -1.0f, last_line_height = -1.0f;
    static std::vector<std::string> last_lines;
    if (&atlas == last_atlas && message == last_message && width == last_width && atlas.line_height == last_line_height)
        return last_lines;

    std::string text = message;
    std::vector<std::string> lines = wrap_text(atlas, width, text);
    if (lines.size() > size_t(STATUS_MAX_LINES)) {
        // Shorten the longest path, a folder at a time, until the message takes two lines.
        const std::vector<std::pair<size_t, size_t>> paths = paths_in(message);
        size_t longest = 0;
        for (size_t i = 1; i < paths.size(); i++)
            if (paths[i].second > paths[longest].second) longest = i;
        if (!paths.empty()) {
            const auto [start, length] = paths[longest];
            const std::string path = message.substr(start, length);
            for (size_t dropped = 1;; dropped++) {
                const std::string shorter = shortened(path, dropped);
                if (shorter.empty()) break;
                text = message.substr(0, start) + shorter + message.substr(start + length);
                lines = wrap_text(atlas, width, text);
                if (lines.size() <= size_t(STATUS_MAX_LINES)) break;
            }
        }
    }
    if (lines.size() > size_t(STATUS_MAX_LINES)) {
        // Still too long: the first line as wrapped, and the rest cut at its end.
        const std::string rest = text.substr(lines[0].size());  // the first line opens the text
        size_t skip = 0;
        while (skip < rest.size() && rest[skip] == ' ') ++skip;
        lines = {lines[0], cut_end(atlas, width, rest.substr(skip))};
    }
    last_atlas = &atlas;
    last_message = message;
    last_width = width;
    last_line_height = atlas.line_height;
    last_lines = lines;
    return lines;
}
