// Trimming, name normalising and the other small text operations of the reader and writer.
#include "config/config_text.h"

#include <SDL.h>

#include <cstring>

void trim(char* text)
{
    // Trailing spaces are cut first, then the rest is shifted left with memmove because source and
    // destination overlap. For example, "  ab " becomes "  ab" with length 4; start is 2, so 3
    // bytes ("ab" and its NUL) move.
    size_t length = std::strlen(text);
    while (length > 0 && is_config_space(text[length - 1])) length--;
    text[length] = '\0';
    size_t start = 0;
    while (start < length && is_config_space(text[start])) start++;
    if (start > 0) std::memmove(text, text + start, length - start + 1);
}

void normalize_name(char* text)
{
    for (char* p = text; *p; p++) *p = NORMAL_NAME_BYTES.of[static_cast<unsigned char>(*p)];
}

const char* display_name(const char* path)
{
    // A path ending in a separator has an empty name part, so the whole path is shown instead.
    const char* name = file_name_part(path);
    return name[0] ? name : path;
}

const char* file_name_part(const char* path)
{
    const char* name = path;
    // Either slash counts as a separator, and the last one wins.
    for (const char* p = path; *p; p++) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    return name;
}

// SDL_strlcpy copies at most size - 1 bytes and always ends out with a NUL, so a long text is cut
// rather than overflowing out.
void copy_text(char* out, size_t size, const char* text) { SDL_strlcpy(out, text, size); }
