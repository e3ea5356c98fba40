// A growable run of bytes with a length, for file texts that may hold any byte (NUL too).
//
// When memory runs out the buffer remembers it and ignores every later append, so a long
// chain of edits needs one check at its end instead of one per step.
#pragma once

#include <cstddef>

constexpr size_t TEXT_BUFFER_START_CAPACITY = 1024;

struct TextBuffer {
    char* data = nullptr;  // NUL-terminated after the last byte once anything was appended
    size_t length = 0;
    size_t capacity = 0;
    bool failed = false;

    TextBuffer() = default;
    ~TextBuffer();
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
};

// Makes room for at least capacity bytes and the NUL, so that appends up to there never move the text.
void text_reserve(TextBuffer& text, size_t capacity);
void text_append(TextBuffer& text, const char* bytes, size_t count);
void text_append(TextBuffer& text, const char* c_string);
