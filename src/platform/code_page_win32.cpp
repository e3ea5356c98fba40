// Texts in a Windows code page read as Unicode characters, one at a time: a lead byte and its
// trail byte are one character of a double-byte code page.
#include "platform/platform.h"

#include <windows.h>

namespace {

constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// How many bytes the UTF-8 sequence that begins at text holds, 1 when it is cut or malformed.
int utf8_sequence_length(const char* text)
{
    const unsigned char first = static_cast<unsigned char>(text[0]);
    const int bytes = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    for (int i = 1; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;  // the text's NUL ends it too
    return bytes;
}

}  // namespace

uint32_t decode_code_page_char(unsigned code_page, const char* text, int& length)
{
    const unsigned char first = static_cast<unsigned char>(text[0]);
    length = 1;
    if (first < 0x80) return first;
    int bytes = 1;
    if (code_page == CP_UTF8)
        bytes = utf8_sequence_length(text);
    else if (IsDBCSLeadByteEx(code_page, first) && text[1] != '\0')
        bytes = 2;
    wchar_t wide[2] = {0, 0};
    const int count = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text, bytes, wide, 2);
    const bool high = wide[0] >= 0xD800 && wide[0] <= 0xDBFF, low = wide[1] >= 0xDC00 && wide[1] <= 0xDFFF;
    if (count == 1 && !(wide[0] >= 0xD800 && wide[0] <= 0xDFFF)) {
        length = bytes;
        return wide[0];
    }
    if (count == 2 && high && low) {
        length = bytes;
        return 0x10000 + ((uint32_t(wide[0]) - 0xD800) << 10) + (uint32_t(wide[1]) - 0xDC00);
    }
    return REPLACEMENT_CHARACTER;
}

uint32_t platform_decode_ansi_char(const char* text, int& length)
{
    return decode_code_page_char(GetACP(), text, length);
}
