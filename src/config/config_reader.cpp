// Reading quel.ini: picking the file, loading its bytes, and applying it line by line with
// every unusable line reported and counted.
#include "config/config_reader.h"

#include "config/ini_line_scan.h"
#include "config/other_edits.h"
#include "config/setting_table.h"
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

bool config_in_user_folder;
char config_file[PATH_SIZE];
char config_dir[PATH_SIZE];

namespace {

const char CONFIG_FILE_NAME[] = "quel.ini";
// The least room a read adds when the file turns out longer than it measured.
constexpr size_t READ_PIECE = 65536;

// Why a file could not be opened, in words for the status line.
std::string open_problem_words(const OpenProblem& problem)
{
    if (problem.folder) return "it is a folder";
    if (problem.not_regular) return "it is not a regular file";
    return platform_error_words(problem.error);
}

}  // namespace

namespace {

// Opens a regular file to be read whole; refuses one measured larger than a read takes. size
// is what it measured, or -1.
ConfigReadResult open_config_file(const char* path, std::FILE*& file, long& size)
{
    // Only a regular file is read: a pipe would hold the launcher up, a folder is no text.
    OpenProblem problem;
    file = platform_open_regular(path, &problem);
    if (!file) return problem.missing ? CONFIG_READ_MISSING : CONFIG_READ_FAILED;
    size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size > static_cast<long>(CONFIG_MAX_FILE_SIZE)) {
        std::fclose(file);
        return CONFIG_READ_FAILED;
    }
    std::rewind(file);
    return CONFIG_READ_OK;
}

// Whether the rest of the file is exactly these bytes, read in pieces that are compared as
// they come.
bool file_holds(std::FILE* file, const char* bytes, size_t length)
{
    char piece[65536];
    for (size_t at = 0;;) {
        size_t got = std::fread(piece, 1, sizeof piece, file);
        if (got > length - at || (got > 0 && std::memcmp(piece, bytes + at, got) != 0)) return false;
        at += got;
        if (got < sizeof piece) return !std::ferror(file) && at == length;
    }
}

}  // namespace

ConfigReadResult read_config_file(const char* path, TextBuffer& text, FileIdentity* identity)
{
    text = TextBuffer();
    if (identity) *identity = FileIdentity{};
    std::FILE* file;
    long size;
    ConfigReadResult result = open_config_file(path, file, size);
    if (result != CONFIG_READ_OK) return result;
    // Taken before the bytes are read: a change while they are read changes it too.
    if (identity) *identity = platform_identity_of_open(file);
    // A file measured too large was refused at once. Reading still counts for itself: the
    // file may change under us, and a folder opens but does not read. Room for the whole file
    // and one byte more, so that one read takes it and sees its end.
    if (size >= 0) text_reserve(text, static_cast<size_t>(size) + 1);
    // Straight into the text, never through a piece that is copied again.
    for (;;) {
        if (text.length + 1 >= text.capacity) text_reserve(text, text.length + std::max(READ_PIECE, text.length));
        if (text.failed) {
            result = CONFIG_READ_NO_MEMORY;
            break;
        }
        size_t room = text.capacity - 1 - text.length;
        size_t got = std::fread(text.data + text.length, 1, room, file);
        if (text.length + got > CONFIG_MAX_FILE_SIZE) {
            result = CONFIG_READ_FAILED;
            break;
        }
        text.length += got;
        text.data[text.length] = '\0';
        if (got < room) {
            if (std::ferror(file)) result = CONFIG_READ_FAILED;
            break;
        }
    }
    std::fclose(file);
    if (result == CONFIG_READ_OK && !text.data) text_append(text, "", 0);
    if (result != CONFIG_READ_OK) text = TextBuffer();
    return result;
}

