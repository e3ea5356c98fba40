// The one-pass writer against the writer it replaced: merging the 78 settings one after
// another, each merge walking the whole text. Both must give the same bytes for any text.
#include "config/config_reader.h"
#include "config/config_template.h"
#include "config/config_writer.h"
#include "config/ini_line_scan.h"
#include "config/setting_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The writer that walked the text once per setting, kept as it was apart from the file's
// data rules that came later: a text without a line feed has lone CR line ends, and a path is
// compared as long as its line has it.
namespace reference {

// Gives the text written between brackets when a whole new section has to be added. Underscored
// names in the table become spaced headers, for example "controller_buttons" becomes "controller
// buttons". Any name not in the table comes back unchanged.
const char* header_name(const char* section)
{
    static const struct {
        const char* section;
        const char* header;
    } headers[] = {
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
    // A linear scan of the ten pairs, using exact byte comparison, where the first match wins.
    for (const auto& h : headers) {
        if (std::strcmp(section, h.section) == 0) return h.header;
    }
    return section;
}

// Copies at most limit bytes of [begin, end) into out and stops early at a NUL. The out buffer
// must hold limit + 1 bytes for the terminator. For example, the line "x\0 = 1" yields just "x",
// which has no '=' and so is never taken for a setting.
void copy_view(char* out, size_t limit, const char* begin, const char* end)
{
    size_t length = 0;
    while (begin + length < end && length < limit && begin[length] != '\0') length++;
    std::memcpy(out, begin, length);
    out[length] = '\0';
}

// A single CRLF anywhere in the text is enough for lines this writer adds to end in CRLF, as long
// as the text splits on LF.
bool has_crlf(const std::string& text) { return text.find("\r\n") != std::string::npos; }

// Reads a trimmed line that starts with '[' and writes the normalized name between the brackets
// into section. It writes into view in place, putting a NUL over the ']'.
void header_section(char* view, char* section, size_t size)
{
    section[0] = '\0';
    char* close = std::strchr(view, ']');
    // With no ']', as in "[audio", the current section becomes empty, so the lines that follow
    // match no section until the next complete header.
    if (!close) return;
    *close = '\0';
    char* name = view + 1;
    trim(name);
    normalize_name(name);
    const char* result = name;
    // These two other spellings resolve to the names that config_sections uses, so their lines
    // count as part of those sections.
    if (std::strcmp(name, "keyboard_player_1") == 0) result = "keyboard";
    if (std::strcmp(name, "keyboard_hotkeys") == 0) result = "hotkeys";
    // The precision of size - 1 cuts a name that does not fit, such as the 70-letter header that
    // random_text makes, to the section buffer's size.
    std::snprintf(section, size, "%.*s", static_cast<int>(size - 1), result);
}

// Maps older key spellings in these two sections onto the table's key so that they match. Only the
// comparison uses this result. A rewritten line keeps the key exactly as the file spelled it.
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

// The two path settings have their old value taken from the whole line and not from the view,
// which is cut at CONFIG_LINE_LIMIT.
bool is_path(const char* section, const char* key)
{
    return std::strcmp(section, "game") == 0 &&
           (std::strcmp(key, "rom") == 0 || std::strcmp(key, "high_scores_file") == 0);
}

// The trimmed text after the first '=' of [content, end), up to a NUL.
std::string whole_value(const char* content, const char* end)
{
    // Starts again from the raw line bytes because the view may have been cut short. For example,
    // "rom = " followed by 1300 bytes gives all 1300 bytes here.
    std::string line(content, static_cast<size_t>(end - content));
    line = line.substr(0, line.find('\0'));
    // The caller only gets here for lines whose view holds an '=', so find never gives npos at
    // this point.
    std::string value = line.substr(line.find('=') + 1);
    // trim works on a writable NUL-terminated buffer, so the value is copied into one first.
    std::vector<char> buffer(value.begin(), value.end());
    buffer.push_back('\0');
    trim(buffer.data());
    return buffer.data();
}

// An empty value gives "key =" with no trailing space. For example, key "quit" with "" gives "quit
// =" followed by line_end.
void append_key_line(std::string& out, const char* key, const std::string& value, const char* line_end)
{
    out += key;
    out += value.empty() ? " =" : " = ";
    out += value;
    out += line_end;
}

// Runs one pass over the lines. It rewrites each line of the target section whose key matches and
// whose value differs, and copies every other byte as it is. If no line matched, the key goes
// after the section's last header or setting line. If the section never appeared, it goes into a
// new section at the end.
std::string merge_setting(const std::string& text, const char* section, const char* key, const std::string& value)
{
    std::string out;
    // mark is the byte that the lines are split on. A text of lone CR line ends gives '\r'.
    // Otherwise it is LF, and any CR just before it is kept with the line end.
    const char mark = config_line_end(text.data(), text.size());
    // New lines are built to match the text: a lone CR, or CRLF if the text holds one anywhere, or
    // else LF.
    const char* line_end = mark == '\r' ? "\r" : has_crlf(text) ? "\r\n" : "\n";
    const char* data = text.data();
    const size_t length = text.size();

    // insert_at is the offset in out just after the last header or setting line seen for the
    // target section. NO_POINT means the section never appeared.
    constexpr size_t NO_POINT = static_cast<size_t>(-1);
    size_t insert_at = NO_POINT;
    bool found = false;
    // This stays empty until the first header, so settings before any header match no section.
    char current[CONFIG_SECTION_NAME_SIZE] = "";
    char view[CONFIG_LINE_LIMIT + 1];

    // Each pass takes one line together with its line end. The last line may have no line end.
    for (size_t at = 0; at < length;) {
        const char* start = data + at;
        const char* feed = static_cast<const char*>(std::memchr(start, mark, length - at));
        // end includes the mark, but content_end excludes it.
        const char* end = feed ? feed + 1 : data + length;
        const char* content_end = feed ? feed : end;
        // A CR just before an LF belongs to the line end. With "\r\r\n", only the second CR leaves
        // the content. A CR at the end of a last line that has no LF stays in the content.
        if (mark == '\n' && feed && content_end > start && content_end[-1] == '\r') content_end--;
        const char* content = start;
        // A byte-order mark is skipped only at the very start, and only for parsing.
        // out.append(start, ...) still copies it into the output.
        if (at == 0 && content_end - content >= 3 && std::memcmp(content, "\xEF\xBB\xBF", 3) == 0) content += 3;
        // The offset moves on before parsing, so no branch below can skip or repeat a line.
        at = static_cast<size_t>(end - data);

        // The view is a copy of the line that is cut at the line limit or at a NUL and then
        // trimmed. The line bytes themselves are never changed.
        copy_view(view, CONFIG_LINE_LIMIT, content, content_end);
        trim(view);

        // The test comes after trimming, so an indented "[audio]" is still a header.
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
            // written keeps the key as the file spells it, cut to MERGE_KEY_SIZE - 1 bytes, so
            // that a rewrite reproduces it.
            std::snprintf(written, sizeof written, "%.*s", static_cast<int>(sizeof written - 1), view);
            if (std::strcmp(current, section) == 0) {
                char normal[MERGE_KEY_SIZE];
                std::memcpy(normal, written, sizeof normal);
                normalize_name(normal);
                if (std::strcmp(canonical_key(section, normal), key) == 0) {
                    // This is set even when the value is already equal, so a matching line that
                    // stays unchanged still prevents an insertion. The loop does not stop here: a
                    // second matching line in a repeated section is checked and rewritten too.
                    found = true;
                    char* old_value = equals + 1;
                    trim(old_value);
                    std::string old = is_path(section, key) ? whole_value(content, content_end) : old_value;
                    // An equal value leaves the line byte for byte as it was. For example,
                    // "volume=100" stays as it is for value "100", while "volume = 3" becomes
                    // "volume = 100".
                    if (old != value) {
                        // The leading spaces and tabs, along with anything before content such as
                        // the byte-order mark, are copied from the original.
                        const char* indent_end = content;
                        while (indent_end < content_end && (*indent_end == ' ' || *indent_end == '\t')) indent_end++;
                        out.append(start, indent_end);
                        // The line end is left empty here because the original end bytes are
                        // appended next, including a CR that was dropped from the content earlier.
                        append_key_line(out, written, value, "");
                        out.append(content_end, end);
                        rewritten = true;
                    }
                }
            }
        }
        if (!rewritten) out.append(start, end);
        // This is updated after every header or setting line of the target section, and never
        // after comments or blank lines. A new key therefore lands after the section's last
        // setting but before any comments that follow it, in the last block of that section.
        if (std::strcmp(current, section) == 0 && (setting_line || header)) insert_at = out.size();
    }
    if (found) return out;

    // The section is missing, so a new one is added at the end. For example, "a\n" becomes
    // "a\n\n[audio]\n" followed by the key line. A final line without a mark first gets a line
    // end, and then one blank line separates the new section.
    if (insert_at == NO_POINT) {
        if (!out.empty()) {
            if (out.back() != mark) out += line_end;
            out += line_end;
        }
        out += "[";
        out += header_name(section);
        out += "]";
        out += line_end;
        append_key_line(out, key, value, line_end);
        return out;
    }

    // If the line at insert_at has no line end because it was the last line, one is added before
    // the new key line.
    std::string inserted = out.substr(0, insert_at);
    if (insert_at > 0 && out[insert_at - 1] != mark) inserted += line_end;
    append_key_line(inserted, key, value, line_end);
    inserted += out.substr(insert_at);
    return inserted;
}

// Applies merge_setting once for each table entry, in table order, and each call works on the
// previous output. A section added for one setting is therefore found by the settings after it.
std::string merge_all(const std::string& text, const Settings& s)
{
    std::string out = text;
    std::string value;
    for (const SettingInfo& info : setting_table) {
        setting_value_text(s, info, value);
        out = merge_setting(out, config_sections[info.section].name, info.key, value);
    }
    return out;
}

}  // namespace reference

