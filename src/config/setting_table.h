// Every setting of quel.ini in one table: its section and key, the older spellings the reader
// still takes, what kind of value it holds, its value words, its default and its field.
//
// The reader, the writer (its order and its value texts), reset_settings and the screen (its
// rows' kinds, ranges and choices, and its value access) all read this table; the template is literal text that a test holds against it.
#pragma once

#include "config/settings.h"

#include <cstdint>
#include <string>

constexpr int SETTING_COUNT = 78;

enum ConfigSection {
    SECTION_GAME,
    SECTION_VIDEO,
    SECTION_AUDIO,
    SECTION_CONTROLLER,
    SECTION_CONTROLLER_BUTTONS,
    SECTION_CONTROLLER_HOTKEYS,
    SECTION_KEYBOARD,
    SECTION_KEYBOARD_PLAYER_2,
    SECTION_HOTKEYS,
    SECTION_CHEATS,
    CONFIG_SECTION_COUNT,
    SECTION_NONE = CONFIG_SECTION_COUNT
};

struct ConfigSectionInfo {
    const char* name;        // normalised, as the settings name it
    const char* header;      // written between [ and ] when a save adds the section
    const char* older_name;  // another normalised name that opens it, or nullptr
};

enum SettingKind {
    SETTING_ON_OFF,    // uint8_t field, 0 or 1
    SETTING_NUMBER,    // int32_t field in [lowest, highest]; words may stand for numbers
    SETTING_WORD,      // one of the words; int32_t field, or uint8_t with SETTING_BYTE
    SETTING_KEY_LIST,  // BindingList of key codes
    SETTING_PAD_LIST,  // BindingList of pad inputs
    SETTING_PATH,      // std::string
};

// Rules a setting adds to its kind.
enum SettingRule : unsigned {
    SETTING_ANY_CASE = 1,        // words match in any case
    SETTING_BYTE = 2,            // a word setting stored in a uint8_t
    SETTING_CHORDS = 4,          // a pad list that may hold two inputs at once
    SETTING_EMPTY_KEEPS = 8,     // an empty value keeps the field; an empty list is written "none"
    SETTING_EMPTY_REFUSED = 16,  // an empty path is a bad value
};

struct SettingWord {
    const char* text;
    int32_t code;
};

// The lowest and highest value a setting's field may hold.
struct SettingRange {
    int32_t lowest, highest;
};

struct SettingInfo {
    ConfigSection section;
    const char* key;
    const char* older_key;  // normalised older spelling, or nullptr
    SettingKind kind;
    unsigned rules;
    int32_t lowest, highest;   // numbers as digits; on/off 0..1
    const SettingWord* words;  // the first word of a code is the one written
    int word_count;
    const char* wants;         // the reader's report: "<key> wants <wants>, not '<value>'"
    int32_t default_value;     // on/off, numbers and words
    const char* default_text;  // paths
    Binding default_list[MAX_BINDINGS];
    int default_count;
    void* (*field)(Settings&);
};

// Keys the reader accepts and ignores: settings of older versions.
struct IgnoredKey {
    ConfigSection section;
    const char* key;
};
constexpr int IGNORED_KEY_COUNT = 10;

extern const ConfigSectionInfo config_sections[CONFIG_SECTION_COUNT];
extern const SettingInfo setting_table[SETTING_COUNT];
extern const IgnoredKey ignored_keys[IGNORED_KEY_COUNT];

// The section a normalised name opens (older names too), SECTION_NONE for none.
ConfigSection config_section(const char* name);
// The setting a normalised key names in a section (older spellings too), or -1.
int find_setting(ConfigSection section, const char* key);
bool is_ignored_key(ConfigSection section, const char* key);

// The values the setting holds: its numbers and the codes of its words together.
SettingRange setting_range(const SettingInfo& info);
// The word a save writes for the code, or nullptr when the setting has no word for it.
const char* setting_word(const SettingInfo& info, int32_t code);

// A field's value as a number (on/off, numbers, words) and setting it.
int32_t setting_number(const Settings& s, const SettingInfo& info);
void set_setting_number(Settings& s, const SettingInfo& info, int32_t value);
BindingList& setting_list(Settings& s, const SettingInfo& info);
const BindingList& setting_list(const Settings& s, const SettingInfo& info);
std::string& setting_text(Settings& s, const SettingInfo& info);
const std::string& setting_text(const Settings& s, const SettingInfo& info);

// Puts the setting's default into s.
void reset_setting(Settings& s, const SettingInfo& info);
// Puts every setting's default into s; the fields that are not in the file are cleared.
void reset_settings(Settings& s);

// The text a save writes for the setting's value.
void setting_value_text(const Settings& s, const SettingInfo& info, std::string& out);
