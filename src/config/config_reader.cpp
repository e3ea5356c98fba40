// Reading quel.ini: picking the file, loading its bytes, and applying it line by line with
// every unusable line reported and counted.
#include "config/config_reader.h"

#include "config/ini_line_scan.h"
#include "config/other_edits.h"
#include "config/setting_table.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

bool config_in_user_folder;
char config_file[CONFIG_PATH_SIZE];
char config_dir[CONFIG_PATH_SIZE];
bool config_exists;

namespace {

const char CONFIG_FILE_NAME[] = "quel.ini";

// Why a file could not be opened, in words for the status line.
std::string open_problem_words(const OpenProblem& problem)
{
    if (problem.folder) return "it is a folder";
    if (problem.not_regular) return "it is not a regular file";
    return platform_error_words(problem.error);
}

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
    IniScanner scan;
    char section_name[CONFIG_SECTION_NAME_SIZE] = "";  // as the last header with a ']' named it
    ConfigSection section = SECTION_NONE;
};

// The number a report gives the line; a silent read prints none, so it need not count.
int report_line(TextRead& read, const IniLine& line) { return read.file_name ? ini_line_number(read.scan, line) : 0; }

void read_header(TextRead& read, const IniLine& line)
{
    read.section = SECTION_NONE;
    std::string_view name_span;
    if (!ini_header_name(line, name_span)) {
        config_error(read.s, read.file_name, report_line(read, line), "a section wants a closing ]");
        return;
    }
    char name[CONFIG_LINE_LIMIT + 1];
    ini_normal_name(name_span, name);
    SDL_strlcpy(read.section_name, name, sizeof read.section_name);
    read.section = config_section(read.section_name);
    if (read.section == SECTION_NONE) {
        config_error(read.s, read.file_name, report_line(read, line), "there is no section [%s]; its lines are skipped",
                     name);
    }
}

// A line under a section the reader knows.
void read_setting_line(TextRead& read, const IniLine& line)
{
    std::string_view key_span, value_span;
    if (!ini_key_value(line, key_span, value_span)) {
        std::string text(ini_view(line));
        config_error(read.s, read.file_name, report_line(read, line), "'%s' is not key = value", text.c_str());
        return;
    }
    char key[CONFIG_LINE_LIMIT + 1];
    ini_normal_name(key_span, key);
    int index = find_setting(read.section, key);
    if (index < 0) {
        if (!is_ignored_key(read.section, key)) {
            config_error(read.s, read.file_name, report_line(read, line), "[%s] has no setting '%s'", read.section_name,
                         key);
        }
        return;
    }
    const bool whole = setting_table[index].kind == SETTING_PATH && ini_is_long(line);
    const std::string value(whole ? ini_whole_value(line) : value_span);
    int reports = read.s.bad_lines;
    apply_setting(read.s, read.file_name, report_line(read, line), index, key, value.c_str());
    if (read.lines) {
        hash_line(read.lines->text_hash[index], value);
        if (read.s.bad_lines == reports) read.lines->gave_value[index] = true;
    }
}

}  // namespace

void read_config_text(Settings& s, const char* text, size_t length, const char* file_name, SettingLines* lines)
{
    if (lines) {
        for (uint64_t& hash : lines->text_hash) hash = HASH_START;
        for (bool& gave : lines->gave_value) gave = false;
    }
    TextRead read{s, file_name, lines, ini_scan(text, length)};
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
        } else {
            read_setting_line(read, line);
        }
    }
    config_report_unshown(s, file_name);
}

ConfigReadResult read_config_file(const char* path, TextBuffer& text)
{
    text = TextBuffer();
    // Only a regular file is read: a pipe would hold the launcher up, a folder is no text.
    OpenProblem problem;
    std::FILE* file = platform_open_regular(path, &problem);
    if (!file) return problem.missing ? CONFIG_READ_MISSING : CONFIG_READ_FAILED;
    // A file measured too large is refused at once. Reading still goes in pieces and counts
    // for itself: the file may change under us, and a folder opens but does not read.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        if (size > static_cast<long>(CONFIG_MAX_FILE_SIZE)) {
            std::fclose(file);
            return CONFIG_READ_FAILED;
        }
        // Room for the whole file at once, so a large one is not copied as it grows.
        if (size > 0) text_reserve(text, static_cast<size_t>(size));
    }
    std::rewind(file);
    ConfigReadResult result = CONFIG_READ_OK;
    char piece[65536];
    for (;;) {
        size_t got = std::fread(piece, 1, sizeof piece, file);
        if (text.length + got > CONFIG_MAX_FILE_SIZE) {
            result = CONFIG_READ_FAILED;
            break;
        }
        text_append(text, piece, got);
        if (text.failed) {
            result = CONFIG_READ_NO_MEMORY;
            break;
        }
        if (got < sizeof piece) {
            if (std::ferror(file)) result = CONFIG_READ_FAILED;
            break;
        }
    }
    std::fclose(file);
    if (result == CONFIG_READ_OK && !text.data) text_append(text, "", 0);
    if (result != CONFIG_READ_OK) text = TextBuffer();
    return result;
}

