// Read, change a few settings, save, read back. The settings read back equal those saved; a
// second save over the first changes nothing; and every line of the text that does not hold
// a setting's value is still there, in its order, byte for byte.
//
// The input is a file's text; its last bytes also choose the changes (FuzzedDataProvider
// takes numbers from the end), so any file of the seed corpus serves as it is.
#include "config/config_reader.h"
#include "config/config_text.h"
#include "config/config_writer.h"
#include "config/input_names.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "fuzz_failure.h"
#include "settings_check.h"

#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The longest path the screen's text field takes.
constexpr size_t PATH_EDIT_LIMIT = 1023;

char scratch[64];
char scratch_file[96];

// --- the launcher's reader and writer, as the product calls them -----------------------

Settings read_text(const std::string& text)
{
    Settings s;
    reset_settings(s);
    read_config_text(s, text.data(), text.size(), "quel.ini");
    return s;
}

std::string read_whole(const char* path)
{
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) fuzz_failure("the saved file does not open");
    char piece[65536];
    size_t got;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) text.append(piece, got);
    std::fclose(file);
    return text;
}

// The record saved over a file holding base; the file's new text.
std::string save_over(const Settings& s, const std::string& base)
{
    std::FILE* file = std::fopen(scratch_file, "wb");
    if (!file || std::fwrite(base.data(), 1, base.size(), file) != base.size() || std::fclose(file) != 0) {
        fuzz_failure("the scratch file cannot be written");
    }
    Settings saved = s;
    ConfigSave save = save_config(scratch_file, saved);
    if (!save.saved) fuzz_failure("the save failed: %s", save.message.c_str());
    return read_whole(scratch_file);
}

// --- a few changes, as the screen makes them ----------------------------------------------

void add_key(BindingList& list, FuzzedDataProvider& input)
{
    Binding key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(input.ConsumeIntegralInRange(0, 511)));
    char name[256];
    // The capture binds only keys the file can name.
    if (key_name(key, name, sizeof name)) add_binding(list, key, NO_KEY);
}

PadInput any_pad_input(FuzzedDataProvider& input)
{
    int n = input.ConsumeIntegralInRange(0, 22);
    return n <= 20 ? n : (n == 21 ? PAD_LEFT_TRIGGER : PAD_RIGHT_TRIGGER);
}

// A path as a finished text edit stores it: no line break, ends trimmed, one pair of quotes
// taken off.
void change_path(std::string& field, bool may_be_empty, FuzzedDataProvider& input)
{
    // Short and longest paths come up as often as all the others.
    size_t length;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: length = input.ConsumeIntegralInRange<size_t>(0, 16); break;
    case 1: length = PATH_EDIT_LIMIT - input.ConsumeIntegralInRange<size_t>(0, 16); break;
    default: length = input.ConsumeIntegralInRange<size_t>(0, PATH_EDIT_LIMIT); break;
    }
    uint8_t first = input.ConsumeIntegral<uint8_t>();
    uint8_t step = input.ConsumeIntegral<uint8_t>();
    std::string path;
    for (size_t i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(first + i * step);
        if (c == '\0' || c == '\r' || c == '\n') c = 'q';
        path += static_cast<char>(c);
    }
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    trim(text.data());
    std::string trimmed = text.data();
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') {
        trimmed = trimmed.substr(1, trimmed.size() - 2);
    }
    if (trimmed.empty() && !may_be_empty) return;
    field = trimmed;
}

void change_setting(Settings& s, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0: {  // a number or a choice, anywhere within its range
        std::vector<NumberField> fields = number_fields(s);
        const NumberField& f = fields[input.ConsumeIntegralInRange<size_t>(0, fields.size() - 1)];
        int32_t value = input.ConsumeIntegralInRange(f.lowest, f.highest);
        if (f.flag) *f.flag = static_cast<uint8_t>(value);
        if (f.number) *f.number = value;
        break;
    }
    case 1: {  // a key added to a keyboard list, or the list emptied
        const int buttons = SNES_BUTTON_COUNT;
        int which = input.ConsumeIntegralInRange(0, 2 * buttons + HOTKEY_COUNT - 1);
        BindingList& list =
            which < 2 * buttons ? s.key_buttons[which / buttons][which % buttons] : s.key_hotkeys[which - 2 * buttons];
        if (input.ConsumeBool()) {
            add_key(list, input);
        } else {
            for (Binding& b : list.slots) b = NO_KEY;
        }
        break;
    }
    case 2: {  // a pad input added to a button's list, or the list emptied
        const int buttons = SNES_BUTTON_COUNT;
        int which = input.ConsumeIntegralInRange(0, buttons + CYCLE_ACTION_COUNT - 1);
        BindingList& list = which < buttons ? s.pad_buttons[which] : s.pad_cycle[which - buttons];
        if (input.ConsumeBool()) {
            add_binding(list, any_pad_input(input), NO_PAD_INPUT);
        } else {
            for (Binding& b : list.slots) b = NO_PAD_INPUT;
        }
        break;
    }
    case 3: {  // a pad hotkey: one input, a chord of two, or none
        BindingList& list = s.pad_hotkeys[input.ConsumeIntegralInRange(0, HOTKEY_COUNT - 1)];
        PadInput a = any_pad_input(input), b = any_pad_input(input);
        int how = input.ConsumeIntegralInRange(0, 2);
        if (how == 0) add_binding(list, a, NO_PAD_INPUT);
        if (how == 1 && a != b) add_binding(list, chord_code(a, b), NO_PAD_INPUT);
        if (how == 2)
            for (Binding& slot : list.slots) slot = NO_PAD_INPUT;
        break;
    }
    case 4: change_path(s.rom, false, input); break;
    default: change_path(s.high_scores_file, true, input); break;
    }
}

