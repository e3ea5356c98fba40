#include "config/config_writer.h"

#include "config/config_reader.h"
#include "config/config_template.h"
#include "config/input_names.h"
#include "screen/text_edit.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"

#include <cstdio>
#include <cstring>

namespace {

const struct {
    const char* section;
    const char* header;
} section_headers[] = {
    {"game", "game"},
    {"video", "video"},
    {"audio", "audio"},
    {"controller", "controller"},
    {"controller_buttons", "controller buttons"},
    {"controller_hotkeys", "controller hotkeys"},
    {"keyboard", "keyboard"},
    {"keyboard_player_2", "keyboard player 2"},
    {"hotkeys", "hotkeys"},
    {"cheats", "cheats"},
};

const char* header_name(const char* section)
{
    for (const auto& h : section_headers) {
        if (std::strcmp(section, h.section) == 0) return h.header;
    }
    return section;
}

// Copies at most limit bytes of [begin, end), stopping at a NUL, into out (limit + 1 bytes).
void copy_view(char* out, size_t limit, const char* begin, const char* end)
{
    size_t length = 0;
    while (begin + length < end && length < limit && begin[length] != '\0') length++;
    std::memcpy(out, begin, length);
    out[length] = '\0';
}

bool has_crlf(const TextBuffer& text)
{
    for (size_t i = 0; i + 1 < text.length; i++) {
        if (text.data[i] == '\r' && text.data[i + 1] == '\n') return true;
    }
    return false;
}

// The section a header line opens, by the names a save writes; empty without a ']'.
void header_section(char* view, char* section, size_t size)
{
    section[0] = '\0';
    char* close = std::strchr(view, ']');
    if (!close) return;
    *close = '\0';
    char* name = view + 1;
    trim(name);
    normalize_name(name);
    const char* result = name;
    if (std::strcmp(name, "keyboard_player_1") == 0) result = "keyboard";
    if (std::strcmp(name, "keyboard_hotkeys") == 0) result = "hotkeys";
    std::snprintf(section, size, "%.*s", static_cast<int>(size - 1), result);
}

// The key a setting line stands for in section, with the spellings older files use.
const char* canonical_key(const char* section, const char* key)
{
    if (std::strcmp(section, "controller_buttons") == 0) {
        if (std::strcmp(key, "prev_weapon") == 0) return "previous_weapon";
        if (std::strcmp(key, "prev_item") == 0) return "previous_item";
    }
    if (std::strcmp(section, "cheats") == 0 && std::strcmp(key, "invincible_neighbours") == 0) {
        return "invincible_neighbors";
    }
    return key;
}

void append_key_line(TextBuffer& out, const char* key, const char* value, const char* line_end)
{
    text_append(out, key);
    text_append(out, value[0] ? " = " : " =");
    text_append(out, value);
    text_append(out, line_end);
}

// Value texts.

const char* on_off(uint8_t flag) { return flag ? "on" : "off"; }

void number_text(char* out, int32_t number) { std::snprintf(out, SETTING_VALUE_SIZE, "%d", number); }

void list_text(const BindingList& list, bool pad, char* out)
{
    size_t length = 0;
    out[0] = '\0';
    for (Binding slot : list.slots) {
        if (slot == (pad ? NO_PAD_INPUT : NO_KEY)) break;
        char item[64];
        if (pad) {
            pad_binding_text(slot, item, sizeof item);
            if (item[0] == '\0') continue;
        } else if (!key_name(slot, item, sizeof item)) {
            continue;
        }
        if (length >= SETTING_VALUE_SIZE - 1) break;
        int n = std::snprintf(out + length, SETTING_VALUE_SIZE - length, "%s%s", length ? ", " : "", item);
        if (n > 0) length += static_cast<size_t>(n);
        if (length > SETTING_VALUE_SIZE - 1) length = SETTING_VALUE_SIZE - 1;
    }
}

struct MergeState {
    TextBuffer text;
};

void merge_into(void* user, const char* section, const char* key, const char* value)
{
    MergeState& m = *static_cast<MergeState*>(user);
    if (m.text.failed) return;
    m.text = merge_setting(m.text, section, key, value);
}

}  // namespace