ConfigLoad load_config(const char* path, const char* launcher_dir)
{
    std::string chosen;
    bool found = false;
    bool in_user_folder = false;
    std::string start_from;  // a read-only quel.ini that the settings start from, the file being new
    std::string unreadable;  // what the status line says of a file that is there but was not read
    char message[CONFIG_MESSAGE_SIZE];
    if (path) {
        chosen = path;
    } else {
        // Started in its own folder (a menu entry's working folder), the launcher judges the file
        // there by the rules for the one beside it: a packaged read-only quel.ini only starts
        // the user's own file.
        std::string beside_full = platform_full_path(std::string(launcher_dir) + CONFIG_FILE_NAME);
        bool here_is_beside = !beside_full.empty() && platform_full_path(CONFIG_FILE_NAME) == beside_full;
        OpenProblem here;
        std::FILE* file = here_is_beside ? nullptr : platform_open_regular(CONFIG_FILE_NAME, &here);
        if (here_is_beside) here.missing = true;
        if (file) {
            std::fclose(file);
            chosen = CONFIG_FILE_NAME;
            found = true;
        } else {
            if (!here.missing) {
                std::snprintf(message, sizeof message, "quel.ini in the current folder could not be read (%s).",
                              open_problem_words(here).c_str());
                unreadable = message;
            }
            // Beside the launcher when the user may keep settings there; else in the user's own
            // folder, which a packaged quel.ini beside the launcher only starts.
            std::string beside = std::string(launcher_dir) + CONFIG_FILE_NAME;
            OpenProblem there;
            std::FILE* packaged = platform_open_regular(beside.c_str(), &there);
            if (packaged) std::fclose(packaged);
            bool beside_usable = packaged ? platform_may_write_file(beside.c_str()) && platform_may_create_in(launcher_dir)
                                          : there.missing && platform_may_create_in(launcher_dir);
            bool no_ansi_form = false;
            std::string own_folder = beside_usable ? "" : platform_user_settings_dir(no_ansi_form);
            if (no_ansi_form) {
                unreadable += std::string(unreadable.empty() ? "" : " ") +
                              "Your settings folder has characters this system's code page cannot hold, so the "
                              "quel.ini beside the launcher is used.";
            }
            if (beside_usable || own_folder.empty()) {
                chosen = beside;
                found = packaged != nullptr;
            } else {
                chosen = own_folder + CONFIG_FILE_NAME;
                in_user_folder = true;
                if (std::FILE* own = platform_open_regular(chosen.c_str())) {
                    std::fclose(own);
                    found = true;
                } else if (packaged) {
                    start_from = beside;
                }
            }
        }
    }

    ConfigLoad result;
    std::string full = platform_full_path(chosen);
    if (full.empty()) full = chosen;
    // Cut to fit, the path would name some other file, which would be read and then saved over.
    // A value too long is refused even where its full form is shorter, as no path is cut.
    if (full.size() >= sizeof config_file || chosen.size() >= sizeof config_file) {
        result.path_too_long = true;
        return result;
    }

    config_exists = found;
    if (path) {
        OpenProblem problem;
        if (std::FILE* file = platform_open_regular(path, &problem)) {
            std::fclose(file);
            config_exists = true;
        } else if (!problem.missing) {
            // Neither read nor, later, written: a save then says it could not read the file.
            std::snprintf(message, sizeof message, "Could not read %s (%s), so the launcher started with the defaults.",
                          display_name(path), open_problem_words(problem).c_str());
            unreadable = message;
        }
    }
    config_in_user_folder = in_user_folder;
    copy_text(config_file, sizeof config_file, full.c_str());
    copy_text(config_dir, sizeof config_dir, config_file);
    config_dir[file_name_part(config_dir) - config_dir] = '\0';

    reset_settings(default_settings);
    reset_settings(settings);

    // What the file says of each setting now, so that a save can tell another program's edits.
    SettingLines lines;
    read_config_text(settings, "", 0, nullptr, &lines);
    if (config_exists || !start_from.empty()) {
        TextBuffer text;
        const char* source = config_exists ? config_file : start_from.c_str();
        if (read_config_file(source, text) == CONFIG_READ_OK) {
            // Read from the packaged file, the values are the launcher's own: the user's file
            // does not exist yet, and its first save writes them all.
            SettingLines ignored;
            read_config_text(settings, text.data, text.length, source, config_exists ? &lines : &ignored);
        }
        result.bad_lines = settings.bad_lines;
        if (settings.bad_lines != 0) {
            std::snprintf(message, sizeof message,
                          "%d line%s of %s could not be read. They keep their defaults, and Save writes those in.",
                          settings.bad_lines, settings.bad_lines == 1 ? "" : "s", display_name(config_file));
            result.message = message;
        }
    }
    if (!unreadable.empty()) result.message = result.message.empty() ? unreadable : unreadable + " " + result.message;

    if (settings.rom.empty()) settings.rom = default_settings.rom;
    copy_text(settings.ini_path, sizeof settings.ini_path, config_file);
    settings.bad_lines = 0;
    remember_config(settings, lines);
    return result;
}
