// The writer: merging the settings into the file's text in one walk, and the save that
// replaces the file with the result.
#include "config/config_writer.h"

#include "config/config_reader.h"
#include "config/config_template.h"
#include "config/other_edits.h"
#include "config/setting_table.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// One setting to merge: where it belongs and the text of its value.
struct MergeItem {
    ConfigSection section;
    const char* key;  // as a new line writes it
    const char* value;
    size_t value_length;
    bool keep = false;       // its lines stay byte for byte (another program's edit)
    bool keep_long = false;  // its lines longer than the reader looks at stay byte for byte
};

// A line that holds an item's setting with another value than the item's; offsets in the text.
struct Rewrite {
    uint32_t start;
    uint32_t indent_end;   // the line's start up to its key: indentation, and the mark on the first line
    uint32_t key_at;
    uint32_t content_end;  // where the line's end begins (a CR before the LF belongs to it)
    uint32_t end;
    uint8_t key_length;
    uint8_t item;
};

// Copies at most limit bytes of [begin, end), stopping at a NUL, into out (limit + 1 bytes).
size_t copy_view(char* out, size_t limit, const char* begin, const char* end)
{
    size_t length = 0;
    while (begin + length < end && length < limit && begin[length] != '\0') length++;
    std::memcpy(out, begin, length);
    out[length] = '\0';
    return length;
}

bool has_crlf(const char* text, size_t length)
{
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\r', length - (p - text))));) {
        if (++p < text + length && *p == '\n') return true;
    }
    return false;
}

// The section a header line opens; SECTION_NONE without a ']' or for a name the file has no use for.
ConfigSection header_section(char* view)
{
    char* close = std::strchr(view, ']');
    if (!close) return SECTION_NONE;
    *close = '\0';
    char* name = view + 1;
    trim(name);
    normalize_name(name);
    // A section is named by its first 63 characters.
    if (std::strlen(name) >= CONFIG_SECTION_NAME_SIZE) name[CONFIG_SECTION_NAME_SIZE - 1] = '\0';
    return config_section(name);
}

// The value after the first '=' of a line's content, up to a NUL, trimmed.
std::string_view whole_value(const char* content, const char* content_end)
{
    const char* end = content;
    while (end < content_end && *end != '\0') end++;
    const char* equals = static_cast<const char*>(std::memchr(content, '=', static_cast<size_t>(end - content)));
    if (!equals) return {};
    const char* first = equals + 1;
    while (first < end && is_config_space(*first)) first++;
    while (end > first && is_config_space(end[-1])) end--;
    return std::string_view(first, static_cast<size_t>(end - first));
}

void append(std::string& out, const char* key, const char* value, size_t value_length, const char* line_end)
{
    out += key;
    out += value_length ? " = " : " =";
    out.append(value, value_length);
    out += line_end;
}

