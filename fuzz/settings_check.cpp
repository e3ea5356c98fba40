// What the fuzz targets hold a settings record to: the ranges of the settings table, well-formed
// binding lists and paths, and a field-by-field comparison of two records.
#include "settings_check.h"

#include "fuzz_failure.h"

#include "config/setting_table.h"

#include <cstring>

namespace {

// Accepts the codes 0 through 20 and the two trigger values. A negative code, or any other code,
// is refused.
bool is_pad_input(Binding b) { return (b >= 0 && b <= 20) || b == PAD_LEFT_TRIGGER || b == PAD_RIGHT_TRIGGER; }

// A chord passes only when its code is at most 0x7FFF and both halves it splits into are pad
// inputs. The larger half must also exceed the smaller, and coding the pair again must give back
// the same code, so only one code per pair of inputs can pass.
bool is_valid_chord(Binding b)
{
    if (!is_chord(b) || b > 0x7FFF) return false;
    PadInput larger = chord_larger(b), smaller = chord_smaller(b);
    // The strict larger > smaller test refuses a chord whose two halves are the same input.
    return is_pad_input(larger) && is_pad_input(smaller) && larger > smaller && chord_code(larger, smaller) == b;
}

// Filled slots first, no input twice, each one acceptable.
std::string list_fault(const char* what, int index, const BindingList& list, Binding empty, bool (*valid)(Binding))
{
    // ended records that an empty slot has been seen. For example, slots {3, empty, 5, empty} fail
    // at slot 2 as a filled slot after an empty one.
    bool ended = false;
    for (int i = 0; i < MAX_BINDINGS; i++) {
        Binding b = list.slots[i];
        std::string where =
            std::string(what) + "[" + std::to_string(index) + "] slot " + std::to_string(i) + " = " + std::to_string(b);
        if (b == empty) {
            ended = true;
            continue;
        }
        if (ended) return where + ": a filled slot after an empty one";
        if (!valid(b)) return where + ": not an input of this list";
        // Only earlier slots are compared, so the report names the second occurrence. Empty slots
        // were skipped above, so several empty slots never count as the same input twice.
        for (int j = 0; j < i; j++) {
            if (list.slots[j] == b) return where + ": the same input twice";
        }
    }
    return "";
}

std::string text_fault(const char* what, const char* text, size_t size)
{
    // The NUL is searched for across the whole buffer size, not with strlen, so a buffer with no
    // end is reported without being read past.
    if (!std::memchr(text, '\0', size)) return std::string(what) + ": no end within its buffer";
    return "";
}

// A path from the file is one trimmed line's value: it holds no NUL and no line feed.
std::string path_fault(const char* what, const std::string& path)
{
    // A std::string can hold a NUL inside it, so find searches the whole stored length rather than
    // stopping at the first NUL.
    if (path.find('\0') != std::string::npos) return std::string(what) + " holds a NUL";
    if (path.find('\n') != std::string::npos) return std::string(what) + " holds a line feed";
    return "";
}

std::string range_fault(const char* what, int32_t value, int32_t lowest, int32_t highest)
{
    // Both bounds are inclusive, so a range whose lowest equals its highest allows exactly that
    // one value.
    if (value >= lowest && value <= highest) return "";
    return std::string(what) + " = " + std::to_string(value) + ", outside " + std::to_string(lowest) + ".." +
           std::to_string(highest);
}

}  // namespace

// Only on/off, number and word settings are kept. On/off settings and those with SETTING_BYTE get
// flag pointing at a byte, and the rest get number pointing at an int32_t. The pointers point into
// s, so the fields are usable only while s lives.
std::vector<NumberField> number_fields(Settings& s)
{
    std::vector<NumberField> fields;
    for (const SettingInfo& info : setting_table) {
        if (info.kind != SETTING_ON_OFF && info.kind != SETTING_NUMBER && info.kind != SETTING_WORD) continue;
        const bool byte = info.kind == SETTING_ON_OFF || (info.rules & SETTING_BYTE);
        void* field = info.field(s);
        const SettingRange range = setting_range(info);
        fields.push_back({std::string(config_sections[info.section].name) + "." + info.key,
                          byte ? static_cast<uint8_t*>(field) : nullptr, byte ? nullptr : static_cast<int32_t*>(field),
                          range.lowest, range.highest});
    }
    return fields;
}

