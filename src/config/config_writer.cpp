// The writer: merging the settings into the file's text in one walk, and the save that
// replaces the file with the result.
#include "config/config_writer.h"

#include "config/config_reader.h"
#include "config/config_template.h"
#include "config/ini_line_scan.h"
#include "config/other_edits.h"
#include "config/setting_table.h"
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One setting to merge: where it belongs and the text of its value.
struct MergeItem {
    ConfigSection section;
    const char* key;  // as a new line writes it
    const char* value;
    size_t value_length;
    bool keep = false;       // its lines stay byte for byte (another program's edit)
    bool keep_long = false;  // its lines longer than the reader looks at stay byte for byte
};

bool ends_in_cr(const MergeItem& item) { return item.value_length && item.value[item.value_length - 1] == '\r'; }

// A line that holds an item's setting with another value than the item's; offsets in the text.
struct Rewrite {
    uint32_t start;
    uint32_t indent_end;  // the line's start up to its key: indentation, and the mark on the first line
    uint32_t key_at;
    uint32_t content_end;  // where the line's end begins (a CR before the LF belongs to it)
    uint32_t end;
    uint8_t key_length;
    uint8_t item;
};

// What one walk through the text found: the lines to rewrite, which items have a line, and
// where each section takes new lines (after the last setting or header line of its last
// stretch).
struct MergeIndex {
    bool lf_ends = true;  // lines end in LF (else in a lone CR)
    std::vector<Rewrite> rewrites;
    std::vector<bool> found;
    std::vector<bool> makes_crlf;  // the item's new value, ending in CR before an LF, makes a CR LF
    bool section_seen[CONFIG_SECTION_COUNT] = {};
    size_t section_end[CONFIG_SECTION_COUNT] = {};
};

bool has_crlf(const char* text, size_t length)
{
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\r', length - (p - text))));) {
        if (++p < text + length && *p == '\n') return true;
    }
    return false;
}

// The section a header line opens; SECTION_NONE without a ']' or for a name the file has no use for.
ConfigSection header_section(const IniLine& line)
{
    std::string_view name_span;
    if (!ini_header_name(line, name_span)) return SECTION_NONE;
    // A section is named by its first 63 characters.
    if (name_span.size() >= CONFIG_SECTION_NAME_SIZE) name_span = name_span.substr(0, CONFIG_SECTION_NAME_SIZE - 1);
    char name[CONFIG_SECTION_NAME_SIZE];
    ini_normal_name(name_span, name);
    return config_section(name);
}

// Notes a setting line of a known section: whether its setting is one of the items, and
// whether its line must be rewritten. item_of_setting maps a setting to its item (or -1).
void index_setting_line(const char* data, const IniLine& line, ConfigSection section, std::string_view key,
                        std::string_view value, const MergeItem* items, const int* item_of_setting, MergeIndex& index)
{
    // A key is remembered as written up to its first 127 characters.
    if (key.size() >= MERGE_KEY_SIZE) key = key.substr(0, MERGE_KEY_SIZE - 1);
    char normal[MERGE_KEY_SIZE];
    ini_normal_name(key, normal);
    int setting = find_setting(section, normal);
    int k = setting >= 0 ? item_of_setting[setting] : -1;
    if (k < 0) return;
    index.found[static_cast<size_t>(k)] = true;
    const MergeItem& item = items[k];
    // The reader judged only the start of a longer line; the user did not change the
    // setting, so rewriting from that start would cut the rest away.
    if (item.keep || (ini_is_long(line) && item.keep_long)) return;
    std::string_view old_value = setting_table[setting].kind == SETTING_PATH ? ini_whole_value(line) : value;
    if (old_value == std::string_view(item.value, item.value_length)) return;
    const char* indent_end = line.content;
    while (indent_end < line.content_end && (*indent_end == ' ' || *indent_end == '\t')) indent_end++;
    index.rewrites.push_back({static_cast<uint32_t>(line.start - data), static_cast<uint32_t>(indent_end - data),
                              static_cast<uint32_t>(key.data() - data), static_cast<uint32_t>(line.content_end - data),
                              static_cast<uint32_t>(line.end - data), static_cast<uint8_t>(key.size()),
                              static_cast<uint8_t>(k)});
    // A value that ends in CR, put before this line's LF, makes a CR LF of its own.
    if (index.lf_ends && ends_in_cr(item) && line.content_end < line.end && *line.content_end == '\n') {
        index.makes_crlf[static_cast<size_t>(k)] = true;
    }
}