void visit_settings(const Settings& s, SettingVisitor visit, void* user)
{
    char v[SETTING_VALUE_SIZE];

    visit(user, "game", "rom", s.rom);
    visit(user, "game", "skip_intro", on_off(s.skip_intro));
    if (s.level == -1) {
        visit(user, "game", "level", "off");
    } else {
        number_text(v, s.level);
        visit(user, "game", "level", v);
    }
    number_text(v, s.hitbox);
    visit(user, "game", "hitbox", v);
    visit(user, "game", "blood", s.blood == 1 ? "red" : "purple");
    visit(user, "game", "high_scores", on_off(s.high_scores));
    visit(user, "game", "high_scores_file", s.high_scores_file);

    static const char* const widescreen_words[] = {"off", "16:9", "16:10", "21:9", "auto"};
    static const char* const filter_words[] = {"sharp", "integer", "linear"};
    visit(user, "video", "fullscreen", on_off(s.fullscreen));
    visit(user, "video", "widescreen", widescreen_words[s.widescreen >= 1 && s.widescreen <= 4 ? s.widescreen : 0]);
    visit(user, "video", "filter", filter_words[s.filter == 1 || s.filter == 2 ? s.filter : 0]);
    number_text(v, s.window_scale);
    visit(user, "video", "window_scale", v);
    visit(user, "video", "smoothing", on_off(s.smoothing));
    visit(user, "video", "radar", s.radar == 1 ? "flashing" : "steady");

    visit(user, "audio", "enabled", on_off(s.audio_enabled));
    number_text(v, s.volume);
    visit(user, "audio", "volume", v);
    visit(user, "audio", "effect_overlay", on_off(s.effect_overlay));
    visit(user, "audio", "all_monster_sounds", on_off(s.all_monster_sounds));

    static const char* const stick_words[] = {"off", "left", "right"};
    visit(user, "controller", "enabled", on_off(s.controller_enabled));
    visit(user, "controller", "twin_stick", on_off(s.twin_stick));
    number_text(v, s.deadzone);
    visit(user, "controller", "deadzone", v);
    visit(user, "controller", "move_stick", stick_words[s.move_stick >= 0 && s.move_stick <= 2 ? s.move_stick : 0]);
    visit(user, "controller", "aim_stick", stick_words[s.aim_stick >= 0 && s.aim_stick <= 2 ? s.aim_stick : 0]);

    // The buttons in the order a player reads them, not the joypad's bit order.
    static const SnesButton button_order[SNES_BUTTON_COUNT] = {
        SNES_UP, SNES_DOWN, SNES_LEFT, SNES_RIGHT, SNES_B, SNES_A,
        SNES_Y, SNES_X, SNES_L, SNES_R, SNES_START, SNES_SELECT};
    for (SnesButton b : button_order) {
        list_text(s.pad_buttons[b], true, v);
        visit(user, "controller_buttons", snes_button_keys[b], v);
    }
    for (int c = 0; c < CYCLE_ACTION_COUNT; c++) {
        list_text(s.pad_cycle[c], true, v);
        visit(user, "controller_buttons", cycle_action_keys[c], v);
    }

    static const Hotkey pad_hotkey_order[HOTKEY_COUNT] = {
        HOTKEY_QUICK_SAVE, HOTKEY_QUICK_LOAD, HOTKEY_TOGGLE_SMOOTHING, HOTKEY_FULLSCREEN, HOTKEY_QUIT};
    for (Hotkey h : pad_hotkey_order) {
        list_text(s.pad_hotkeys[h], true, v);
        // An empty quit would read back as the default chord; "none" says the pad has none.
        if (h == HOTKEY_QUIT && v[0] == '\0') std::strcpy(v, "none");
        visit(user, "controller_hotkeys", hotkey_keys[h], v);
    }

    static const char* const keyboard_sections[2] = {"keyboard", "keyboard_player_2"};
    for (int player = 0; player < 2; player++) {
        for (SnesButton b : button_order) {
            list_text(s.key_buttons[player][b], false, v);
            visit(user, keyboard_sections[player], snes_button_keys[b], v);
        }
    }

    for (int h = 0; h < HOTKEY_COUNT; h++) {
        list_text(s.key_hotkeys[h], false, v);
        visit(user, "hotkeys", hotkey_keys[h], v);
    }

    for (int c = 0; c < CHEAT_COUNT; c++) visit(user, "cheats", cheat_keys[c], on_off(s.cheats[c]));
}

