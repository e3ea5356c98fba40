// Finding the settings that another program changed in quel.ini and the user did not.
#include "config/other_edits.h"

ConfigBaseline config_baseline;

void remember_config(const Settings& own, const SettingLines& lines)
{
    config_baseline.known = true;
    config_baseline.own = own;
    for (int i = 0; i < SETTING_COUNT; i++) config_baseline.text_hash[i] = lines.text_hash[i];
}

void remember_config_text(const Settings& own, const char* text, size_t length)
{
    Settings scratch;
    reset_settings(scratch);
    SettingLines lines;
    read_config_text(scratch, text, length, nullptr, &lines);
    remember_config(own, lines);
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

int adopt_other_edits(const char* text, size_t length, Settings& s, bool keep[SETTING_COUNT])
{
    for (int i = 0; i < SETTING_COUNT; i++) keep[i] = false;
    if (!config_baseline.known) return 0;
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