// Walks the text once and indexes its lines for the items.
void index_lines(const char* data, size_t length, const MergeItem* items, int item_count, MergeIndex& index)
{
    int item_of_setting[SETTING_COUNT];
    for (int& i : item_of_setting) i = -1;
    for (int k = 0; k < item_count; k++) {
        int setting = find_setting(items[k].section, items[k].key);
        if (setting >= 0) item_of_setting[setting] = k;
    }
    index.found.assign(static_cast<size_t>(item_count), false);
    index.makes_crlf.assign(static_cast<size_t>(item_count), false);
    IniScanner scan = ini_scan(data, length);
    index.lf_ends = scan.mark == '\n';
    ConfigSection current = SECTION_NONE;
    IniLine line;
    // Under no section the file knows, only the next header counts.
    while (current == SECTION_NONE ? ini_next_header(scan, line) : ini_next_line(scan, line)) {
        std::string_view key, value;
        if (ini_is_header(line)) {
            current = header_section(line);
        } else if (!ini_is_blank(line) && ini_key_value(line, key, value)) {
            index_setting_line(data, line, current, key, value, items, item_of_setting, index);
        } else {
            continue;
        }
        if (current != SECTION_NONE) {
            index.section_seen[current] = true;
            index.section_end[current] = static_cast<size_t>(line.end - data);
        }
    }
}

// What the merge adds and how the text's open last line ends, decided setting by setting.
struct MergePlan {
    std::string inserted[CONFIG_SECTION_COUNT];  // new lines for the sections the text has
    std::string appended;                        // sections the text does not have, at its end
    bool section_appended[CONFIG_SECTION_COUNT] = {};
    int last_rewrite = -1;  // the rewrite of the text's open last line, if any
    bool ended = false;     // the open last line has been given a line end
    std::string end_mark;   // that line end
    bool last_rewritten_after_end = false;
    // What the decisions depend on as they are made.
    bool open_end = false;  // the text's last line has no line end
    char last_byte = '\0';  // the text's last byte, as the rewrites so far leave it
};

// Gives the open last line its line end, once. True when that makes a CR LF of the CR it ended with.
bool end_last_line(MergePlan& plan, bool lf_ends, const char* line_end)
{
    if (!plan.open_end || plan.ended) return false;
    plan.ended = true;
    plan.end_mark = line_end;
    return lf_ends && line_end[0] == '\n' && plan.last_byte == '\r';
}

void append_line(std::string& out, const MergeItem& item, const char* line_end)
{
    out += item.key;
    out += item.value_length ? " = " : " =";
    out.append(item.value, item.value_length);
    out += line_end;
}

// Adds an item the text has no line for; true when that makes the text's first CR LF.
bool add_item(MergePlan& plan, const MergeIndex& index, size_t length, const MergeItem& item, const char* line_end)
{
    bool new_crlf = false;
    if (item.section != SECTION_NONE && index.section_seen[item.section]) {
        if (index.section_end[item.section] == length) new_crlf = end_last_line(plan, index.lf_ends, line_end);
        append_line(plan.inserted[item.section], item, line_end);
    } else if (item.section != SECTION_NONE && plan.section_appended[item.section]) {
        append_line(plan.appended, item, line_end);
    } else {
        if (length > 0 || !plan.appended.empty()) {
            if (plan.appended.empty()) new_crlf = end_last_line(plan, index.lf_ends, line_end);
            plan.appended += line_end;
        }
        plan.appended += '[';
        plan.appended += item.section != SECTION_NONE ? config_sections[item.section].header : "";
        plan.appended += ']';
        plan.appended += line_end;
        append_line(plan.appended, item, line_end);
        if (item.section != SECTION_NONE) plan.section_appended[item.section] = true;
    }
    return new_crlf || (index.lf_ends && line_end[0] == '\n' && ends_in_cr(item));
}

