// The INI line scanner: line ends, the byte-order mark, the view of a line and the spans of
// its header name, key and value, found with memchr so that long runs of lines cost little.
#include "config/ini_line_scan.h"

#include <cstring>

namespace {

const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

const char* find_byte(const char* from, const char* to, char byte)
{
    return static_cast<const char*>(std::memchr(from, byte, static_cast<size_t>(to - from)));
}

const char* skip_space(const char* p, const char* end)
{
    while (p < end && is_config_space(*p)) p++;
    return p;
}

const char* trim_end(const char* begin, const char* end)
{
    while (end > begin && is_config_space(end[-1])) end--;
    return end;
}

std::string_view span(const char* begin, const char* end)
{
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

std::string_view trimmed(const char* begin, const char* end)
{
    begin = skip_space(begin, end);
    return span(begin, trim_end(begin, end));
}

// Where the line that holds p begins when only white space stands before p on it; nullptr
// when something else does. from is a line start at or before p.
const char* blank_line_start(const IniScanner& scan, const char* from, const char* p)
{
    while (p > from && p[-1] != scan.mark && is_config_space(p[-1])) p--;
    if (p == from || p[-1] == scan.mark) return p;
    return nullptr;
}

}  // namespace

char config_line_end(const char* text, size_t length)
{
    if (std::memchr(text, '\n', length) || !std::memchr(text, '\r', length)) return '\n';
    return '\r';
}

IniScanner ini_scan(const char* text, size_t length)
{
    if (!text) text = "";
    const char* end = text + length;
    const char* nul = find_byte(text, end, '\0');
    return IniScanner{text, end, text, config_line_end(text, length), nul ? nul : end, text, 0};
}

bool ini_next_line(IniScanner& scan, IniLine& line)
{
    if (scan.at >= scan.text_end) return false;
    line.start = scan.at;
    const char* mark = find_byte(scan.at, scan.text_end, scan.mark);
    line.end = mark ? mark + 1 : scan.text_end;
    line.content_end = mark ? mark : scan.text_end;
    if (scan.mark == '\n' && mark && mark > line.start && mark[-1] == '\r') line.content_end--;
    line.content = line.start;
    if (line.start == scan.text && line.content_end - line.start >= 3 &&
        std::memcmp(line.start, BYTE_ORDER_MARK, 3) == 0) {
        line.content += 3;
    }
    scan.at = line.end;

    // The view stops at a NUL; each is looked for once, not on every line.
    if (scan.nul < line.content) {
        scan.nul = find_byte(line.content, scan.text_end, '\0');
        if (!scan.nul) scan.nul = scan.text_end;
    }
    const char* view_end = line.content_end;
    if (view_end - line.content > CONFIG_LINE_LIMIT) view_end = line.content + CONFIG_LINE_LIMIT;
    if (scan.nul < view_end) view_end = scan.nul;
    line.view_end = view_end;
    line.first = skip_space(line.content, view_end);
    return true;
}

bool ini_next_header(IniScanner& scan, IniLine& line)
{
    // The first line may open with a byte-order mark, which the search below does not pass.
    if (scan.at == scan.text && ini_next_line(scan, line) && ini_is_header(line)) return true;
    while (scan.at < scan.text_end) {
        const char* from = scan.at;
        const char* bracket = find_byte(from, scan.text_end, '[');
        if (!bracket) {
            scan.at = scan.text_end;
            return false;
        }
        const char* start = blank_line_start(scan, from, bracket);
        if (!start) {
            // Not where a header's '[' stands: go on from the end of its line.
            const char* mark = find_byte(bracket, scan.text_end, scan.mark);
            scan.at = mark ? mark + 1 : scan.text_end;
            continue;
        }
        scan.at = start;
        // Its view may still not begin with the '[' (past a NUL or the view's length).
        if (ini_next_line(scan, line) && ini_is_header(line)) return true;
    }
    return false;
}

int ini_line_number(IniScanner& scan, const IniLine& line)
{
    for (const char* p = scan.counted; p < line.start; p++) {
        p = find_byte(p, line.start, scan.mark);
        if (!p) break;
        scan.lines_before++;
    }
    scan.counted = line.start;
    return scan.lines_before + 1;
}

std::string_view ini_view(const IniLine& line) { return span(line.first, trim_end(line.first, line.view_end)); }

bool ini_header_name(const IniLine& line, std::string_view& name)
{
    const char* close = find_byte(line.first, line.view_end, ']');
    if (!close) return false;
    name = trimmed(line.first + 1, close);
    return true;
}

bool ini_key_value(const IniLine& line, std::string_view& key, std::string_view& value)
{
    const char* equals = find_byte(line.first, line.view_end, '=');
    if (!equals) return false;
    key = span(line.first, trim_end(line.first, equals));
    value = trimmed(equals + 1, line.view_end);
    return true;
}

std::string_view ini_whole_value(const IniLine& line)
{
    const char* end = find_byte(line.content, line.content_end, '\0');
    if (!end) end = line.content_end;
    const char* equals = find_byte(line.content, end, '=');
    if (!equals) return {};
    return trimmed(equals + 1, end);
}

void ini_normal_name(std::string_view name, char* out)
{
    for (char c : name) *out++ = NORMAL_NAME_BYTES.of[static_cast<unsigned char>(c)];
    *out = '\0';
}
