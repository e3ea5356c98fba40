// The in-window file chooser's state: reading a folder once, filtering and ordering what it
// holds, moving through it and storing what is picked.
#include "screen/file_chooser.h"

#include "config/config_reader.h"
#include "config/settings.h"
#include "platform/path_size.h"
#include "screen/launcher_state.h"
#include "screen/natural_order.h"
#include "screen/path_setting.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/scale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Every function here works on the one state.chooser, so a reset of state.chooser clears all of
// it.
FileChooser& chooser() { return state.chooser; }

bool is_separator(char c) { return c == '/' || (!PLATFORM_TEXT_UTF8 && c == '\\'); }

// "C:" at the start counts as absolute even without a separator after it.
bool is_absolute(const std::string& path)
{
    if (path.empty()) return false;
    if (PLATFORM_TEXT_UTF8) return path[0] == '/';
    return is_separator(path[0]) || (path.size() >= 2 && path[1] == ':');
}

// The folder as an absolute path ending in its separator.
std::string absolute_folder(std::string folder)
{
    // An empty folder becomes "." plus a separator before platform_full_path resolves it.
    if (!is_absolute(folder))
        folder = platform_full_path(folder.empty() ? std::string(".") + PLATFORM_SEPARATOR : folder);
    // The trailing separator is the invariant the rest relies on: names are appended directly, as
    // in c.folder + name.
    if (!folder.empty() && !is_separator(folder.back())) folder += PLATFORM_SEPARATOR;
    return folder;
}

// The root folders have no parent: "/" and, on Windows, "C:\" or "\\server\share\".
bool is_root(const std::string& folder)
{
    if (folder.size() <= 1) return true;
    if (!PLATFORM_TEXT_UTF8 && folder.size() == 3 && folder[1] == ':') return true;
    // The search starts before the trailing separator. "/" (size 1) is root, and "C:\" is root by
    // size. "/data/" finds the separator at 0 and is not root.
    const size_t last = folder.find_last_of(PLATFORM_TEXT_UTF8 ? "/" : "/\\", folder.size() - 2);
    return last == std::string::npos || (!PLATFORM_TEXT_UTF8 && last < 2);
}

// The folder above and the name of the folder left.
std::string parent_of(const std::string& folder, std::string& left_name)
{
    // Expects a folder ending in a separator that is not root. "/data/games/" returns "/data/" and
    // sets left_name to "games".
    const size_t last = folder.find_last_of(PLATFORM_TEXT_UTF8 ? "/" : "/\\", folder.size() - 2);
    left_name = folder.substr(last + 1, folder.size() - last - 2);
    return folder.substr(0, last + 1);
}

bool has_cartridge_extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // Only the last dot counts, compared without case: "game.SFC" passes, "game.sfc.bak" does not.
    return SDL_strcasecmp(name.c_str() + dot, ".sfc") == 0 || SDL_strcasecmp(name.c_str() + dot, ".smc") == 0;
}

bool passes_filter(const FileChooser& c, const FolderEntry& entry)
{
    // Folders always pass so that browsing still works. Settings other than SET_ROM show every
    // file.
    if (entry.folder || c.all_files || c.code != SET_ROM) return true;
    return has_cartridge_extension(entry.name);
}

// The items of the folder as read: "..", "Save here as", folders, files; the item named
// select_name selected (a folder when select_folder), else the first.
void build_items(const std::string& select_name, bool select_folder)
{
    FileChooser& c = chooser();
    c.items.clear();
    // Fixed items carry entry -1; code below uses entry < 0 to skip them.
    if (!is_root(c.folder)) c.items.push_back({ITEM_PARENT, -1});
    if (c.code != SET_ROM) c.items.push_back({ITEM_SAVE_HERE, -1});
    const size_t fixed = c.items.size();
    for (int i = 0; i < int(c.listing.size()); i++)
        if (passes_filter(c, c.listing[size_t(i)]))
            c.items.push_back({c.listing[size_t(i)].folder ? ITEM_FOLDER : ITEM_FILE, i});
    // Sorting starts after the fixed items, so ".." and "Save here as" stay on top. The rest is
    // ordered by kind, then by natural_less on the names.
    std::sort(c.items.begin() + long(fixed), c.items.end(), [&c](const ChooserItem& a, const ChooserItem& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return natural_less(c.listing[size_t(a.entry)].name, c.listing[size_t(b.entry)].name);
    });
    c.selected = 0;
    if (!select_name.empty()) {
        for (int i = 0; i < int(c.items.size()); i++) {
            const ChooserItem& item = c.items[size_t(i)];
            // The kind must match as well as the name, so a file and a folder of the same name are
            // told apart by select_folder.
            if (item.entry >= 0 && (item.kind == ITEM_FOLDER) == select_folder &&
                c.listing[size_t(item.entry)].name == select_name) {
                c.selected = i;
                break;
            }
        }
    }
    c.first = 0;
    c.hover = -1;
    c.on_places = false;
    // With first reset to 0, chooser_move(0) scrolls just far enough to bring the selected item
    // into sight.
    chooser_move(0);
}