// Decides, setting by setting in the visiting order, what goes where. New lines end as the
// text's lines do at that moment: a save that ends an open last line may add the file's
// first CR LF, and later new lines then take that.
void plan_changes(const char* data, size_t length, const MergeItem* items, int item_count, const MergeIndex& index,
                  MergePlan& plan)
{
    const char line_mark = index.lf_ends ? '\n' : '\r';
    bool crlf = index.lf_ends && has_crlf(data, length);
    plan.open_end = length > 0 && data[length - 1] != line_mark;
    plan.last_byte = length > 0 ? data[length - 1] : '\0';
    if (!index.rewrites.empty() && plan.open_end && index.rewrites.back().end == length) {
        plan.last_rewrite = static_cast<int>(index.rewrites.size()) - 1;
    }
    for (int k = 0; k < item_count; k++) {
        const MergeItem& item = items[k];
        const char* line_end = !index.lf_ends ? "\r" : crlf ? "\r\n" : "\n";
        bool new_crlf = index.makes_crlf[static_cast<size_t>(k)];
        if (!index.found[static_cast<size_t>(k)]) {
            new_crlf |= add_item(plan, index, length, item, line_end);
        } else if (plan.last_rewrite >= 0 && index.rewrites[static_cast<size_t>(plan.last_rewrite)].item == k) {
            if (plan.ended) {
                plan.last_rewritten_after_end = true;
                new_crlf |= index.lf_ends && ends_in_cr(item);
            } else {
                plan.last_byte = item.value_length ? item.value[item.value_length - 1] : '=';
            }
        }
        if (new_crlf) crlf = true;
    }
}

// The line end of a rewritten line: its own, or for the open last line the one it was given
// before the rewrite (with the CR that then stood before it).
std::string_view rewrite_end(const char* data, size_t length, const MergeIndex& index, const MergePlan& plan,
                             const Rewrite& r, std::string& buffer)
{
    if (&r - index.rewrites.data() == plan.last_rewrite && plan.last_rewritten_after_end) {
        buffer.clear();
        if (plan.end_mark == "\n" && data[length - 1] == '\r') buffer += '\r';
        buffer += plan.end_mark;
        return buffer;
    }
    return std::string_view(data + r.content_end, r.end - r.content_end);
}

// The size of the merged text.
size_t merged_size(const char* data, size_t length, const MergeItem* items, const MergeIndex& index,
                   const MergePlan& plan)
{
    std::string ending;
    size_t size = length + plan.appended.size();
    if (plan.ended && !plan.last_rewritten_after_end) size += plan.end_mark.size();
    for (const std::string& text : plan.inserted) size += text.size();
    for (const Rewrite& r : index.rewrites) {
        const MergeItem& item = items[r.item];
        size += (r.indent_end - r.start) + r.key_length + (item.value_length ? 3 : 2) + item.value_length +
                rewrite_end(data, length, index, plan, r, ending).size();
        size -= r.end - r.start;
    }
    return size;
}

// The merged text as it is written: the text copied up to where the copy stands, and the
// sections whose new lines are still to come, in the order of their places in the text.
struct Emitter {
    const char* data;
    size_t length;
    TextBuffer& out;
    size_t copied = 0;
    std::vector<int> order;
    size_t next_insert = 0;
};

void copy_up_to(Emitter& e, size_t point)
{
    text_append(e.out, e.data + e.copied, point - e.copied);
    e.copied = point;
}

// The new lines of every section whose place lies at or before point (but not at the text's
// end, where they follow the last line's own end).
void insert_up_to(Emitter& e, const MergeIndex& index, const MergePlan& plan, size_t point)
{
    for (; e.next_insert < e.order.size(); e.next_insert++) {
        size_t at = index.section_end[e.order[e.next_insert]];
        if (at > point || at == e.length) break;
        copy_up_to(e, at);
        const std::string& text = plan.inserted[e.order[e.next_insert]];
        text_append(e.out, text.data(), text.size());
    }
}

void emit_rewrite(Emitter& e, const MergeItem& item, const Rewrite& r, std::string_view line_end)
{
    text_append(e.out, e.data + r.start, r.indent_end - r.start);
    text_append(e.out, e.data + r.key_at, r.key_length);
    text_append(e.out, item.value_length ? " = " : " =", item.value_length ? 3 : 2);
    text_append(e.out, item.value, item.value_length);
    text_append(e.out, line_end.data(), line_end.size());
    e.copied = r.end;
}

