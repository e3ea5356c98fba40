// Finding the settings that another program changed in quel.ini and the user did not.
#include "config/other_edits.h"

#include <cstring>
#include <utility>

ConfigBaseline config_baseline;

void remember_config(const Settings& own, const SettingLines& lines, TextBuffer text)
{
    remember_config_text(own, std::move(text));
    config_baseline.hashes_known = true;
    for (int i = 0; i < SETTING_COUNT; i++) config_baseline.text_hash[i] = lines.text_hash[i];
}

void remember_config_text(const Settings& own, TextBuffer text)
{
    config_baseline.known = true;
    config_baseline.own = own;
    config_baseline.text = std::move(text);
    config_baseline.hashes_known = false;
}

void forget_config() { config_baseline = ConfigBaseline(); }

bool same_setting_value(const Settings& a, const Settings& b, const SettingInfo& info)
{
    switch (info.kind) {
    case SETTING_KEY_LIST:
    case SETTING_PAD_LIST: return setting_list(a, info) == setting_list(b, info);
    case SETTING_PATH: return setting_text(a, info) == setting_text(b, info);
    default: return setting_number(a, info) == setting_number(b, info);
    }
}

namespace {

void copy_setting_value(Settings& to, const Settings& from, const SettingInfo& info)
{
    switch (info.kind) {
    case SETTING_KEY_LIST:
    case SETTING_PAD_LIST: setting_list(to, info) = setting_list(from, info); break;
    case SETTING_PATH: setting_text(to, info) = setting_text(from, info); break;
    default: set_setting_number(to, info, setting_number(from, info)); break;
    }
}

}  // namespace

namespace {

bool same_text(const TextBuffer& remembered, const char* text, size_t length)
{
    return remembered.length == length && (length == 0 || std::memcmp(remembered.data, text, length) == 0);
}

// What the remembered text's lines say of each setting.
void work_out_hashes()
{
    if (config_baseline.hashes_known) return;
    Settings scratch;
    reset_settings(scratch);
    SettingLines lines;
    read_config_text(scratch, config_baseline.text.data, config_baseline.text.length, nullptr, &lines);
    for (int i = 0; i < SETTING_COUNT; i++) config_baseline.text_hash[i] = lines.text_hash[i];
    config_baseline.hashes_known = true;
}

}  // namespace

int adopt_other_edits(const char* text, size_t length, Settings& s, bool keep[SETTING_COUNT])
{
    for (int i = 0; i < SETTING_COUNT; i++) keep[i] = false;
    // Unchanged since the launcher read or wrote it: nobody else edited anything.
    if (!config_baseline.known || same_text(config_baseline.text, text, length)) return 0;
    work_out_hashes();
    // The file as the reader would take it now, from the defaults and without a report.
    Settings now;
    reset_settings(now);
    SettingLines lines;
    read_config_text(now, text, length, nullptr, &lines);
    int adopted = 0;
    for (int i = 0; i < SETTING_COUNT; i++) {
        const SettingInfo& info = setting_table[i];
        if (!same_setting_value(s, config_baseline.own, info)) continue;  // the user's change wins
        if (lines.text_hash[i] == config_baseline.text_hash[i] || !lines.gave_value[i]) continue;
        copy_setting_value(s, now, info);
        keep[i] = true;
        adopted++;
    }
    return adopted;
}