// Reads the folder and shows it; false, with the reason in the status line and the chooser as
// it was, when it cannot be read.
bool show_folder(const std::string& folder, const std::string& select_name, bool select_folder)
{
    std::vector<FolderEntry> listing;
    unsigned long error = 0;
    // On failure nothing in the chooser changes, which lets open_file_chooser go on to its next
    // fallback folder.
    if (!platform_list_folder(folder, listing, error)) {
        set_status("This folder cannot be opened (%s).", platform_error_words(error));
        return false;
    }
    FileChooser& c = chooser();
    c.folder = folder;
    c.listing = std::move(listing);
    build_items(select_name, select_folder);
    return true;
}

void add_place(const char* label, const std::string& folder)
{
    if (folder.empty() || !platform_is_folder(folder.c_str())) return;
    // A folder already listed is not added again, so the first label given to it stays and the
    // order of add_place calls decides the labels.
    for (const ChooserPlace& place : chooser().places)
        if (place.folder == folder) return;
    chooser().places.push_back({label, folder});
}

// The last name of a folder path, for a removable medium's place ("USB STICK", "D:").
std::string last_name(const std::string& folder)
{
    // A drive root "D:\" gives "D:"; otherwise the last name, so "/media/USB STICK/" gives "USB
    // STICK".
    if (!PLATFORM_TEXT_UTF8 && folder.size() == 3 && folder[1] == ':') return folder.substr(0, 2);
    std::string name;
    parent_of(folder, name);
    return name;
}

void build_places(const std::string& value_folder)
{
    FileChooser& c = chooser();
    c.places.clear();
    add_place("This file's folder", value_folder);
    add_place("quel.ini's folder", absolute_folder(config_dir));
    add_place("The launcher's folder", platform_executable_dir());
    add_place("Home", platform_home_dir());
    for (const std::string& medium : platform_media_places()) add_place(last_name(medium).c_str(), medium);
    c.place = 0;
}

// Stores the file at path into the setting, as the system dialog stores what it returns.
void pick(const std::string& path, bool no_ansi_form)
{
    // Each refusal leaves the chooser open with the reason in the status line; only a usable path
    // closes it.
    if (no_ansi_form) {
        set_status("That name has characters quel.ini cannot hold, so it cannot be used.");
        return;
    }
    if (has_line_break(path.c_str())) {
        set_status("%s", LINE_BREAK_MESSAGE);
        return;
    }
    const char* stored = make_relative(path.c_str());
    // The length is checked after make_relative, and >= leaves room for the terminator within
    // PATH_SIZE.
    if (std::strlen(stored) >= size_t(PATH_SIZE)) {
        set_status("That path is too long, so it was not used.");
        return;
    }
    // The code is read first because close_file_chooser resets state.chooser to FileChooser{}.
    const int code = chooser().code;
    close_file_chooser();
    set_path_setting(code, stored);
}

void select_item(int item)
{
    FileChooser& c = chooser();
    c.on_places = false;
    // The std::max(0, ...) keeps the clamp valid on an empty list, selecting 0.
    c.selected = std::clamp(item, 0, std::max(0, int(c.items.size()) - 1));
    chooser_move(0);
}

}  // namespace

float chooser_top() { return list_top(); }
float chooser_bottom() { return float(frame_height) - CHOOSER_BOTTOM_SPACE * ui_scale; }

int chooser_visible_items()
{
    const float s = ui_scale;
    const float bands = CHOOSER_TITLE_HEIGHT + CHOOSER_FOLDER_HEIGHT + CHOOSER_PLACES_HEIGHT + CHOOSER_HINT_HEIGHT;
    const float band = chooser_bottom() - chooser_top() - bands * s;
    // The space left after the title, folder, places and hint bands, divided by the item height;
    // at least 1 even when the window is too small.
    return std::max(1, int(band / (CHOOSER_ITEM_HEIGHT * s)));
}

int chooser_first_shown()
{
    const FileChooser& c = chooser();
    // The stored first is clamped again because the visible count can change with the window size.
    return std::clamp(c.first, 0, std::max(0, int(c.items.size()) - chooser_visible_items()));
}

