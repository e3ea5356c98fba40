// Parsing one setting's value by its kind (on/off, number, word, key or pad list, path) and
// reporting a value that cannot be used.
#include "config/config_values.h"

#include "config/config_text.h"
#include "config/input_names.h"
#include "config/report_text.h"
#include "config/setting_table.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool equals_any_case(const char* a, const char* b) { return SDL_strcasecmp(a, b) == 0; }

// The code of the word value names, when it is one of the setting's words.
bool parse_word(const SettingInfo& info, const char* value, int32_t& code)
{
    // The first of the setting's words that matches wins; SETTING_ANY_CASE decides whether the
    // comparison ignores ASCII case.
    for (int i = 0; i < info.word_count; i++) {
        const char* word = info.words[i].text;
        if ((info.rules & SETTING_ANY_CASE) ? equals_any_case(value, word) : std::strcmp(value, word) == 0) {
            code = info.words[i].code;
            return true;
        }
    }
    return false;
}

// Splits a list value at commas and hands each trimmed item that names something to use.
template <typename Use>
void for_each_item(const char* value, Use use)
{
    // The items are cut in place, so the value is copied first, cut to CONFIG_LINE_LIMIT bytes.
    // Empty items and "none" are skipped, so "a, none ,b" hands on "a" and "b", and "none" alone
    // hands on nothing.
    char items[CONFIG_LINE_LIMIT + 1];
    SDL_strlcpy(items, value, sizeof items);
    char* item = items;
    for (;;) {
        char* comma = std::strchr(item, ',');
        if (comma) *comma = '\0';
        trim(item);
        if (item[0] != '\0' && !equals_any_case(item, "none")) use(item);
        if (!comma) break;
        item = comma + 1;
    }
}

PadInput pad_item_input(char* item, bool& is_chord_item)
{
    // The item is split at its first '+' only. Both halves are trimmed and must name two different
    // inputs, so "A + B" becomes a chord of A and B, while "A+A" or a half with no known name
    // gives NO_PAD_INPUT.
    char* plus = std::strchr(item, '+');
    is_chord_item = plus != nullptr;
    if (!plus) return pad_input_from_name(item);
    char first[CONFIG_LINE_LIMIT + 1];
    char second[CONFIG_LINE_LIMIT + 1];
    // A size of plus - item + 1 makes strlcpy copy exactly the bytes before the '+'.
    SDL_strlcpy(first, item, static_cast<size_t>(plus - item) + 1);
    SDL_strlcpy(second, plus + 1, sizeof second);
    trim(first);
    trim(second);
    PadInput a = pad_input_from_name(first);
    PadInput b = pad_input_from_name(second);
    if (a == NO_PAD_INPUT || b == NO_PAD_INPUT || a == b) return NO_PAD_INPUT;
    return chord_code(a, b);
}

}  // namespace

void config_error(Settings& s, const char* file_name, int line, const char* format, ...)
{
    // The count goes up before the check, so the first printed report carries 1. Reports past
    // REPORTS_SHOWN still count, and config_report_unshown can then tell how many were not
    // printed.
    s.bad_lines++;
    // A silent read, or past the reports a reader can take in: counted only.
    if (!file_name || s.bad_lines > REPORTS_SHOWN) return;
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    print_report("config", file_name, line, s.bad_lines, text);
}

void config_report_unshown(const Settings& s, const char* file_name)
{
    if (file_name) print_unshown_reports("config", file_name, s.bad_lines);
}

bool parse_on_off(const char* value, uint8_t& field)
{
    static const char* const on[] = {"on", "yes", "true", "1"};
    static const char* const off[] = {"off", "no", "false", "0"};
    // The whole value must match one of the words, ignoring case. "On" is accepted, "onn" is not.
    for (int i = 0; i < 4; i++) {
        if (equals_any_case(value, on[i])) {
            field = 1;
            return true;
        }
        if (equals_any_case(value, off[i])) {
            field = 0;
            return true;
        }
    }
    return false;
}

