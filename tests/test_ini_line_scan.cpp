// The INI line scanner that the reader and the writer share: how texts split into lines
// (LF, CR LF, lone CR, a last line without an end), the byte-order mark, blank and comment
// lines, headers and their names, key and value spans with their trimming, the view's limit
// at 1151 bytes and at a NUL, and the jump to the next header with its line number.
#include "config/ini_line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes a reader of a failure can see: line ends, NULs and the mark spelled out.
std::string shown(std::string_view text)
{
    // Bytes of 0x80 and above show as '~', so a leading byte-order mark kept as content reads
    // "~~~" in the expectations below.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\0')
            out += "\\0";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) >= 0x80)
            out += '~';
        else
            out += c;
    }
    return out;
}

// What a line is, in one short text: its kind with its spans, then its line end; "bom " in
// front when a byte-order mark stands before its content.
std::string describe(const IniLine& line)
{
    // The prefix is added whenever a line's content does not begin at its start; in these cases
    // that happens only after a byte-order mark at the very start of the text.
    std::string out = line.content != line.start ? "bom " : "";
    std::string_view name, key, value;
    // The order of the checks decides the kind: a blank line is never a header, and a header is
    // recognised before any '=' is looked at, so "[a] b = c" counts as the header 'a'.
    if (ini_is_blank(line)) {
        out += "blank";
    } else if (ini_is_header(line)) {
        // A line that ini_is_header accepts but whose name ini_header_name cannot take, such as "[
        // open", is described as a header without ']'.
        out += ini_header_name(line, name) ? "header '" + std::string(name) + "'" : "header without ]";
    } else if (ini_key_value(line, key, value)) {
        out += "key '" + std::string(key) + "' value '" + std::string(value) + "'";
    } else {
        out += "other '" + std::string(ini_view(line)) + "'";
    }
    // The line end is the span between content_end and end: "\n", "\r\n", "\r", or "" for a last
    // line without an end. The whole text goes through shown(), which is why expectations spell
    // "\\n".
    return shown(out + " end '" + std::string(line.content_end, line.end) + "'");
}

// Collects one description per line until ini_next_line fails; an empty text gives an empty list.
std::vector<std::string> describe_lines(const std::string& text)
{
    std::vector<std::string> lines;
    // The scanner gets an explicit size, so a NUL inside the text does not end the scan; only the
    // view of the line holding it stops there.
    IniScanner scan = ini_scan(text.data(), text.size());
    IniLine line;
    while (ini_next_line(scan, line)) lines.push_back(describe(line));
    return lines;
}

const std::string BOM = "\xEF\xBB\xBF";