TextBuffer merge_items(const char* data, size_t length, const MergeItem* items, int item_count)
{
    TextBuffer out;
    if (!data) data = "";
    if (length > UINT32_MAX - 1) {
        out.failed = true;
        return out;
    }
    int item_of_setting[SETTING_COUNT];
    for (int& i : item_of_setting) i = -1;
    for (int k = 0; k < item_count; k++) {
        int setting = find_setting(items[k].section, items[k].key);
        if (setting >= 0) item_of_setting[setting] = k;
    }

    // Index: the lines to rewrite, which settings have a line, and where each section takes
    // new lines (after the last setting or header line of its last stretch).
    const char line_mark = config_line_end(data, length);
    const bool lf_ends = line_mark == '\n';
    std::vector<Rewrite> rewrites;
    std::vector<bool> found(static_cast<size_t>(item_count), false);
    std::vector<bool> makes_crlf(static_cast<size_t>(item_count), false);
    bool section_seen[CONFIG_SECTION_COUNT] = {};
    size_t section_end[CONFIG_SECTION_COUNT] = {};
    ConfigSection current = SECTION_NONE;
    char view[CONFIG_LINE_LIMIT + 1];

    for (size_t at = 0; at < length;) {
        const char* start = data + at;
        const char* mark = static_cast<const char*>(std::memchr(start, line_mark, length - at));
        const char* end = mark ? mark + 1 : data + length;
        const char* content_end = mark ? mark : end;
        if (lf_ends && mark && content_end > start && content_end[-1] == '\r') content_end--;
        const char* content = start;
        if (at == 0 && content_end - content >= 3 && std::memcmp(content, BYTE_ORDER_MARK, 3) == 0) content += 3;
        at = static_cast<size_t>(end - data);

        size_t view_length = copy_view(view, CONFIG_LINE_LIMIT, content, content_end);
        size_t lead = 0;
        while (lead < view_length && is_config_space(view[lead])) lead++;
        trim(view);

        bool header = view[0] == '[';
        bool setting_line = false;
        if (header) {
            current = header_section(view);
        } else if (view[0] != '\0' && view[0] != ';' && view[0] != '#' && std::strchr(view, '=')) {
            setting_line = true;
            if (current != SECTION_NONE) {
                char* equals = std::strchr(view, '=');
                *equals = '\0';
                trim(view);
                char normal[MERGE_KEY_SIZE];
                SDL_strlcpy(normal, view, sizeof normal);
                size_t key_length = std::strlen(normal);
                normalize_name(normal);
                int setting = find_setting(current, normal);
                int k = setting >= 0 ? item_of_setting[setting] : -1;
                if (k >= 0) found[static_cast<size_t>(k)] = true;
                // The reader judged only the start of a longer line; the user did not change
                // the setting, so rewriting from that start would cut the rest away.
                bool long_line = content_end - content > CONFIG_LINE_LIMIT;
                if (k >= 0 && !items[k].keep && !(long_line && items[k].keep_long)) {
                    const MergeItem& item = items[k];
                    std::string_view old_value;
                    if (setting_table[setting].kind == SETTING_PATH) {
                        old_value = whole_value(content, content_end);
                    } else {
                        char* value = equals + 1;
                        trim(value);
                        old_value = value;
                    }
                    if (old_value != std::string_view(item.value, item.value_length)) {
                        const char* indent_end = content;
                        while (indent_end < content_end && (*indent_end == ' ' || *indent_end == '\t')) indent_end++;
                        rewrites.push_back({static_cast<uint32_t>(start - data), static_cast<uint32_t>(indent_end - data),
                                            static_cast<uint32_t>(content + lead - data),
                                            static_cast<uint32_t>(content_end - data), static_cast<uint32_t>(end - data),
                                            static_cast<uint8_t>(key_length), static_cast<uint8_t>(k)});
                        // A value that ends in CR, put before this line's LF, makes a CR LF of its own.
                        if (lf_ends && item.value_length && item.value[item.value_length - 1] == '\r' &&
                            content_end < end && *content_end == '\n') {
                            makes_crlf[static_cast<size_t>(k)] = true;
                        }
                    }
                }
            }
        }
        if (current != SECTION_NONE && (setting_line || header)) {
            section_seen[current] = true;
            section_end[current] = at;
        }
    }

    // Decide, setting by setting in the visiting order, what goes where. New lines end as the
    // text's lines do at that moment: a save that ends an open last line may add the file's
    // first CR LF, and later new lines then take that.
    bool crlf = lf_ends && has_crlf(data, length);
    const bool open_end = length > 0 && data[length - 1] != line_mark;
    char last_byte = length > 0 ? data[length - 1] : '\0';
    int last_rewrite = !rewrites.empty() && open_end && rewrites.back().end == length
                           ? static_cast<int>(rewrites.size()) - 1 : -1;
    bool ended = false;            // the open last line has been given a line end
    std::string end_mark;          // that line end
    bool last_rewritten_after_end = false;
    std::string inserted[CONFIG_SECTION_COUNT];
    std::string appended;          // sections the text does not have, at its end
    bool section_appended[CONFIG_SECTION_COUNT] = {};

    auto end_last_line = [&](const char* line_end) {
        if (!open_end || ended) return false;
        ended = true;
        end_mark = line_end;
        return lf_ends && line_end[0] == '\n' && last_byte == '\r';
    };

    for (int k = 0; k < item_count; k++) {
        const MergeItem& item = items[k];
        const char* line_end = !lf_ends ? "\r" : crlf ? "\r\n" : "\n";
        bool new_crlf = makes_crlf[static_cast<size_t>(k)];
        bool value_ends_cr = item.value_length && item.value[item.value_length - 1] == '\r';
        if (found[static_cast<size_t>(k)]) {
            if (last_rewrite >= 0 && rewrites[static_cast<size_t>(last_rewrite)].item == k) {
                if (ended) {
                    last_rewritten_after_end = true;
                    new_crlf |= lf_ends && value_ends_cr;
                } else {
                    last_byte = item.value_length ? item.value[item.value_length - 1] : '=';
                }
            }
        } else if (item.section != SECTION_NONE && section_seen[item.section]) {
            if (section_end[item.section] == length) new_crlf |= end_last_line(line_end);
            append(inserted[item.section], item.key, item.value, item.value_length, line_end);
            new_crlf |= lf_ends && line_end[0] == '\n' && value_ends_cr;
        } else if (item.section != SECTION_NONE && section_appended[item.section]) {
            append(appended, item.key, item.value, item.value_length, line_end);
            new_crlf |= lf_ends && line_end[0] == '\n' && value_ends_cr;
        } else {
            if (length > 0 || !appended.empty()) {
                if (appended.empty()) new_crlf |= end_last_line(line_end);
                appended += line_end;
            }
            appended += '[';
            appended += item.section != SECTION_NONE ? config_sections[item.section].header : "";
            appended += ']';
            appended += line_end;
            append(appended, item.key, item.value, item.value_length, line_end);
            new_crlf |= lf_ends && line_end[0] == '\n' && value_ends_cr;
            if (item.section != SECTION_NONE) section_appended[item.section] = true;
        }
        if (new_crlf) crlf = true;
    }

    // The line end of a rewritten line: its own, or for the open last line the one it was given
    // before the rewrite (with the CR that then stood before it).
    auto rewrite_end = [&](const Rewrite& r, std::string& buffer) -> std::string_view {
        if (&r - rewrites.data() == last_rewrite && last_rewritten_after_end) {
            buffer.clear();
            if (end_mark == "\n" && data[length - 1] == '\r') buffer += '\r';
            buffer += end_mark;
            return buffer;
        }
        return std::string_view(data + r.content_end, r.end - r.content_end);
    };

    // Build the result in one buffer of the size it needs.
    std::string ending;
    size_t size = length + appended.size();
    if (ended && !last_rewritten_after_end) size += end_mark.size();
    for (const std::string& text : inserted) size += text.size();
    for (const Rewrite& r : rewrites) {
        const MergeItem& item = items[r.item];
        size += (r.indent_end - r.start) + r.key_length + (item.value_length ? 3 : 2) + item.value_length +
                rewrite_end(r, ending).size();
        size -= r.end - r.start;
    }
    text_reserve(out, size);
    if (out.failed) return out;

    // Sections that take new lines, in the order of their places in the text.
    int order[CONFIG_SECTION_COUNT];
    int order_count = 0;
    for (int s = 0; s < CONFIG_SECTION_COUNT; s++) {
        if (inserted[s].empty()) continue;
        int i = order_count++;
        while (i > 0 && section_end[order[i - 1]] > section_end[s]) {
            order[i] = order[i - 1];
            i--;
        }
        order[i] = s;
    }

    size_t copied = 0;
    int next_insert = 0;
    auto insert_up_to = [&](size_t point) {
        for (; next_insert < order_count && section_end[order[next_insert]] <= point; next_insert++) {
            size_t at = section_end[order[next_insert]];
            if (at == length) break;  // after the last line's own end, below
            text_append(out, data + copied, at - copied);
            copied = at;
            const std::string& text = inserted[order[next_insert]];
            text_append(out, text.data(), text.size());
        }
    };
    for (const Rewrite& r : rewrites) {
        insert_up_to(r.start);
        text_append(out, data + copied, r.start - copied);
        const MergeItem& item = items[r.item];
        text_append(out, data + r.start, r.indent_end - r.start);
        text_append(out, data + r.key_at, r.key_length);
        text_append(out, item.value_length ? " = " : " =", item.value_length ? 3 : 2);
        text_append(out, item.value, item.value_length);
        std::string_view line_end = rewrite_end(r, ending);
        text_append(out, line_end.data(), line_end.size());
        copied = r.end;
    }
    insert_up_to(length);
    text_append(out, data + copied, length - copied);
    if (ended && !last_rewritten_after_end) text_append(out, end_mark.data(), end_mark.size());
    for (; next_insert < order_count; next_insert++) {
        const std::string& text = inserted[order[next_insert]];
        text_append(out, text.data(), text.size());
    }
    text_append(out, appended.data(), appended.size());
    return out;
}

}  // namespace