// --- what a save may do to the lines of a text ---------------------------------------------

// Lines end in a line feed, or in a carriage return in a text without any line feed.
char line_end_of(const std::string& text)
{
    return text.find('\n') == std::string::npos && text.find('\r') != std::string::npos ? '\r' : '\n';
}

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    char line_end = line_end_of(text);
    for (size_t at = 0; at < text.size();) {
        size_t feed = text.find(line_end, at);
        size_t end = feed == std::string::npos ? text.size() : feed + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The line without its line end (a line feed and the one carriage return before it, or a
// lone carriage return), and that ending apart.
std::pair<std::string, std::string> content_and_ending(const std::string& line, char line_end)
{
    if (line_end == '\n' && line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
        return {line.substr(0, line.size() - 2), "\r\n"};
    }
    if (!line.empty() && line.back() == line_end) return {line.substr(0, line.size() - 1), std::string(1, line_end)};
    return {line, ""};
}

std::string trimmed(const std::string& text)
{
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    trim(copy.data());
    return copy.data();
}

std::string normalized(const std::string& text)
{
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    normalize_name(copy.data());
    return copy.data();
}

// Every (section, key) of the file, by the names a save writes, and the headers it adds.
struct KnownNames {
    std::set<std::pair<std::string, std::string>> settings;
    std::set<std::string> keys;
};

KnownNames known_names()
{
    KnownNames known;
    Settings defaults;
    reset_settings(defaults);
    visit_settings(
        defaults,
        [](void* user, const char* section, const char* key, const char*) {
            KnownNames& k = *static_cast<KnownNames*>(user);
            k.settings.insert({section, key});
            k.keys.insert(key);
        },
        &known);
    return known;
}

const KnownNames& known()
{
    static const KnownNames names = known_names();
    return names;
}

// The section names and keys a file may spell in older ways.
std::string canonical_section(const std::string& name)
{
    if (name == "keyboard_player_1") return "keyboard";
    if (name == "keyboard_hotkeys") return "hotkeys";
    return name;
}

std::string canonical_key(const std::string& section, const std::string& key)
{
    if (section == "controller_buttons" && key == "prev_weapon") return "previous_weapon";
    if (section == "controller_buttons" && key == "prev_item") return "previous_item";
    if (section == "cheats" && key == "invincible_neighbours") return "invincible_neighbors";
    return key;
}

// How the reader sees one line: only its first CONFIG_LINE_LIMIT characters, up to a NUL.
std::string line_view(std::string content)
{
    content = content.substr(0, CONFIG_LINE_LIMIT);
    return trimmed(content.c_str());
}

struct OriginalLine {
    std::string text;
    bool holds_setting;  // a key = value line of a setting in its section
    std::string keep;    // what a rewrite keeps: byte-order mark, indentation, key as written
};

std::vector<OriginalLine> classify(const std::string& text)
{
    std::vector<OriginalLine> lines;
    std::string section;
    bool first = true;
    for (const std::string& line : split_lines(text)) {
        OriginalLine l{line, false, ""};
        std::string content = content_and_ending(line, line_end_of(text)).first;
        std::string bom;
        if (first && content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            bom = content.substr(0, 3);
            content = content.substr(3);
        }
        first = false;
        std::string view = line_view(content);
        if (!view.empty() && view[0] == '[') {
            size_t close = view.find(']');
            section =
                close == std::string::npos ? "" : canonical_section(normalized(trimmed(view.substr(1, close - 1))));
        } else if (!view.empty() && view[0] != ';' && view[0] != '#' && view.find('=') != std::string::npos) {
            std::string key = trimmed(view.substr(0, view.find('=')));
            if (known().settings.count({section, canonical_key(section, normalized(key))})) {
                l.holds_setting = true;
                size_t indent = content.find_first_not_of(" \t");
                l.keep = bom + content.substr(0, indent == std::string::npos ? content.size() : indent) + key;
            }
        }
        lines.push_back(l);
    }
    return lines;
}

// How the lines of a text end, and how the lines a save adds to it may end: in CR LF when any
// line ends so, else in the text's own line end.
struct LineEnds {
    char line_end;
    std::set<std::string> added;
};

LineEnds line_ends_of(const std::string& text)
{
    char line_end = line_end_of(text);
    if (text.find("\r\n") != std::string::npos) return {line_end, {"\r\n"}};
    // A last line that ends in a carriage return of its own becomes a CR LF line when lines
    // are added after it; the lines added after that one then end in CR LF too.
    if (line_end == '\n' && !text.empty() && text.back() == '\r') return {line_end, {"\n", "\r\n"}};
    return {line_end, {std::string(1, line_end)}};
}

// The line rebuilt with a new value; a last line without a line end may have gained one.
bool is_rewrite(const OriginalLine& original, const std::string& line, const LineEnds& ends)
{
    if (!original.holds_setting || line.compare(0, original.keep.size(), original.keep) != 0) return false;
    auto [content, ending] = content_and_ending(line, ends.line_end);
    std::string original_ending = content_and_ending(original.text, ends.line_end).second;
    if (ending != original_ending && !(original_ending.empty() && ends.added.count(ending))) return false;
    std::string rest = content.substr(original.keep.size());
    return rest == " =" || rest.compare(0, 3, " = ") == 0;
}

// A line a save adds: a setting of the file, a section's header, or the empty line before it.
bool is_added(const std::string& line, const LineEnds& ends)
{
    auto [content, ending] = content_and_ending(line, ends.line_end);
    if (!ends.added.count(ending)) return false;
    if (content.empty()) return true;
    if (content.front() == '[' && content.back() == ']') return true;
    size_t equals = content.find(" =");
    return equals != std::string::npos && known().keys.count(content.substr(0, equals)) &&
           (content.size() == equals + 2 || content[equals + 2] == ' ');
}

// Walks both texts line by line: each line of the old text is found again, unchanged or (a
// setting's line) with a new value, and every line in between is one that a save adds.
void check_lines_kept(const std::string& before, const std::string& after)
{
    std::vector<OriginalLine> original = classify(before);
    LineEnds ends = line_ends_of(before);
    if (line_end_of(after) != ends.line_end && !before.empty()) fuzz_failure("the save changed the line ends");
    std::vector<std::string> saved = split_lines(after);
    size_t j = 0;
    for (size_t i = 0; i < original.size(); i++) {
        const std::string& line = original[i].text;
        bool last = i + 1 == original.size();
        for (;; j++) {
            if (j == saved.size()) fuzz_failure("line %zu (%s) is gone", i + 1, printable(line).c_str());
            if (saved[j] == line || is_rewrite(original[i], saved[j], ends)) break;
            // A last line without a line end gets one when lines are added after it.
            if (last && content_and_ending(line, ends.line_end).second.empty() &&
                saved[j].compare(0, line.size(), line) == 0 && ends.added.count(saved[j].substr(line.size())))
                break;
            if (!is_added(saved[j], ends)) {
                fuzz_failure("line %zu (%s) became %s", i + 1, printable(line).c_str(), printable(saved[j]).c_str());
            }
        }
        j++;
    }
    for (; j < saved.size(); j++) {
        if (!is_added(saved[j], ends)) fuzz_failure("the save added the line %s", printable(saved[j]).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    keep_failure_stream();
    // The reader reports each bad line on standard output.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    std::snprintf(scratch, sizeof scratch, "%s/quel-fuzz-save-XXXXXX",
                  access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (!mkdtemp(scratch)) std::abort();
    std::snprintf(scratch_file, sizeof scratch_file, "%s/quel.ini", scratch);
    std::atexit([] {
        std::remove(scratch_file);
        std::remove(scratch);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The whole input is the file's text; its last bytes also choose the changes.
    std::string text(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider changes(data, size);
    int change_count = changes.ConsumeIntegralInRange(0, 4);

    Settings changed = read_text(text);
    for (int i = 0; i < change_count; i++) change_setting(changed, changes);

    std::string saved = save_over(changed, text);
    std::string difference = settings_difference(changed, read_text(saved));
    if (!difference.empty()) fuzz_failure("saved and read back: %s", difference.c_str());
    if (save_over(changed, saved) != saved) fuzz_failure("a second save changed the text");
    check_lines_kept(text, saved);
    return 0;
}