TEST(IniLineScan, TellsWhatEachLineIs)
{
    // The value is longer than the 1151-byte view: "k = " takes 4 bytes, so the view keeps 1151 -
    // 4 = 1147 of the 2000 'v's.
    const std::string long_value(2000, 'v');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", "", {}},
        {"LF lines, comments and a blank line",
         "[Game]\nrom = x.sfc\n; a comment\n  # another\n\n",
         {"header 'Game' end '\\n'", "key 'rom' value 'x.sfc' end '\\n'", "blank end '\\n'", "blank end '\\n'",
          "blank end '\\n'"}},
        {"CR LF: the CR belongs to the line end",
         "a=1\r\nb = 2\r\n",
         {"key 'a' value '1' end '\\r\\n'", "key 'b' value '2' end '\\r\\n'"}},
        {"lone CR ends lines only in a text without a line feed",
         "[x]\rk=v\r",
         {"header 'x' end '\\r'", "key 'k' value 'v' end '\\r'"}},
        {"with a line feed anywhere, a lone CR is inside its line",
         "a=1\rb=2\n",
         {"key 'a' value '1\\rb=2' end '\\n'"}},
        {"a last line without its end keeps a CR in its content, and trimming takes it",
         "a=1\nb=2\r",
         {"key 'a' value '1' end '\\n'", "key 'b' value '2' end ''"}},
        {"two CRs before the LF: one is the line end's, the other trimmed",
         "k = v\r\r\n",
         {"key 'k' value 'v' end '\\r\\n'"}},
        {"a byte-order mark at the start is not content", BOM + "[game]\r\n", {"bom header 'game' end '\\r\\n'"}},
        {"a byte-order mark elsewhere is",
         "x=1\n" + BOM + "[game]\n",
         {"key 'x' value '1' end '\\n'", "other '~~~[game]' end '\\n'"}},
        {"a text of only the mark", BOM, {"bom blank end ''"}},
        {"tabs and spaces around key, '=' and value; case and inner spaces stay",
         "\t Skip Intro\t=\t On Now \t\n",
         {"key 'Skip Intro' value 'On Now' end '\\n'"}},
        {"only the first '=' splits; nothing after a value is a comment",
         "volume = 100 ; loud = yes\n",
         {"key 'volume' value '100 ; loud = yes' end '\\n'"}},
        {"empty key and empty value", " = \nk=\n", {"key '' value '' end '\\n'", "key 'k' value '' end '\\n'"}},
        {"header spacing, text after ']', and a header without ']'",
         "[ controller buttons ]\n[a] b = c\n[ open\n[]\n",
         {"header 'controller buttons' end '\\n'", "header 'a' end '\\n'", "header without ] end '\\n'",
          "header '' end '\\n'"}},
        {"a ']' before the '[' is no header's end", "]x[\n", {"other ']x[' end '\\n'"}},
        {"a line without '='", "just some words\n", {"other 'just some words' end '\\n'"}},
        {"a NUL ends the view",
         std::string("k = v\0rest\n", 11) + std::string("\0[x]\n", 5),
         {"key 'k' value 'v' end '\\n'", "blank end '\\n'"}},
        {"the view is the first 1151 bytes",
         "k = " + long_value + "\n" + std::string(1151, ' ') + "[x]\n",
         {"key 'k' value '" + std::string(1147, 'v') + "' end '\\n'", "blank end '\\n'"}},
        {"vertical tab and form feed are white space too", "\v\f[x]\f\n", {"header 'x' end '\\n'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE attaches the case's description to any failure, so the failing case can be
        // told apart within the loop.
        EXPECT_EQ(describe_lines(c.text), c.lines);
    }
}

TEST(IniLineScan, TheWholeValueRunsPastTheViewUpToANul)
{
    // Byte counts for the long-line cases: "rom = " is 6 bytes, so 6 + 1145 = 1151 fits the view
    // and 6 + 1146 = 1152 is long. A CR before the LF is not counted, while a NUL still ends the
    // whole value.
    const struct {
        const char* what;
        std::string text;
        std::string whole;
        bool long_line;
    } cases[] = {
        {"short", "rom = a b.sfc  \r\n", "a b.sfc", false},
        {"1151 bytes are not long", "rom = " + std::string(1145, 'p'), std::string(1145, 'p'), false},
        {"1152 are", "rom = " + std::string(1146, 'p') + "\n", std::string(1146, 'p'), true},
        {"the CR of CR LF does not count", "rom = " + std::string(1145, 'p') + "\r\n", std::string(1145, 'p'), false},
        {"long, trimmed, up to a NUL", " rom=  " + std::string(3000, 'p') + "  " + std::string("\0tail", 5),
         std::string(3000, 'p'), true},
        {"an '=' only after the view", std::string(1200, 'k') + "=v\n", "v", true},
        {"no '=' at all", "rom\n", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniScanner scan = ini_scan(c.text.data(), c.text.size());
        IniLine line;
        // An ASSERT failure returns from the whole test, so the cases after it are not run.
        ASSERT_TRUE(ini_next_line(scan, line));
        EXPECT_EQ(ini_whole_value(line), c.whole);
        EXPECT_EQ(ini_is_long(line), c.long_line);
    }
}

// The jump to the next header finds the same headers, with the same line numbers, as going
// line by line does.
TEST(IniLineScan, TheNextHeaderIsTheOneLineByLineFinds)
{
    // The expected headers come from the line-by-line walk, not from a written list. These texts
    // only need to cover what a jump could misjudge: '[' inside values and comments, a header past
    // the 1151-byte view or after a NUL, lone-CR line ends, an unclosed '[', and an empty text.
    const std::string texts[] = {
        "[a]\nk = [x]\n  [b]\n; [c]\nx [d]\n\t[e] = 1\n",
        BOM + "[first]\r\nk=v\r\n[second]\r\n",
        "no = header\n[\n" + std::string(1151, ' ') + "[hidden]\n" + std::string("\0[nul]\n[after]", 14),
        "[x]\r  [y]\r[",
        "[open",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(shown(text.substr(0, 40)));
        std::vector<std::string> expected, found;
        IniScanner by_line = ini_scan(text.data(), text.size());
        IniLine line;
        while (ini_next_line(by_line, line)) {
            if (ini_is_header(line))
                expected.push_back(describe(line) + " #" + std::to_string(ini_line_number(by_line, line)));
        }
        // A separate scanner over the same text, so the jump's position and line count start fresh
        // and do not share state with the walk.
        IniScanner jumping = ini_scan(text.data(), text.size());
        while (ini_next_header(jumping, line)) {
            // The line number must count every line the jump passed over, not just the headers it
            // stopped at.
            found.push_back(describe(line) + " #" + std::to_string(ini_line_number(jumping, line)));
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(IniLineScan, LinesAreNumberedFromOneCountingEveryLine)
{
    const std::string text = "a\n\n; c\r\nb\n\nlast";
    IniScanner scan = ini_scan(text.data(), text.size());
    IniLine line;
    std::vector<int> numbers;
    while (ini_next_line(scan, line)) {
        // Asked for now and then, as a reader asks when it reports.
        if (line.content != line.content_end && line.content[0] != ';') numbers.push_back(ini_line_number(scan, line));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 6}));
}

TEST(IniLineScan, NormalNamesAreCopiedAndNormalised)
{
    char out[32];
    // Letters are lowercased, and space, '-', '.' and tab each become '_', while digits stay; the
    // 21-character result fits the 32-byte buffer with its NUL.
    ini_normal_name("Keyboard Player-2.x\tY", out);
    EXPECT_STREQ(out, "keyboard_player_2_x_y");
    // The name is a one-byte view over "ab", so the copy stops at the view's size, not at a NUL,
    // and out still ends with its own NUL.
    ini_normal_name(std::string_view("ab", 1), out);
    EXPECT_STREQ(out, "a");
}

}  // namespace