ConfigReadResult read_config_file_unless_same(const char* path, const TextBuffer& same, TextBuffer& text,
                                              FileIdentity* identity)
{
    text = TextBuffer();
    if (identity) *identity = FileIdentity{};
    std::FILE* file;
    long size;
    ConfigReadResult result = open_config_file(path, file, size);
    if (result != CONFIG_READ_OK) return result;
    FileIdentity seen = platform_identity_of_open(file);
    bool holds = size == static_cast<long>(same.length) && file_holds(file, same.data, same.length);
    std::fclose(file);
    if (!holds) return read_config_file(path, text, identity);
    if (identity) *identity = seen;
    return CONFIG_READ_SAME;
}

namespace {

// The file a load picked, and what it found on the way.
struct ConfigChoice {
    std::string chosen;
    bool found = false;  // a file stands there and opens
    bool in_user_folder = false;
    std::string start_from;  // a read-only quel.ini that the settings start from, the file being new
    std::string unreadable;  // what the status line says of a file that is there but was not read
};

void add_sentence(std::string& text, const std::string& sentence)
{
    text = text.empty() ? sentence : text + " " + sentence;
}

bool opens(const char* path, OpenProblem* problem = nullptr)
{
    std::FILE* file = platform_open_regular(path, problem);
    if (file) std::fclose(file);
    return file != nullptr;
}

// Beside the launcher when the user may keep settings there; else in the user's own folder,
// which a packaged quel.ini beside the launcher only starts.
void choose_beside_or_own(const char* launcher_dir, ConfigChoice& choice)
{
    std::string beside = std::string(launcher_dir) + CONFIG_FILE_NAME;
    OpenProblem there;
    bool packaged = opens(beside.c_str(), &there);
    bool beside_usable = packaged ? platform_may_write_file(beside.c_str()) && platform_may_create_in(launcher_dir)
                                  : there.missing && platform_may_create_in(launcher_dir);
    bool no_ansi_form = false;
    std::string own_folder = beside_usable ? "" : platform_user_settings_dir(no_ansi_form);
    if (no_ansi_form) {
        add_sentence(choice.unreadable,
                     "Your settings folder has characters this system's code page cannot hold, so "
                     "the quel.ini beside the launcher is used.");
    }
    if (beside_usable || own_folder.empty()) {
        choice.chosen = beside;
        choice.found = packaged;
        return;
    }
    choice.chosen = own_folder + CONFIG_FILE_NAME;
    choice.in_user_folder = true;
    choice.found = opens(choice.chosen.c_str());
    if (!choice.found && packaged) choice.start_from = beside;
}

// Without a path given: quel.ini in the working folder, else beside the launcher or in the
// user's own folder.
ConfigChoice choose_config_file(const char* launcher_dir)
{
    ConfigChoice choice;
    // Started in its own folder (a menu entry's working folder), the launcher judges the file
    // there by the rules for the one beside it: a packaged read-only quel.ini only starts
    // the user's own file.
    std::string beside_full = platform_full_path(std::string(launcher_dir) + CONFIG_FILE_NAME);
    bool here_is_beside = !beside_full.empty() && platform_full_path(CONFIG_FILE_NAME) == beside_full;
    OpenProblem here;
    here.missing = true;
    if (!here_is_beside && opens(CONFIG_FILE_NAME, &here)) {
        choice.chosen = CONFIG_FILE_NAME;
        choice.found = true;
        return choice;
    }
    if (!here.missing) {
        char message[STATUS_MESSAGE_SIZE];
        std::snprintf(message, sizeof message, "quel.ini in the current folder could not be read (%s).",
                      open_problem_words(here).c_str());
        choice.unreadable = message;
    }
    choose_beside_or_own(launcher_dir, choice);
    return choice;
}

// A path given is the file, whether or not it exists.
void open_given_file(const char* path, ConfigChoice& choice)
{
    OpenProblem problem;
    choice.found = opens(path, &problem);
    if (!choice.found && !problem.missing) {
        // Neither read nor, later, written: a save then says it could not read the file.
        char message[STATUS_MESSAGE_SIZE];
        std::snprintf(message, sizeof message, "Could not read %s (%s), so the launcher started with the defaults.",
                      display_name(path), open_problem_words(problem).c_str());
        choice.unreadable = message;
    }
}

// Where to look for the lines a sentence counts: the one, or the first.
std::string where_they_are(int count, int first_line)
{
    return (count == 1 ? " (line " : " (the first is line ") + std::to_string(first_line) + ")";
}

// The status text for the lines a read reported: those Save mends and those it keeps, each
// with its own count and where to look.
std::string reported_lines_message(const ReportedLines& reported, const char* file_name)
{
    std::string message;
    char sentence[STATUS_MESSAGE_SIZE];
    if (reported.replaced > 0) {
        std::snprintf(sentence, sizeof sentence,
                      "%d line%s of %s could not be read%s. They keep their defaults, and Save writes those in.",
                      reported.replaced, reported.replaced == 1 ? "" : "s", file_name,
                      where_they_are(reported.replaced, reported.first_replaced).c_str());
        message = sentence;
    }
    if (reported.kept > 0) {
        const bool one = reported.kept == 1;
        std::snprintf(sentence, sizeof sentence, "%d line%s of %s %s this launcher knows%s; Save keeps %s.",
                      reported.kept, one ? "" : "s", file_name, one ? "is not a setting" : "are not settings",
                      where_they_are(reported.kept, reported.first_kept).c_str(),
                      one ? "it as it is" : "them as they are");
        add_sentence(message, sentence);
    }
    return message;
}

// Reads the chosen file (or the packaged one it starts from) into settings; reported counts
// the lines that could not be used. kept takes the chosen file's text.
void apply_config_file(const ConfigChoice& choice, SettingLines& lines, TextBuffer& kept, ReportedLines& reported)
{
    if (!choice.found && choice.start_from.empty()) return;
    TextBuffer text;
    const char* source = choice.found ? config_file : choice.start_from.c_str();
    if (read_config_file(source, text) == CONFIG_READ_OK) {
        // Read from the packaged file, the values are the launcher's own: the user's file
        // does not exist yet, and its first save writes them all.
        SettingLines ignored;
        read_config_text(settings, text.data, text.length, source, choice.found ? &lines : &ignored, &reported);
        if (choice.found) kept = std::move(text);
    }
}

}  // namespace