void visit_settings(const Settings& s, SettingVisitor visit, void* user)
{
    std::string value;
    for (const SettingInfo& info : setting_table) {
        setting_value_text(s, info, value);
        visit(user, config_sections[info.section].name, info.key, value.c_str());
    }
}

TextBuffer merge_settings(const char* text, size_t length, const Settings& s, const bool* keep, const bool* changed)
{
    std::string values[SETTING_COUNT];
    MergeItem items[SETTING_COUNT];
    for (int i = 0; i < SETTING_COUNT; i++) {
        const SettingInfo& info = setting_table[i];
        setting_value_text(s, info, values[i]);
        items[i] = {info.section, info.key, values[i].c_str(), values[i].size(), keep && keep[i],
                    changed && !changed[i]};
    }
    return merge_items(text, length, items, SETTING_COUNT);
}

TextBuffer merge_setting(const TextBuffer& text, const char* section, const char* key, const char* value)
{
    if (text.failed) {
        TextBuffer out;
        out.failed = true;
        return out;
    }
    MergeItem item{config_section(section), key, value, std::strlen(value), false, false};
    return merge_items(text.data, text.length, &item, 1);
}

TextBuffer config_template_text()
{
    TextBuffer text;
    size_t lines = 0;
    for (const char* p = config_template; *p; p++) lines += *p == '\n';
    text_reserve(text, std::strlen(config_template) + lines);
    for (const char* p = config_template; *p; p++) {
        if (*p == '\n') {
            text_append(text, "\r\n", 2);
        } else {
            text_append(text, p, 1);
        }
    }
    return text;
}