// Runs the writer under test over the whole text. A failed buffer is reported, and a null buffer
// is read as empty.
std::string one_pass(const std::string& text, const Settings& s)
{
    TextBuffer out = merge_settings(text.data(), text.size(), s);
    EXPECT_FALSE(out.failed);
    return std::string(out.data ? out.data : "", out.length);
}

// Shows where two texts part, for a failure message.
std::string first_difference(const std::string& a, const std::string& b)
{
    // at is the length of the shared prefix, and it can equal the shorter length when one text is
    // a prefix of the other.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) at++;
    // The window starts up to 40 bytes before the first difference. Because from is at most at and
    // at most each size, substr stays in range.
    size_t from = at > 40 ? at - 40 : 0;
    auto show = [&](const std::string& t) {
        std::string out;
        // CR, LF and NUL are escaped so that the 80 shown bytes stay on one readable line.
        for (char c : t.substr(from, 80)) {
            if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n";
            else if (c == '\0')
                out += "\\0";
            else
                out += c;
        }
        return out;
    };
    return "at byte " + std::to_string(at) + "\n  one pass:  " + show(a) + "\n  reference: " + show(b);
}

// A fixed seed makes every run build the same texts and settings, so a failure can be repeated.
// pick includes both bounds.
struct Random {
    std::mt19937 engine;
    explicit Random(unsigned seed) : engine(seed) {}
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    template <class T, size_t N>
    const T& one_of(const T (&items)[N])
    {
        return items[pick(0, static_cast<int>(N) - 1)];
    }
};

