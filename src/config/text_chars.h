// Characters in the launcher's texts and paths: where a character begins and ends, and which
// one it is.
//
// On Linux texts are UTF-8; a byte that begins no well-formed UTF-8 sequence stands for the
// Latin-1 character of its number, so single-byte texts (the launcher's own, such as the
// chips' remove mark 0xD7, or a file written in Latin-1) read as they always did. On Windows
// texts are in the ANSI code page and read through it: one byte a character, or a lead and a
// trail byte in a double-byte code page (932, 936, 949, 950). The bytes stay as they are; only
// drawing, the caret and deleting go by these characters.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>

// The character that begins at text (not at its end), and its length in bytes.
uint32_t decode_utf8_char(const char* text, int& length);
inline uint32_t decode_char(const char* text, int& length)
{
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        length = 1;
        return first;
    }
#ifdef _WIN32
    return platform_decode_ansi_char(text, length);
#else
    return decode_utf8_char(text, length);
#endif
}

// The byte position after the character at pos (pos before the text's end).
int next_char_start(const char* text, int pos);
// The byte position where the character before pos begins (pos above 0, at the start of a
// character).
int previous_char_start(const char* text, int pos);
