// Applying the lines of a quel.ini text to a settings record, each unusable line reported
// and counted, and noting what the lines say of each setting.
#include "config/config_text_reader.h"

#include "config/config_values.h"
#include "config/ini_line_scan.h"
#include "config/report_text.h"
#include "config/setting_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr uint64_t HASH_START = 14695981039346656037ull;  // FNV-1a

uint64_t hash_bytes(uint64_t hash, const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; i++) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// One more line's value in a setting's hash; the length first, so that the lines stay apart.
void hash_line(uint64_t& hash, const std::string& value)
{
    uint64_t length = value.size();
    hash = hash_bytes(hash_bytes(hash, &length, sizeof length), value.data(), length);
}

// One read of a text: where it stands, and where its findings go.
struct TextRead {
    Settings& s;
    const char* file_name;  // none for a silent read
    SettingLines* lines;
    ReportedLines* reported;
    IniScanner scan;
    char section_name[CONFIG_SECTION_NAME_SIZE] = "";  // as the last header with a ']' named it
    ConfigSection section = SECTION_NONE;
};

// The number a report gives the line. Only a printed report shows it, so a silent read, or
// one past the reports that are printed, need not count the lines.
int report_line(TextRead& read, const IniLine& line)
{
    if (!read.file_name || read.s.bad_lines >= REPORTS_SHOWN) return 0;
    return ini_line_number(read.scan, line);
}

// A reported line that a save keeps as it is.
void note_kept(TextRead& read, const IniLine& line)
{
    if (!read.reported) return;
    if (read.reported->kept++ == 0) read.reported->first_kept = ini_line_number(read.scan, line);
}

// Reports on a line's value, which a save replaces.
void note_replaced(TextRead& read, const IniLine& line, int reports)
{
    if (!read.reported || reports == 0) return;
    if (read.reported->replaced == 0) read.reported->first_replaced = ini_line_number(read.scan, line);
    read.reported->replaced += reports;
}

void read_header(TextRead& read, const IniLine& line)
{
    read.section = SECTION_NONE;
    std::string_view name_span;
    if (!ini_header_name(line, name_span)) {
        config_error(read.s, read.file_name, report_line(read, line), "a section wants a closing ]");
        note_kept(read, line);
        return;
    }
    char name[CONFIG_LINE_LIMIT + 1];
    ini_normal_name(name_span, name);
    // A section is named by its first 63 characters.
    size_t kept = std::min(name_span.size(), sizeof read.section_name - 1);
    std::memcpy(read.section_name, name, kept);
    read.section_name[kept] = '\0';
    read.section = config_section(read.section_name);
    if (read.section == SECTION_NONE) {
        config_error(read.s, read.file_name, report_line(read, line), "there is no section [%s]; its lines are skipped",
                     name);
        note_kept(read, line);
    }
}

// A line under a section the reader knows.
void read_setting_line(TextRead& read, const IniLine& line)
{
    std::string_view key_span, value_span;
    if (!ini_key_value(line, key_span, value_span)) {
        std::string text(ini_view(line));
        config_error(read.s, read.file_name, report_line(read, line), "'%s' is not key = value", text.c_str());
        note_kept(read, line);
        return;
    }
    char key[CONFIG_LINE_LIMIT + 1];
    ini_normal_name(key_span, key);
    int index = find_setting(read.section, key);
    if (index < 0) {
        if (!is_ignored_key(read.section, key)) {
            config_error(read.s, read.file_name, report_line(read, line), "[%s] has no setting '%s'", read.section_name,
                         key);
            note_kept(read, line);
        }
        return;
    }
    const bool whole = setting_table[index].kind == SETTING_PATH && ini_is_long(line);
    const std::string value(whole ? ini_whole_value(line) : value_span);
    // Not a fault of the line, so neither reported nor counted: the status line says it once.
    if (ini_is_long(line) && !whole && read.reported && read.reported->first_long_value == 0)
        read.reported->first_long_value = ini_line_number(read.scan, line);
    int reports = read.s.bad_lines;
    apply_setting(read.s, read.file_name, report_line(read, line), index, key, value.c_str());
    note_replaced(read, line, read.s.bad_lines - reports);
    if (read.lines) {
        hash_line(read.lines->text_hash[index], value);
        if (read.s.bad_lines == reports) read.lines->gave_value[index] = true;
    }
}

}  // namespace

const char* const LONG_VALUE_NOTE = "the value is longer than the launcher shows; Save keeps it as it is";

void read_config_text(Settings& s, const char* text, size_t length, const char* file_name, SettingLines* lines,
                      ReportedLines* reported)
{
    if (reported) *reported = ReportedLines{};
    if (lines) {
        for (uint64_t& hash : lines->text_hash) hash = HASH_START;
        for (bool& gave : lines->gave_value) gave = false;
    }
    TextRead read{s, file_name, lines, reported, ini_scan(text, length)};
    IniLine line;
    for (;;) {
        // Under a section the file has no use for, only the next header counts.
        const bool skipping = read.section == SECTION_NONE && read.section_name[0] != '\0';
        if (!(skipping ? ini_next_header(read.scan, line) : ini_next_line(read.scan, line))) break;
        if (ini_is_blank(line)) continue;
        if (ini_is_header(line)) {
            read_header(read, line);
        } else if (read.section == SECTION_NONE) {
            config_error(s, file_name, report_line(read, line), "a setting before any [section]");
            note_kept(read, line);
        } else {
            read_setting_line(read, line);
        }
    }
    config_report_unshown(s, file_name);
}