std::string settings_fault(const Settings& s)
{
    // number_fields takes a record that can be changed, hence the const_cast. Here the pointers
    // are only read through.
    for (const NumberField& f : number_fields(const_cast<Settings&>(s))) {
        // flag is tested first; when it is set, its byte is widened to int32_t and checked against
        // the same inclusive range.
        std::string fault = range_fault(f.name.c_str(), f.flag ? *f.flag : *f.number, f.lowest, f.highest);
        if (!fault.empty()) return fault;
    }

    std::string fault = path_fault("rom", s.rom);
    // An empty rom passes path_fault, so it is refused on its own here.
    if (fault.empty() && s.rom.empty()) fault = "rom is empty";
    if (fault.empty()) fault = path_fault("high_scores_file", s.high_scores_file);
    if (fault.empty()) fault = text_fault("ini_path", s.ini_path, sizeof s.ini_path);
    if (!fault.empty()) return fault;

    // Key lists accept any code but NO_KEY, while pad lists accept only plain pad inputs. Chords
    // are allowed in pad_hotkeys alone.
    auto key = [](Binding b) { return b != NO_KEY; };
    auto pad = [](Binding b) { return is_pad_input(b); };
    auto pad_or_chord = [](Binding b) { return is_pad_input(b) || is_valid_chord(b); };
    // Every loop also tests fault.empty(), so the first fault stops all later checks. For each
    // button, the pad list is checked, then player 1's keys, then player 2's.
    for (int i = 0; i < SNES_BUTTON_COUNT && fault.empty(); i++) {
        fault = list_fault("pad_buttons", i, s.pad_buttons[i], NO_PAD_INPUT, pad);
        for (int player = 0; player < 2 && fault.empty(); player++) {
            fault =
                list_fault(player == 0 ? "key_buttons[0]" : "key_buttons[1]", i, s.key_buttons[player][i], NO_KEY, key);
        }
    }
    for (int i = 0; i < HOTKEY_COUNT && fault.empty(); i++) {
        fault = list_fault("pad_hotkeys", i, s.pad_hotkeys[i], NO_PAD_INPUT, pad_or_chord);
        if (fault.empty()) fault = list_fault("key_hotkeys", i, s.key_hotkeys[i], NO_KEY, key);
    }
    for (int i = 0; i < CYCLE_ACTION_COUNT && fault.empty(); i++) {
        fault = list_fault("pad_cycle", i, s.pad_cycle[i], NO_PAD_INPUT, pad);
    }
    return fault;
}

namespace {

std::string number_difference(const char* what, int32_t a, int32_t b)
{
    if (a == b) return "";
    return std::string(what) + ": " + std::to_string(a) + " against " + std::to_string(b);
}

std::string list_difference(const char* what, int index, const BindingList& a, const BindingList& b)
{
    for (int i = 0; i < MAX_BINDINGS; i++) {
        if (a.slots[i] != b.slots[i]) {
            return std::string(what) + "[" + std::to_string(index) + "] slot " + std::to_string(i) + ": " +
                   std::to_string(a.slots[i]) + " against " + std::to_string(b.slots[i]);
        }
    }
    return "";
}

}  // namespace

std::string settings_difference(const Settings& a, const Settings& b)
{
    // The paths are compared before any number, so a differing rom is the difference reported even
    // when numbers differ as well.
    if (a.rom != b.rom) return "rom: " + printable(a.rom) + " against " + printable(b.rom);
    if (a.high_scores_file != b.high_scores_file) {
        return "high_scores_file: " + printable(a.high_scores_file) + " against " + printable(b.high_scores_file);
    }
    // Both lists come from one walk of the same table, so index i names the same setting in fa and
    // fb, and the two lists are the same length.
    std::vector<NumberField> fa = number_fields(const_cast<Settings&>(a));
    std::vector<NumberField> fb = number_fields(const_cast<Settings&>(b));
    std::string d;
    for (size_t i = 0; i < fa.size() && d.empty(); i++) {
        d = number_difference(fa[i].name.c_str(), fa[i].flag ? *fa[i].flag : *fa[i].number,
                              fb[i].flag ? *fb[i].flag : *fb[i].number);
    }
    // Lists are compared slot by slot in the same order settings_fault checks them. ini_path is
    // not compared at all.
    for (int i = 0; i < SNES_BUTTON_COUNT && d.empty(); i++) {
        d = list_difference("pad_buttons", i, a.pad_buttons[i], b.pad_buttons[i]);
        if (d.empty()) d = list_difference("key_buttons[0]", i, a.key_buttons[0][i], b.key_buttons[0][i]);
        if (d.empty()) d = list_difference("key_buttons[1]", i, a.key_buttons[1][i], b.key_buttons[1][i]);
    }
    for (int i = 0; i < HOTKEY_COUNT && d.empty(); i++) {
        d = list_difference("pad_hotkeys", i, a.pad_hotkeys[i], b.pad_hotkeys[i]);
        if (d.empty()) d = list_difference("key_hotkeys", i, a.key_hotkeys[i], b.key_hotkeys[i]);
    }
    for (int i = 0; i < CYCLE_ACTION_COUNT && d.empty(); i++) {
        d = list_difference("pad_cycle", i, a.pad_cycle[i], b.pad_cycle[i]);
    }
    return d;
}