// Writes the merged text into out: runs of unchanged lines copied whole, rewritten lines, and
// the new lines at their sections' places and at the end.
void emit_text(const char* data, size_t length, const MergeItem* items, const MergeIndex& index, const MergePlan& plan,
               TextBuffer& out)
{
    Emitter e{data, length, out, 0, {}, 0};
    for (int s = 0; s < CONFIG_SECTION_COUNT; s++) {
        if (!plan.inserted[s].empty()) e.order.push_back(s);
    }
    std::stable_sort(e.order.begin(), e.order.end(),
                     [&index](int a, int b) { return index.section_end[a] < index.section_end[b]; });
    std::string ending;
    for (const Rewrite& r : index.rewrites) {
        insert_up_to(e, index, plan, r.start);
        copy_up_to(e, r.start);
        emit_rewrite(e, items[r.item], r, rewrite_end(data, length, index, plan, r, ending));
    }
    insert_up_to(e, index, plan, length);
    copy_up_to(e, length);
    if (plan.ended && !plan.last_rewritten_after_end) text_append(out, plan.end_mark.data(), plan.end_mark.size());
    for (; e.next_insert < e.order.size(); e.next_insert++) {
        const std::string& text = plan.inserted[e.order[e.next_insert]];
        text_append(out, text.data(), text.size());
    }
    text_append(out, plan.appended.data(), plan.appended.size());
}

TextBuffer merge_items(const char* data, size_t length, const MergeItem* items, int item_count)
{
    TextBuffer out;
    if (!data) data = "";
    if (length > UINT32_MAX - 1) {
        out.failed = true;
        return out;
    }
    MergeIndex index;
    index_lines(data, length, items, item_count, index);
    MergePlan plan;
    plan_changes(data, length, items, item_count, index, plan);
    text_reserve(out, merged_size(data, length, items, index, plan));
    if (!out.failed) emit_text(data, length, items, index, plan, out);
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
        items[i] = {info.section,     info.key,        values[i].c_str(),
                    values[i].size(), keep && keep[i], changed && !changed[i]};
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
                      "%s has access rules or attributes that could not be kept (%s), so it was left as it was.", name,
                      platform_error_words(problem.error));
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
    case SAVE_IS_FOLDER: std::snprintf(message, sizeof message, "Could not write %s (it is a folder).", name); break;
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

namespace {

// How often a save starts again from a file that another program changed meanwhile.
constexpr int SAVE_ROUNDS = 5;
// A change this recent to a file found empty counts as one under way; it is waited out.
constexpr int64_t MID_WRITE_NS = 1000000000;
constexpr unsigned MID_WRITE_WAIT_MS = 10;
constexpr int MID_WRITE_WAITS = 150;

ConfigSave save_refused(const char* format, const char* name)
{
    char message[STATUS_MESSAGE_SIZE];
    std::snprintf(message, sizeof message, format, name, name);
    return ConfigSave{false, message};
}

// The text a save starts from: the file's, the text the launcher last read or wrote when the
// file still holds exactly that, or the template when there is no file.
struct BaseText {
    TextBuffer storage;
    const char* data = nullptr;
    size_t length = 0;
    bool from_file = false;
    bool unchanged = false;  // the remembered text: nobody else edited the file
    bool failed = false;     // out of memory
};

// False when the file is there but cannot be read, which must not be written over. seen takes
// the file's identity as it was read.
bool read_base(const char* path, bool own_file, BaseText& base, FileIdentity& seen)
{
    ConfigReadResult result = own_file && config_baseline.known
                                  ? read_config_file_unless_same(path, config_baseline.text, base.storage, &seen)
                                  : read_config_file(path, base.storage, &seen);
    switch (result) {
    case CONFIG_READ_SAME:
        base.data = config_baseline.text.data;
        base.length = config_baseline.text.length;
        base.from_file = base.unchanged = true;
        return true;
    case CONFIG_READ_OK: base.from_file = true; break;
    case CONFIG_READ_MISSING: base.storage = config_template_text(); break;
    case CONFIG_READ_FAILED: return false;
    case CONFIG_READ_NO_MEMORY: base.failed = true; break;
    }
    base.data = base.storage.data;
    base.length = base.storage.length;
    base.failed |= base.storage.failed;
    return true;
}

// The base with the values merged in: the launcher's values, except where another program
// changed a setting of this file that the user did not touch; values takes what was written.
TextBuffer merge_for_save(const BaseText& base, bool own_file, Settings& values)
{
    if (base.failed) {
        TextBuffer none;
        none.failed = true;
        return none;
    }
    bool keep[SETTING_COUNT] = {};
    bool changed[SETTING_COUNT];
    for (int i = 0; i < SETTING_COUNT; i++) {
        changed[i] =
            !own_file || !config_baseline.known || !same_setting_value(values, config_baseline.own, setting_table[i]);
    }
    if (own_file && base.from_file && !base.unchanged) adopt_other_edits(base.data, base.length, values, keep);
    return merge_settings(base.data, base.length, values, keep, changed);
}

// A file that is empty now, that held text when the launcher last read or wrote it, and that
// changed this moment is most likely being written by another program (truncated, its new
// text still to come): merged into, its comments and sections would be lost.
bool caught_mid_write(const BaseText& base, bool own_file, const FileIdentity& seen)
{
    return own_file && base.from_file && base.length == 0 && config_baseline.known && config_baseline.text.length > 0 &&
           platform_now_ns() - seen.change_ns < MID_WRITE_NS;
}

}  // namespace