TextBuffer merge_setting(const TextBuffer& text, const char* section, const char* key, const char* value)
{
    TextBuffer out;
    if (text.failed) {
        out.failed = true;
        return out;
    }
    const char* line_end = has_crlf(text) ? "\r\n" : "\n";
    const char* data = text.data ? text.data : "";
    const size_t length = text.length;

    constexpr size_t NO_POINT = static_cast<size_t>(-1);
    size_t insert_at = NO_POINT;
    bool found = false;
    char current[CONFIG_SECTION_NAME_SIZE] = "";
    char view[CONFIG_LINE_LIMIT + 1];

    for (size_t at = 0; at < length;) {
        const char* start = data + at;
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', length - at));
        const char* end = feed ? feed + 1 : data + length;
        const char* content_end = feed ? feed : end;
        if (feed && content_end > start && content_end[-1] == '\r') content_end--;
        const char* content = start;
        if (at == 0 && content_end - content >= 3 && std::memcmp(content, "\xEF\xBB\xBF", 3) == 0) content += 3;
        at = static_cast<size_t>(end - data);

        copy_view(view, CONFIG_LINE_LIMIT, content, content_end);
        trim(view);

        bool header = view[0] == '[';
        bool setting_line = false;
        bool rewritten = false;
        if (header) {
            header_section(view, current, sizeof current);
        } else if (view[0] != '\0' && view[0] != ';' && view[0] != '#' && std::strchr(view, '=')) {
            setting_line = true;
            char* equals = std::strchr(view, '=');
            *equals = '\0';
            char written[MERGE_KEY_SIZE];
            trim(view);
            std::snprintf(written, sizeof written, "%.*s", static_cast<int>(sizeof written - 1), view);
            if (std::strcmp(current, section) == 0) {
                char normal[MERGE_KEY_SIZE];
                std::memcpy(normal, written, sizeof normal);
                normalize_name(normal);
                if (std::strcmp(canonical_key(section, normal), key) == 0) {
                    found = true;
                    char* old_value = equals + 1;
                    trim(old_value);
                    if (std::strcmp(old_value, value) != 0) {
                        const char* indent_end = content;
                        while (indent_end < content_end && (*indent_end == ' ' || *indent_end == '\t')) indent_end++;
                        text_append(out, start, static_cast<size_t>(indent_end - start));
                        append_key_line(out, written, value, "");
                        text_append(out, content_end, static_cast<size_t>(end - content_end));
                        rewritten = true;
                    }
                }
            }
        }
        if (!rewritten) text_append(out, start, static_cast<size_t>(end - start));
        if (std::strcmp(current, section) == 0 && (setting_line || header)) insert_at = out.length;
    }
    if (found || out.failed) return out;

    if (insert_at == NO_POINT) {
        if (out.length > 0) {
            if (out.data[out.length - 1] != '\n') text_append(out, line_end);
            text_append(out, line_end);
        }
        text_append(out, "[");
        text_append(out, header_name(section));
        text_append(out, "]");
        text_append(out, line_end);
        append_key_line(out, key, value, line_end);
        return out;
    }

    TextBuffer inserted;
    text_append(inserted, out.data, insert_at);
    if (insert_at > 0 && out.data[insert_at - 1] != '\n') text_append(inserted, line_end);
    append_key_line(inserted, key, value, line_end);
    text_append(inserted, out.data + insert_at, out.length - insert_at);
    return inserted;
}

TextBuffer config_template_text()
{
    TextBuffer text;
    for (const char* p = config_template; *p; p++) {
        if (*p == '\n') {
            text_append(text, "\r\n", 2);
        } else {
            text_append(text, p, 1);
        }
    }
    return text;
}

bool save_config()
{
    commit_text_edit();
    const char* name = file_name_part(config_file);

    MergeState merge;
    switch (read_config_file(config_file, merge.text)) {
    case CONFIG_READ_OK:
        break;
    case CONFIG_READ_MISSING:
        merge.text = config_template_text();
        break;
    case CONFIG_READ_FAILED:
        // Writing the template over a file we could not read would lose everything in it.
        set_status("Could not read %s, so it was left as it was.", name);
        return false;
    case CONFIG_READ_NO_MEMORY:
        merge.text.failed = true;
        break;
    }
    visit_settings(settings, merge_into, &merge);
    if (merge.text.failed) {
        set_status("Out of memory writing %s", name);
        return false;
    }

    if (!platform_save_file(config_file, merge.text.data, merge.text.length)) {
        set_status("Could not write %s", name);
        return false;
    }
    config_exists = true;
    clear_status();
    return true;
}
