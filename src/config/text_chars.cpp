// Stepping through texts by character: UTF-8 with Latin-1 for stray bytes on Linux, the ANSI
// code page's characters on Windows.
#include "config/text_chars.h"

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

uint32_t decode_utf8_char(const char* text, int& length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char first = p[0];
    int need = 0;
    uint32_t code = 0, lowest = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        need = 1, code = first & 0x1F, lowest = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        need = 2, code = first & 0x0F, lowest = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        need = 3, code = first & 0x07, lowest = 0x10000;
    }
    for (int i = 1; i <= need; ++i) {
        // The NUL at the end is no continuation byte, so a cut sequence stops here.
        if (!is_continuation(p[i])) {
            need = 0;
            break;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and numbers past U+10FFFF are no characters.
    if (need == 0 || code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        length = 1;
        return first;
    }
    length = need + 1;
    return code;
}

int next_char_start(const char* text, int pos)
{
    int length = 1;
    decode_char(text + pos, length);
    return pos + length;
}

int previous_char_start(const char* text, int pos)
{
    if (!PLATFORM_TEXT_UTF8) {
        // A trail byte may look like a lead byte or a plain one: only a walk from the start
        // tells where the characters begin.
        int start = 0;
        for (int next = 0; next < pos; next = next_char_start(text, next)) start = next;
        return start;
    }
    if (pos <= 1) return pos - 1;
    // A character of k bytes ends at pos when its first byte lies k back and decodes to k.
    for (int k = 2; k <= 4 && k <= pos; ++k) {
        unsigned char byte = static_cast<unsigned char>(text[pos - k + 1]);
        if (!is_continuation(byte)) break;
        int length = 1;
        decode_char(text + pos - k, length);
        if (length == k) return pos - k;
    }
    return pos - 1;
}