bool parse_number(const char* value, int32_t lowest, int32_t highest, int32_t& field)
{
    const char* p = value;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    // An empty value, or a bare "+" or "-", has no digit and fails here.
    if (*p < '0' || *p > '9') return false;
    int64_t number = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        number = number * 10 + (*p - '0');
        // The check stops the loop once the number passes 2^31, so a long run of digits cannot
        // overflow int64_t. 2147483648 itself passes, so "-2147483648" is accepted and
        // "+2147483648" is refused at the INT32_MAX check.
        if (number > INT64_C(0x80000000)) return false;  // too large for 32 bits either way
    }
    // Anything after the digits, such as "100 ; loud" or "1.5", makes the value bad.
    if (*p != '\0') return false;
    if (negative) number = -number;
    if (number < INT32_MIN || number > INT32_MAX) return false;
    if (number < lowest || number > highest) return false;
    field = static_cast<int32_t>(number);
    return true;
}

void parse_key_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list)
{
    // The list is emptied before any item is looked at, so a value whose every item is bad leaves
    // the list empty rather than as it was.
    for (Binding& slot : list.slots) slot = NO_KEY;
    for_each_item(value, [&](const char* item) {
        Binding key = key_from_name(item);
        if (key == NO_KEY) {
            config_error(s, file_name, line, "'%s' is not a key this knows the name of", item);
        } else if (binding_count(list, NO_KEY) == MAX_BINDINGS) {
            config_error(s, file_name, line, "'%s' is one key too many (%d at most)", item, MAX_BINDINGS);
        } else {
            add_binding(list, key, NO_KEY);
        }
    });
}

void parse_pad_list(Settings& s, const char* file_name, int line, const char* value, BindingList& list,
                    bool chords_allowed)
{
    for (Binding& slot : list.slots) slot = NO_PAD_INPUT;
    for_each_item(value, [&](char* item) {
        bool chord = false;
        PadInput input = pad_item_input(item, chord);
        if (chord && !chords_allowed) {
            config_error(s, file_name, line, "'%s': only a hotkey can be two inputs at once", item);
            return;
        }
        if (input == NO_PAD_INPUT) {
            config_error(s, file_name, line, "'%s' is not a pad input this knows the name of", item);
            return;
        }
        // An input already in the list is dropped without a report.
        for (Binding slot : list.slots) {
            if (slot == input) return;
        }
        // A false result from add_binding is reported as one input too many.
        if (!add_binding(list, input, NO_PAD_INPUT)) {
            config_error(s, file_name, line, "'%s' is one input too many (%d at most)", item, MAX_BINDINGS);
        }
    });
}

void apply_setting(Settings& s, const char* file_name, int line, int index, const char* key, const char* value)
{
    const SettingInfo& info = setting_table[index];
    // List kinds leave good true: their items are reported one by one inside the list parsers, so
    // the closing report never covers them.
    bool good = true;
    switch (info.kind) {
    case SETTING_ON_OFF: {
        uint8_t flag = 0;
        good = parse_on_off(value, flag);
        if (good) set_setting_number(s, info, flag);
        break;
    }
    case SETTING_NUMBER:
    case SETTING_WORD: {
        int32_t code = 0;
        // Words are tried before digits, so a number setting also takes its named words. A
        // SETTING_WORD value never falls through to parse_number.
        good = parse_word(info, value, code) ||
               (info.kind == SETTING_NUMBER && parse_number(value, info.lowest, info.highest, code));
        if (good) set_setting_number(s, info, code);
        break;
    }
    case SETTING_KEY_LIST: parse_key_list(s, file_name, line, value, setting_list(s, info)); break;
    case SETTING_PAD_LIST:
        // An empty quit keeps the pad's way out; only "none" takes it away.
        if (value[0] == '\0' && (info.rules & SETTING_EMPTY_KEEPS)) break;
        parse_pad_list(s, file_name, line, value, setting_list(s, info), (info.rules & SETTING_CHORDS) != 0);
        break;
    case SETTING_PATH:
        // An empty path is refused only when the setting carries SETTING_EMPTY_REFUSED; otherwise
        // it is stored.
        good = value[0] != '\0' || !(info.rules & SETTING_EMPTY_REFUSED);
        if (good) setting_text(s, info) = value;
        break;
    }
    // A bad on/off, number, word or path value gives one report for the whole value, and the field
    // keeps its old value.
    if (!good) config_error(s, file_name, line, "%s wants %s, not '%s'", key, info.wants, value);
}