// Any settings the screen or the reader can make, paths with odd bytes included.
Settings random_settings(Random& r)
{
    // These paths carry comment and bracket characters, an '=', a non-ASCII byte, a CR, outer
    // spaces, and lengths past the line limit, so a path is checked both by view and in full.
    static const std::string paths[] = {"a.sfc",
                                        "",
                                        "x = y; #z.smc",
                                        "[game].sfc",
                                        "caf\xE9.sfc",
                                        "a\rb.sfc",
                                        "  spaced  ",
                                        std::string(1500, 'p'),
                                        std::string(1200, 'q') + "=" + std::string(100, 'q'),
                                        "Quellmire (USA).sfc"};
    static const Binding pads[] = {0, 1, 4, 6, 9, 10, 11, 20, 100, 101};
    // Some of the keys are the characters ',', ';' and '#', which a list or a comment could
    // mistake for separators.
    static const Binding keys[] = {SDLK_a, SDLK_z, SDLK_UP, SDLK_RETURN, ',', ';', '#', SDLK_KP_PLUS, SDLK_F5, 'A'};
    Settings s;
    reset_settings(s);
    for (const SettingInfo& info : setting_table) {
        // About one setting in three keeps the value that reset_settings gave it.
        if (r.pick(0, 2) == 0) continue;  // many settings keep their defaults
        switch (info.kind) {
        case SETTING_ON_OFF: set_setting_number(s, info, r.pick(0, 1)); break;
        // The range starts one below the table's lowest value, so values below the range are also
        // written out.
        case SETTING_NUMBER: set_setting_number(s, info, r.pick(info.lowest - 1, info.highest)); break;
        case SETTING_WORD: set_setting_number(s, info, r.pick(-1, 5)); break;
        case SETTING_KEY_LIST:
        case SETTING_PAD_LIST: {
            bool pad = info.kind == SETTING_PAD_LIST;
            BindingList& list = setting_list(s, info);
            // The list is cleared first, and then zero to MAX_BINDINGS bindings are added through
            // add_binding, as a real edit would.
            for (Binding& b : list.slots) b = pad ? NO_PAD_INPUT : NO_KEY;
            for (int n = r.pick(0, MAX_BINDINGS); n > 0; n--) {
                Binding b = pad ? r.one_of(pads) : r.one_of(keys);
                // Only settings marked SETTING_CHORDS get chords, and never two of the same input,
                // which the reader refuses.
                if (pad && (info.rules & SETTING_CHORDS) && r.pick(0, 1)) {
                    Binding other = r.one_of(pads);
                    if (other != b) b = chord_code(b, other);
                }
                add_binding(list, b, pad ? NO_PAD_INPUT : NO_KEY);
            }
            break;
        }
        case SETTING_PATH: setting_text(s, info) = r.one_of(paths); break;
        }
    }
    return s;
}