namespace {

// The status text for a save that the platform refused, saying why.
std::string save_problem_text(const SaveProblem& problem, const char* name)
{
    char message[STATUS_MESSAGE_SIZE];
    switch (problem.kind) {
    case SAVE_READ_ONLY:
        std::snprintf(message, sizeof message, "%s is read-only, so it was left as it was.", name);
        break;
    case SAVE_UNCHANGEABLE:
        std::snprintf(message, sizeof message, "%s is marked as unchangeable, so it was left as it was.", name);
        break;
    case SAVE_OWNER_NOT_KEPT:
        std::snprintf(message, sizeof message,
                      "%s belongs to another user, who would lose it, so it was left as it was.", name);
        break;
    case SAVE_GROUP_NOT_KEPT:
        std::snprintf(message, sizeof message,
                      "%s belongs to a group you are not in, which would lose it, so it was left as it was.", name);
        break;
    case SAVE_ATTRIBUTES_NOT_KEPT:
        std::snprintf(message, sizeof message,
                      "%s has access rules or attributes that could not be kept (%s), so it was left as it was.",
                      name, platform_error_words(problem.error));
        break;
    case SAVE_FOLDER_READ_ONLY:
        std::snprintf(message, sizeof message, "Could not write %s (its folder is read-only).", name);
        break;
    case SAVE_FOLDER_MISSING:
        std::snprintf(message, sizeof message, "Could not write %s (its folder does not exist).", name);
        break;
    case SAVE_TEMPORARY_FOLDER:
    case SAVE_TEMPORARY_TAKEN:
        std::snprintf(message, sizeof message, "Could not write %s (%s stands at its temporary name, %s.tmp).", name,
                      problem.kind == SAVE_TEMPORARY_FOLDER ? "a folder" : "something that is not a file", name);
        break;
    case SAVE_IS_FOLDER:
        std::snprintf(message, sizeof message, "Could not write %s (it is a folder).", name);
        break;
    case SAVE_NOT_A_FILE:
        std::snprintf(message, sizeof message, "Could not write %s (it is not a regular file).", name);
        break;
    default:
        std::snprintf(message, sizeof message, "Could not write %s (%s).", name, platform_error_words(problem.error));
        break;
    }
    return message;
}

}  // namespace