ConfigSave save_config(const char* path, Settings& s)
{
    const char* name = display_name(path);
    const bool own_file = std::strcmp(path, config_file) == 0;
    // The user's own settings folder is made by the first save.
    if (own_file && config_in_user_folder) platform_make_folders(config_dir);
    // One save at a time, from reading the file to replacing it: two launchers never share the
    // temporary file, and neither undoes what the other wrote meanwhile.
    SaveLock lock;
    SaveLockResult locked = platform_lock_saves(path, lock, SAVE_LOCK_WAIT_MS);
    if (locked == SAVE_LOCK_BUSY) return save_refused("Could not write %s (another save of %s is under way).", name);
    struct Unlock {
        SaveLock& lock;
        ~Unlock() { platform_unlock_saves(lock); }
    } unlock{lock};

    // Another program may write the file at any moment: a save that finds it changed between
    // reading it and replacing it starts again from its new text.
    for (int round = 0; round < SAVE_ROUNDS; round++) {
        BaseText base;
        FileIdentity seen;
        // Writing the template over a file we could not read would lose everything in it.
        if (!read_base(path, own_file, base, seen))
            return save_refused("Could not read %s, so it was left as it was.", name);
        for (int wait = 0; caught_mid_write(base, own_file, seen); wait++) {
            if (wait == MID_WRITE_WAITS)
                return save_refused("Could not write %s (another program is writing it), so it was left as it was.",
                                    name);
            SDL_Delay(MID_WRITE_WAIT_MS);
            base = BaseText();
            if (!read_base(path, own_file, base, seen))
                return save_refused("Could not read %s, so it was left as it was.", name);
        }
        Settings values = s;
        TextBuffer text = merge_for_save(base, own_file, values);
        if (text.failed) return save_refused("Out of memory writing %s", name);
        // Nothing to change: the file stays as it is, untouched (a read-only file too).
        if (base.from_file && text.length == base.length &&
            (text.length == 0 || std::memcmp(text.data, base.data, text.length) == 0)) {
            s = values;
            if (own_file) remember_config_text(s, std::move(text));
            return ConfigSave{true, std::string()};
        }
        base = BaseText();
        if (text.length > CONFIG_MAX_FILE_SIZE) {
            // The next start-up would not read a file that large at all.
            return save_refused("Saving would make %s too large to be read again, so it was left as it was.", name);
        }
        SaveProblem problem;
        if (platform_save_file(path, text.data, text.length, &problem, &seen)) {
            s = values;
            if (own_file) remember_config_text(s, std::move(text));
            if (locked == SAVE_LOCK_TAKEN) return ConfigSave{true, std::string()};
            char message[STATUS_MESSAGE_SIZE];
            std::snprintf(message, sizeof message,
                          "%s was saved, but without the lock that keeps two launchers' saves apart (%s).", name,
                          platform_error_words(lock.error));
            return ConfigSave{true, message};
        }
        if (problem.kind != SAVE_CHANGED_MEANWHILE) return ConfigSave{false, save_problem_text(problem, name)};
    }
    return save_refused(
        "Could not write %s (another program kept changing it while it was saved), so it was left "
        "as it was.",
        name);
}