// Texts built from lines that look like settings, sections and comments in every spelling,
// broken ones too, with every kind of line end.
std::string random_text(Random& r)
{
    using namespace std::string_literals;
    // These fragments cover alias and broken headers, older and odd key spellings, comments, an
    // embedded NUL, lines and leading spaces past the line limit, and a byte-order mark that is
    // not at the start.
    static const std::string fragments[] = {"[audio]",
                                            "[ Audio ]",
                                            "[controller buttons]",
                                            "[keyboard player 1]",
                                            "[keyboard_hotkeys]",
                                            "[controller hotkeys]",
                                            "[cheats]",
                                            "[game]",
                                            "[video]",
                                            "[hotkeys]",
                                            "[keyboard player 2]",
                                            "[junk]",
                                            "[audio",
                                            "[]",
                                            "[cheats] ; c",
                                            "volume = 3",
                                            "  Volume=7 ; c",
                                            "\tvolume = 100",
                                            "prev_weapon = l1",
                                            "previous_weapon = l2",
                                            "quit = none",
                                            "quit =",
                                            "quick_save = l1+r1",
                                            "invincible_neighbours = on",
                                            "Invincible-Neighbors = off",
                                            "; volume = 1",
                                            "# x",
                                            "",
                                            "   ",
                                            "garbage",
                                            "=",
                                            "x = y",
                                            "rom = a\0b"s,
                                            "rom = " + std::string(1300, 'r'),
                                            "rom=carts/game.sfc",
                                            "high_scores_file =",
                                            "high_scores_file = h.hi",
                                            "enabled = maybe",
                                            "up = Up, Down",
                                            "up = W",
                                            "select = Right Shift, Backspace",
                                            "level = off",
                                            "level = " + std::string(1200, '9'),
                                            "fullscreen = on" + std::string(1200, ' ') + "junk",
                                            std::string(1160, ' ') + "volume = 1",
                                            "\t\f",
                                            "fullscreen = off",
                                            "widescreen = 16:9",
                                            "give_all = on",
                                            "x\0 = 1"s,
                                            "\xEF\xBB\xBF[audio]",
                                            "filter=sharp",
                                            "aspect = 4:3",
                                            "deadzone = +30",
                                            "[" + std::string(70, 'a') + "]",
                                            "b = " + std::string(200, 'k')};
    // "\r\r\n" ends a line with a CR that belongs to the content when the text splits on LF.
    static const char* const mixed_ends[] = {"\n", "\r\n", "\r\r\n", "\n", "\r"};
    // One line-end style for the whole text, now and then a mix.
    int style = r.pick(0, 4);
    // One text in four starts with a byte-order mark.
    std::string text = r.pick(0, 3) == 0 ? "\xEF\xBB\xBF" : "";
    int lines = r.pick(0, 60);
    for (int i = 0; i < lines; i++) {
        text += r.one_of(fragments);
        // Every line but the last gets a line end, and the last gets one half the time.
        if (i + 1 < lines || r.pick(0, 1)) {
            switch (style) {
            case 0: text += "\n"; break;
            case 1: text += "\r\n"; break;
            case 2: text += "\r"; break;
            default: text += r.one_of(mixed_ends); break;
            }
        }
    }
    return text;
}