void open_file_chooser(int code, const std::string& start_path)
{
    FileChooser& c = chooser();
    // Everything is reset, including the all-files switch and the places.
    c = FileChooser{};
    c.open = true;
    c.code = code;
    c.hover = -1;
    // "/roms/x.sfc" splits into "/roms/" and "x.sfc". A path with no separator is all name, and
    // its folder becomes the current one through absolute_folder.
    const size_t separator = start_path.find_last_of(PLATFORM_TEXT_UTF8 ? "/" : "/\\");
    std::string folder = separator == std::string::npos ? std::string() : start_path.substr(0, separator + 1);
    std::string name = separator == std::string::npos ? start_path : start_path.substr(separator + 1);
    // "quel.hiscore" is the save name when the start path has no name, or for the cartridge
    // setting.
    c.save_name = name.empty() || code == SET_ROM ? std::string("quel.hiscore") : name;
    folder = absolute_folder(folder);
    const std::string value = path_setting(settings, code);
    const std::string config_folder = absolute_folder(config_dir);
    // The value's own folder, when the system dialog would start there.
    build_places(value.empty() || folder == config_folder ? std::string() : folder);
    // Typing jumps to names; text input runs while the chooser is open.
    SDL_StartTextInput();
    // Tries the start folder, then quel.ini's folder, home and finally the root. The given name is
    // preselected only in the start folder. If none can be read, the chooser stays open with no
    // items and the last reason shown.
    for (const std::string& where : {folder, config_folder, platform_home_dir(), std::string(1, PLATFORM_SEPARATOR)}) {
        if (!where.empty() && show_folder(where, where == folder ? name : std::string(), false)) return;
    }
}

void close_file_chooser()
{
    // The guard keeps SDL_StopTextInput paired with the SDL_StartTextInput of an opening.
    if (!state.chooser.open) return;
    SDL_StopTextInput();
    // The listing of a large folder is given back, not kept till the next opening.
    state.chooser = FileChooser{};
    state.chooser.hover = -1;
}

// Up from item 0 moves to the places line when there are places. Down from the places line returns
// to the list without moving the selection.
void chooser_move(int distance)
{
    FileChooser& c = chooser();
    if (c.on_places) {
        if (distance > 0) c.on_places = false;
        return;
    }
    if (distance < 0 && c.selected == 0 && !c.places.empty()) {
        c.on_places = true;
        return;
    }
    const int count = int(c.items.size());
    c.selected = std::clamp(c.selected + distance, 0, std::max(0, count - 1));
    // The selected item is always in sight.
    const int visible = chooser_visible_items();
    if (c.selected < c.first) c.first = c.selected;
    // With 8 visible, first 0 and the selection going from 7 to 8, first becomes 1.
    if (c.selected >= c.first + visible) c.first = c.selected - visible + 1;
    c.first = std::clamp(c.first, 0, std::max(0, count - visible));
}

void chooser_page(int direction)
{
    FileChooser& c = chooser();
    if (c.on_places) return;
    // A page is the visible count less the overlap, at least 1. With item 3 selected and a page of
    // 7, page up moves by -3 and lands on item 0.
    const int page = std::max(1, chooser_visible_items() - CHOOSER_PAGE_OVERLAP);
    // A page up from the first item stays there rather than climbing to the places line.
    if (direction < 0 && c.selected == 0) return;
    chooser_move(std::max(direction * page, -c.selected));
}

void chooser_to_end(int direction)
{
    FileChooser& c = chooser();
    if (c.on_places) {
        // On the places line, Home and End pick the first or last place instead.
        c.place = direction < 0 ? 0 : std::max(0, int(c.places.size()) - 1);
        return;
    }
    select_item(direction < 0 ? 0 : int(c.items.size()) - 1);
}

void chooser_side(int direction)
{
    FileChooser& c = chooser();
    if (!c.on_places) return;
    c.place = std::clamp(c.place + direction, 0, std::max(0, int(c.places.size()) - 1));
}

void chooser_scroll(int distance)
{
    FileChooser& c = chooser();
    // Scrolls without moving the selection, which may leave sight.
    c.first = std::clamp(c.first + distance, 0, std::max(0, int(c.items.size()) - chooser_visible_items()));
}

