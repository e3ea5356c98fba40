// The path text field's edit: caret, byte edits, clipboard, and storing the text.
#include "screen/text_edit.h"

#include "config/settings.h"
#include "config/text_chars.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/path_setting.h"
#include "screen/rows.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Puts text (len bytes) in at the caret when the field stays below 1023 bytes.
void insert_at_caret(const char* text, size_t len)
{
    size_t have = std::strlen(state.edit_text);
    if (have + len > size_t(EDIT_MAX_LENGTH)) return;
    int caret = state.edit_cursor;
    std::memmove(state.edit_text + caret + len, state.edit_text + caret, have - caret + 1);
    std::memcpy(state.edit_text + caret, text, len);
    state.edit_cursor = caret + int(len);
}

int edit_length() { return int(std::strlen(state.edit_text)); }

}  // namespace

void start_text_edit(int row)
{
    const Row* r = row_at(row);
    if (!r || r->kind != ROW_PATH) return;
    const std::string& path = path_setting(settings, r->code);
    // Editing a cut copy would save the cut path over the whole one.
    if (path.size() >= size_t(PATH_SIZE)) {
        set_status("That path is longer than the field can hold, so it was left as it was.");
        return;
    }
    state.edit_row = row;
    state.editing = true;
    std::memcpy(state.edit_text, path.c_str(), path.size() + 1);
    state.edit_cursor = edit_length();
    SDL_StartTextInput();
}

void cancel_text_edit()
{
    if (!state.editing) return;
    state.editing = false;
    SDL_StopTextInput();
}

void commit_text_edit()
{
    if (!state.editing) return;
    cancel_text_edit();
    const Row* r = row_at(state.edit_row);
    if (!r || r->kind != ROW_PATH) return;

    const char* begin = state.edit_text;
    const char* end = begin + std::strlen(begin);
    while (begin < end && std::isspace((unsigned char)*begin)) begin++;
    while (end > begin && std::isspace((unsigned char)end[-1])) end--;
    // A path copied from a file manager often comes quoted; one pair goes.
    if (end - begin >= 2 && *begin == '"' && end[-1] == '"') {
        begin++;
        end--;
    }
    bool cartridge = r->code == SET_ROM;
    if (cartridge && begin == end) {
        set_status("The cartridge needs a path; it is as it was.");
        return;
    }
    std::string& target = path_setting(settings, r->code);
    if (target.compare(0, std::string::npos, begin, size_t(end - begin)) != 0) target.assign(begin, end);
    if (cartridge) state.show_rom_missing = true;
}

void text_edit_insert(const char* utf8)
{
    if (!state.editing || refuse_without_ansi_form(utf8)) return;
    char text[TEXT_INPUT_BUFFER_SIZE];
    // Text that did not fit whole is refused whole, as text too long for the field is.
    if (utf8_to_ansi(utf8, text, sizeof text)) insert_at_caret(text, std::strlen(text));
}

void text_edit_paste()
{
    if (!state.editing || !SDL_HasClipboardText()) return;
    // The clipboard is converted into a path-sized buffer.
    char text[PATH_SIZE];
    char* clip = SDL_GetClipboardText();
    // A path is one line; whatever follows the first line break is not part of it, and only
    // what is pasted has to have an ANSI form.
    if (clip) clip[std::strcspn(clip, "\r\n")] = '\0';
    const bool refused = refuse_without_ansi_form(clip ? clip : "");
    const bool whole = utf8_to_ansi(clip ? clip : "", text, sizeof text);
    SDL_free(clip);
    // A first line that was cut is no path at all: it is refused, never shortened.
    if (refused || !whole) return;
    insert_at_caret(text, std::strlen(text));
}

void text_edit_clear()
{
    if (!state.editing) return;
    state.edit_text[0] = '\0';
    state.edit_cursor = 0;
}

void text_edit_backspace()
{
    if (!state.editing || state.edit_cursor <= 0) return;
    int start = previous_char_start(state.edit_text, state.edit_cursor);
    char* at = state.edit_text + state.edit_cursor;
    std::memmove(state.edit_text + start, at, std::strlen(at) + 1);
    state.edit_cursor = start;
}

void text_edit_delete()
{
    if (!state.editing || state.edit_cursor >= edit_length()) return;
    char* at = state.edit_text + state.edit_cursor;
    char* next = state.edit_text + next_char_start(state.edit_text, state.edit_cursor);
    std::memmove(at, next, std::strlen(next) + 1);
}

void text_edit_home()
{
    if (state.editing) state.edit_cursor = 0;
}

void text_edit_end()
{
    if (state.editing) state.edit_cursor = edit_length();
}

void text_edit_left()
{
    if (state.editing && state.edit_cursor > 0)
        state.edit_cursor = previous_char_start(state.edit_text, state.edit_cursor);
}

void text_edit_right()
{
    if (state.editing && state.edit_cursor < edit_length())
        state.edit_cursor = next_char_start(state.edit_text, state.edit_cursor);
}
