// Key and pad names both ways. Any name or code may be asked for its counterpart without
// harm (any buffer size, cut texts always ended); a name the file can hold leads back to
// the same binding through the reader; and whatever the reader takes from a list, the
// writer can name again.
#include "config/config_reader.h"
#include "config/input_names.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "fuzz_failure.h"

#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t NAME_SIZE = 256;

[[noreturn]] void fail(const char* what, const std::string& detail) { fuzz_failure("%s: %s", what, detail.c_str()); }

bool is_pad_input(Binding b) { return (b >= 0 && b <= 20) || b == PAD_LEFT_TRIGGER || b == PAD_RIGHT_TRIGGER; }

bool is_writable_chord(Binding b)
{
    if (!is_chord(b) || b > 0x7FFF) return false;
    PadInput larger = chord_larger(b), smaller = chord_smaller(b);
    return is_pad_input(larger) && is_pad_input(smaller) && larger > smaller;
}

// One line under one section, read as the launcher reads its file.
Settings read_line(const char* section, const std::string& line)
{
    std::string text = std::string("[") + section + "]\n" + line + "\n";
    Settings s;
    reset_settings(s);
    read_config_text(s, text.data(), text.size(), "quel.ini");
    return s;
}

bool list_is(const BindingList& list, Binding only, Binding empty)
{
    if (list.slots[0] != only) return false;
    for (int i = 1; i < MAX_BINDINGS; i++) {
        if (list.slots[i] != empty) return false;
    }
    return true;
}

// The cut copy of a name is ended within its buffer and a prefix of the whole name.
void check_cut(const std::vector<char>& cut, const char* full, const char* what)
{
    if (cut.empty()) return;
    const char* end = static_cast<const char*>(std::memchr(cut.data(), '\0', cut.size()));
    if (!end) fail(what, "a name cut to its buffer has no end");
    if (std::strncmp(cut.data(), full, cut.size() - 1) != 0) fail(what, "the cut name is not the start of the name");
}

void check_key(Binding key, size_t cut_size)
{
    std::vector<char> cut(cut_size, '\x7F');
    key_name(key, cut.data(), cut.size());
    char name[NAME_SIZE];
    bool writable = key_name(key, name, sizeof name);
    check_cut(cut, name, "key_name");
    if (!writable) return;

    std::string detail = std::to_string(key) + " named " + printable(name);
    if (key == NO_KEY || name[0] == '\0' || std::strchr(name, ',')) fail("key_name", "writable " + detail);
    for (const char* p = name; *p; p++) {
        if (static_cast<unsigned char>(*p) < 32 || *p == 127) fail("key_name", "control character in " + detail);
    }
    if (key_from_name(name) != key) fail("key_from_name", detail + " leads to " + std::to_string(key_from_name(name)));
    Settings s = read_line("keyboard", std::string("up = ") + name);
    if (s.bad_lines != 0 || !list_is(s.key_buttons[0][SNES_UP], key, NO_KEY)) {
        fail("reader", detail + " does not read back as that key alone");
    }
}

void check_pad(Binding binding, size_t cut_size)
{
    std::vector<char> cut(cut_size, '\x7F');
    pad_binding_text(binding, cut.data(), cut.size());
    char text[NAME_SIZE];
    pad_binding_text(binding, text, sizeof text);
    check_cut(cut, text, "pad_binding_text");

    std::string detail = std::to_string(binding) + " named " + printable(text);
    bool single = is_pad_input(binding);
    if (!single && !is_writable_chord(binding)) return;
    if (text[0] == '\0') fail("pad_binding_text", "no name for " + detail);
    if (single && pad_input_from_name(pad_ini_name(binding)) != binding) {
        fail("pad_input_from_name", detail + " leads elsewhere");
    }
    Settings s = read_line("controller hotkeys", std::string("quick_save = ") + text);
    if (s.bad_lines != 0 || !list_is(s.pad_hotkeys[HOTKEY_QUICK_SAVE], binding, NO_PAD_INPUT)) {
        fail("reader", detail + " does not read back as that input alone");
    }
}

// Whatever one list item of the file gives without a report can be named by the writer.
void check_key_item(const std::string& item)
{
    if (item.find_first_of("\n\r", 0) != std::string::npos || item.find('\0') != std::string::npos) return;
    Settings s = read_line("keyboard", "up = " + item);
    if (s.bad_lines != 0) return;
    for (Binding key : s.key_buttons[0][SNES_UP].slots) {
        char name[NAME_SIZE];
        if (key != NO_KEY && !key_name(key, name, sizeof name)) {
            fail("reader",
                 "the item " + printable(item) + " gives the key " + std::to_string(key) + ", which no save can name");
        }
    }
}

void check_pad_item(const std::string& item)
{
    if (item.find_first_of("\n\r", 0) != std::string::npos || item.find('\0') != std::string::npos) return;
    Settings s = read_line("controller hotkeys", "quick_save = " + item);
    if (s.bad_lines != 0) return;
    for (Binding b : s.pad_hotkeys[HOTKEY_QUICK_SAVE].slots) {
        char text[NAME_SIZE];
        pad_binding_text(b, text, sizeof text);
        if (b != NO_PAD_INPUT && text[0] == '\0') {
            fail("reader",
                 "the item " + printable(item) + " gives the input " + std::to_string(b) + ", which no save can name");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    keep_failure_stream();
    // The reader reports each bad line on standard output.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    int way = input.ConsumeIntegralInRange(0, 4);
    size_t cut_size = input.ConsumeIntegralInRange<size_t>(0, 40);
    switch (way) {
    case 0: {  // a key by name, and the name of the key it gives
        std::string name = input.ConsumeRemainingBytesAsString();
        Binding key = key_from_name(name.c_str());
        if (key != NO_KEY) check_key(key, cut_size);
        check_key_item(name);
        break;
    }
    case 1:  // a key by code, any code
        check_key(input.ConsumeIntegral<int32_t>(), cut_size);
        break;
    case 2:  // the key on a key of the keyboard
        check_key(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(input.ConsumeIntegralInRange(0, 511))), cut_size);
        break;
    case 3: {  // a pad input by name
        std::string name = input.ConsumeRemainingBytesAsString();
        PadInput pad = pad_input_from_name(name.c_str());
        if (pad != NO_PAD_INPUT && !is_pad_input(pad))
            fail("pad_input_from_name", printable(name) + " gives " + std::to_string(pad));
        if (pad != NO_PAD_INPUT) check_pad(pad, cut_size);
        check_pad_item(name);
        break;
    }
    default: {  // a pad binding by code: a chord of two inputs, or any value
        if (input.ConsumeBool()) {
            PadInput a = input.ConsumeIntegralInRange(0, 101), b = input.ConsumeIntegralInRange(0, 101);
            if (is_pad_input(a) && is_pad_input(b) && a != b) check_pad(chord_code(a, b), cut_size);
        } else {
            check_pad(input.ConsumeIntegral<int32_t>(), cut_size);
        }
        break;
    }
    }
    return 0;
}