void chooser_jump(const char* utf8_text)
{
    FileChooser& c = chooser();
    // Only a first byte that is an ASCII letter or digit jumps; any byte with the high bit set is
    // ignored.
    if (!utf8_text || !std::isalnum(static_cast<unsigned char>(utf8_text[0])) || utf8_text[0] & 0x80) return;
    const int letter = std::tolower(static_cast<unsigned char>(utf8_text[0]));
    const int count = int(c.items.size());
    // The search starts after the selection and wraps, so pressing the same letter again cycles
    // through the matches. From the places line it starts at item 0. With no items the loop never
    // runs.
    const int from = c.on_places ? -1 : c.selected;
    for (int step = 1; step <= count; step++) {
        const int i = (from + step + count) % count;
        const ChooserItem& item = c.items[size_t(i)];
        if (item.entry < 0) continue;
        const std::string& name = c.listing[size_t(item.entry)].name;
        if (std::tolower(static_cast<unsigned char>(name[0])) == letter) {
            select_item(i);
            return;
        }
    }
}

void chooser_toggle_filter()
{
    FileChooser& c = chooser();
    // The high-score file shows every file already: there is no other filter to switch to.
    if (c.code != SET_ROM) return;
    std::string name;
    bool folder = false;
    // The selected named item is remembered so that it stays selected after refiltering; if the
    // new filter hides it, the selection falls back to 0.
    if (!c.on_places && c.selected < int(c.items.size()) && c.items[size_t(c.selected)].entry >= 0) {
        const ChooserItem& item = c.items[size_t(c.selected)];
        name = c.listing[size_t(item.entry)].name;
        folder = item.kind == ITEM_FOLDER;
    }
    c.all_files = !c.all_files;
    const bool was_on_places = c.on_places;
    build_items(name, folder);
    // build_items clears on_places, so the earlier value is put back.
    c.on_places = was_on_places;
}

void chooser_parent()
{
    FileChooser& c = chooser();
    if (is_root(c.folder)) return;
    std::string left;
    const std::string parent = parent_of(c.folder, left);
    // The folder just left is selected: leaving "/data/games/" shows "/data/" with "games"
    // selected.
    show_folder(parent, left, true);
}

void chooser_open_place(int place)
{
    FileChooser& c = chooser();
    if (place < 0 || place >= int(c.places.size())) return;
    c.place = place;
    // If the place cannot be read, c.place has still moved to it, but focus stays on the places
    // line.
    if (show_folder(c.places[size_t(place)].folder, std::string(), false)) c.on_places = false;
}

void chooser_activate()
{
    FileChooser& c = chooser();
    if (c.on_places) {
        chooser_open_place(c.place);
        return;
    }
    if (c.selected < 0 || c.selected >= int(c.items.size())) return;
    // Copied, not referenced, because show_folder and pick replace c.items.
    const ChooserItem item = c.items[size_t(c.selected)];
    switch (item.kind) {
    case ITEM_PARENT: chooser_parent(); break;
    case ITEM_SAVE_HERE: pick(c.folder + c.save_name, false); break;
    case ITEM_FOLDER:
        // Appending the separator keeps the trailing-separator invariant for the folder opened.
        show_folder(c.folder + c.listing[size_t(item.entry)].name + PLATFORM_SEPARATOR, std::string(), false);
        break;
    case ITEM_FILE: {
        const FolderEntry& entry = c.listing[size_t(item.entry)];
        pick(c.folder + entry.name, entry.no_ansi_form);
        break;
    }
    }
}

void chooser_click(int item, bool double_click)
{
    FileChooser& c = chooser();
    if (item < 0 || item >= int(c.items.size())) return;
    // Worked out before select_item changes the selection: a click on the item already selected
    // activates it, as a double click does.
    const bool again = !c.on_places && item == c.selected;
    select_item(item);
    if (again || double_click) chooser_activate();
}

std::string chooser_item_label(const FileChooser& c, const ChooserItem& item)
{
    switch (item.kind) {
    case ITEM_PARENT: return "..";
    case ITEM_SAVE_HERE: return "Save here as " + c.save_name;
    case ITEM_FOLDER: return c.listing[size_t(item.entry)].name + PLATFORM_SEPARATOR;
    case ITEM_FILE: break;
    }
    const FolderEntry& entry = c.listing[size_t(item.entry)];
    // Unusable names are still listed and can be selected, but pick refuses them.
    return entry.no_ansi_form ? entry.name + "  (not usable: quel.ini cannot hold this name)" : entry.name;
}

std::string chooser_title(const FileChooser& c)
{
    // Only the cartridge setting has a filter to switch, so only its title names one.
    if (c.code != SET_ROM) return "The high-score file: all files";
    return c.all_files ? "The cartridge: all files" : "The cartridge: SNES cartridges (*.sfc, *.smc)";
}
