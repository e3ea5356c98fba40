// The growable byte buffer's storage: reserving, appending, and remembering a failed allocation.
#include "config/text_buffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

TextBuffer::~TextBuffer() { std::free(data); }

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      length(std::exchange(other.length, 0)),
      capacity(std::exchange(other.capacity, 0)),
      failed(std::exchange(other.failed, false))
{
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept
{
    // Without this check a self-move would free the data and then keep the freed pointer.
    if (this != &other) {
        std::free(data);
        data = std::exchange(other.data, nullptr);
        length = std::exchange(other.length, 0);
        capacity = std::exchange(other.capacity, 0);
        failed = std::exchange(other.failed, false);
    }
    return *this;
}

void text_reserve(TextBuffer& text, size_t capacity)
{
    // Reserving never shrinks, and a failed buffer stays as it is.
    if (text.failed || capacity < text.capacity) return;
    // A capacity of SIZE_MAX has no room left for the NUL, because capacity + 1 wraps to 0.
    if (capacity + 1 == 0) {
        text.failed = true;
        return;
    }
    char* grown = static_cast<char*>(std::realloc(text.data, capacity + 1));
    if (!grown) {
        text.failed = true;
        return;
    }
    text.data = grown;
    text.capacity = capacity + 1;
    // This also terminates a buffer that had no data before, so text.data reads as an empty
    // string.
    text.data[text.length] = '\0';
}

void text_append(TextBuffer& text, const char* bytes, size_t count)
{
    if (text.failed) return;
    // needed counts the terminating NUL as well as the old and new bytes.
    size_t needed = text.length + count + 1;
    if (needed < text.length) {  // size_t wrapped
        text.failed = true;
        return;
    }
    if (needed > text.capacity) {
        // Capacity doubles from the current one, or from the start size; e.g. length 1000 plus 100
        // bytes needs 1101, so 1024 grows to 2048.
        size_t capacity = text.capacity ? text.capacity : TEXT_BUFFER_START_CAPACITY;
        while (capacity < needed) {
            // Doubling past half of size_t would wrap, so the append fails instead.
            if (capacity > static_cast<size_t>(-1) / 2) {
                text.failed = true;
                return;
            }
            capacity *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(text.data, capacity));
        // realloc keeps the old block on failure, so the text so far stays readable while later
        // appends are ignored.
        if (!grown) {
            text.failed = true;
            return;
        }
        text.data = grown;
        text.capacity = capacity;
    }
    // memcpy is skipped for zero bytes, so a null bytes pointer with count 0 is never passed to
    // it.
    if (count) std::memcpy(text.data + text.length, bytes, count);
    text.length += count;
    text.data[text.length] = '\0';
}

void text_append(TextBuffer& text, const char* c_string) { text_append(text, c_string, std::strlen(c_string)); }