// A value never holds the text's own line end: the reader splits lines there and the text
// fields refuse line breaks. A path with a CR is kept for texts whose lines end in LF.
Settings for_text(const std::string& text, Settings s)
{
    // Only when lone CR is the line end is a path with a CR swapped out, since writing it would
    // start a new line.
    if (config_line_end(text.data(), text.size()) == '\r') {
        for (std::string* path : {&s.rom, &s.high_scores_file}) {
            if (path->find('\r') != std::string::npos) *path = "no line end.sfc";
        }
    }
    return s;
}

// Replaces each LF with end, so a text with LF line ends is recast in CRLF or in lone CR.
std::string line_ends(const std::string& text, const char* end)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

TEST(OnePassWriter, SameBytesAsMergingOneSettingAtATime)
{
    // Fixed edge cases come first: empty text and texts of only a line end, the template in all
    // three line-end styles, last lines ending in a lone CR inside LF texts, and an unclosed
    // header.
    std::vector<std::string> texts = {
        "",
        "\n",
        "\r",
        "\r\n",
        "\xEF\xBB\xBF",
        config_template,
        line_ends(config_template, "\r\n"),
        line_ends(config_template, "\r"),
        "[audio]",
        "[audio]\r",
        "[cheats]\ninvincible = on",
        "[cheats]\ninvincible = on\r",
        "a\n[audio]\r",
        "[audio]\nvolume = 3\r",
        "[game]\nrom = x\r",
        "[audio]\r\nvolume = 3",
        "[audio]\nvolume = 3\n[audio]\nvolume = 4\n[video]\n[audio]\n; end\n",
        "[audio\nvolume = 1\n",
        "volume = 1\n[AUDIO]\n",
        std::string("[audio]\nx = a\0b\xFF\nvolume = 1\n", 28),
    };
    Random r(20261216);
    // The 200 random texts follow the fixed ones, so every index below 20 is a fixed case.
    for (int i = 0; i < 200; i++) texts.push_back(random_text(r));

    // Three settings are used: the defaults and two random sets.
    std::vector<Settings> settings_cases(3);
    reset_settings(settings_cases[0]);
    settings_cases[1] = random_settings(r);
    settings_cases[2] = random_settings(r);

    int compared = 0;
    for (size_t t = 0; t < texts.size(); t++) {
        for (size_t k = 0; k < settings_cases.size(); k++) {
            // Every text with the defaults; the random ones with random settings as well.
            const Settings s = for_text(texts[t], t < 20 || k == 0 ? settings_cases[k] : random_settings(r));
            std::string expected = reference::merge_all(texts[t], s);
            std::string got = one_pass(texts[t], s);
            // Comparing a bool keeps the two long texts out of the message, and first_difference
            // shows where they part.
            ASSERT_EQ(got == expected, true)
                << "text " << t << ", settings " << k << ": " << first_difference(got, expected);
            compared++;
        }
    }
    // Checks that every text was compared with all three settings: 220 texts give 660 comparisons.
    EXPECT_EQ(compared, 3 * static_cast<int>(texts.size()));
}

// Runs the single-setting merge on a TextBuffer against the reference merge_setting, with one
// random table entry for each random text.
TEST(OnePassWriter, SingleMergesMatchTheReferenceToo)
{
    Random r(78);
    for (int i = 0; i < 300; i++) {
        std::string text = random_text(r);
        Settings s = for_text(text, random_settings(r));
        const SettingInfo& info = setting_table[r.pick(0, SETTING_COUNT - 1)];
        std::string value;
        setting_value_text(s, info, value);
        const char* section = config_sections[info.section].name;
        TextBuffer in;
        text_append(in, text.data(), text.size());
        // The value passes as a C string, so only the part before any NUL reaches the writer.
        TextBuffer out = merge_setting(in, section, info.key, value.c_str());
        ASSERT_FALSE(out.failed);
        std::string got(out.data ? out.data : "", out.length);
        std::string expected = reference::merge_setting(text, section, info.key, value);
        ASSERT_EQ(got == expected, true) << i << " " << info.key << ": " << first_difference(got, expected);
    }
}

}  // namespace