ConfigSave save_config(const char* path, Settings& s)
{
    ConfigSave result;
    const char* name = display_name(path);
    char message[STATUS_MESSAGE_SIZE];

    // The user's own settings folder is made by the first save.
    if (std::strcmp(path, config_file) == 0 && config_in_user_folder) platform_make_folders(config_dir);
    // One save at a time, from reading the file to replacing it: two launchers never share the
    // temporary file, and neither undoes what the other wrote meanwhile.
    SaveLock lock;
    if (platform_lock_saves(path, lock, SAVE_LOCK_WAIT_MS) == SAVE_LOCK_BUSY) {
        std::snprintf(message, sizeof message, "Could not write %s (another save of %s is under way).", name, name);
        result.message = message;
        return result;
    }
    struct Unlock {
        SaveLock& lock;
        ~Unlock() { platform_unlock_saves(lock); }
    } unlock{lock};

    TextBuffer base;
    bool from_file = false;
    switch (read_config_file(path, base)) {
    case CONFIG_READ_OK:
        from_file = true;
        break;
    case CONFIG_READ_MISSING:
        base = config_template_text();
        break;
    case CONFIG_READ_FAILED:
        // Writing the template over a file we could not read would lose everything in it.
        std::snprintf(message, sizeof message, "Could not read %s, so it was left as it was.", name);
        result.message = message;
        return result;
    case CONFIG_READ_NO_MEMORY:
        base.failed = true;
        break;
    }
    // The values to write: the launcher's, except where another program changed a setting of
    // this file that the user did not touch.
    const bool own_file = std::strcmp(path, config_file) == 0;
    Settings values = s;
    bool keep[SETTING_COUNT] = {};
    bool changed[SETTING_COUNT];
    for (int i = 0; i < SETTING_COUNT; i++) {
        changed[i] = !own_file || !config_baseline.known ||
                     !same_setting_value(s, config_baseline.own, setting_table[i]);
    }
    if (own_file && from_file && !base.failed) adopt_other_edits(base.data, base.length, values, keep);
    TextBuffer text;
    if (!base.failed) text = merge_settings(base.data, base.length, values, keep, changed);
    if (base.failed || text.failed) {
        std::snprintf(message, sizeof message, "Out of memory writing %s", name);
        result.message = message;
        return result;
    }
    base = TextBuffer();
    if (text.length > CONFIG_MAX_FILE_SIZE) {
        // The next start-up would not read a file that large at all.
        std::snprintf(message, sizeof message, "Saving would make %s too large to be read again, so it was left as it was.",
                      name);
        result.message = message;
        return result;
    }

    SaveProblem problem;
    if (!platform_save_file(path, text.data, text.length, &problem)) {
        result.message = save_problem_text(problem, name);
        return result;
    }
    s = values;
    if (own_file) {
        config_exists = true;
        remember_config_text(s, text.data, text.length);
    }
    result.saved = true;
    return result;
}