ConfigLoad load_config(const char* path, const char* launcher_dir)
{
    ConfigChoice choice;
    if (path) {
        choice.chosen = path;
    } else {
        choice = choose_config_file(launcher_dir);
    }
    ConfigLoad result;
    std::string full = platform_full_path(choice.chosen);
    if (full.empty()) full = choice.chosen;
    // Cut to fit, the path would name some other file, which would be read and then saved over.
    // A value too long is refused even where its full form is shorter, as no path is cut.
    if (full.size() >= sizeof config_file || choice.chosen.size() >= sizeof config_file) {
        result.path_too_long = true;
        return result;
    }
    if (path) open_given_file(path, choice);
    result.exists = choice.found;
    config_in_user_folder = choice.in_user_folder;
    copy_text(config_file, sizeof config_file, full.c_str());
    copy_text(config_dir, sizeof config_dir, config_file);
    config_dir[file_name_part(config_dir) - config_dir] = '\0';

    reset_settings(default_settings);
    reset_settings(settings);
    // What the file says of each setting now, so that a save can tell another program's edits.
    SettingLines lines;
    read_config_text(settings, "", 0, nullptr, &lines);
    TextBuffer text;
    ReportedLines reported;
    apply_config_file(choice, lines, text, reported);
    result.bad_lines = settings.bad_lines;
    result.message = choice.unreadable;
    // Lines Save keeps would hold a game back at every start: they are no reason to.
    result.stops_play = !result.message.empty() || reported.replaced > 0;
    std::string counted = reported_lines_message(reported, display_name(config_file));
    if (!counted.empty()) add_sentence(result.message, counted);

    if (settings.rom.empty()) settings.rom = default_settings.rom;
    copy_text(settings.ini_path, sizeof settings.ini_path, config_file);
    settings.bad_lines = 0;
    remember_config(settings, lines, std::move(text));
    return result;
}
