// The file chooser drawn inside the window, for a path setting: a folder's entries to move
// through with a pad or the keys, the places line above them, the filter, and storing the
// file picked as the system dialog would store it. Its record is LauncherState's chooser.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

enum ChooserItemKind : int {
    ITEM_PARENT,     // ".."
    ITEM_SAVE_HERE,  // "Save here as <name>" (the high-score file)
    ITEM_FOLDER,
    ITEM_FILE,
};
struct ChooserItem {
    ChooserItemKind kind;
    int entry;  // index into FileChooser::listing for folders and files, else -1
    bool operator==(const ChooserItem&) const = default;
};
struct ChooserPlace {
    std::string label;
    std::string folder;  // ending in its separator
    bool operator==(const ChooserPlace&) const = default;
};

struct FileChooser {
    bool open;
    int code;                          // the path setting it chooses for (SET_ROM or the high-score file)
    bool all_files;                    // the "All files" filter instead of the row's own
    std::string folder;                // shown, absolute, ending in its separator
    std::vector<FolderEntry> listing;  // the folder as read, kept so moving and filtering never read it again
    std::vector<ChooserItem> items;    // what is shown, in order
    std::vector<ChooserPlace> places;
    std::string save_name;  // the high-score file's name offered by "Save here as"
    int selected;           // item index
    int first;              // the first item shown
    bool on_places;         // the focus is on the places line
    int place;              // the place with the focus there
    int hover;              // the item under the pointer, -1 none
    bool operator==(const FileChooser&) const = default;
};

// Lengths of the chooser's bands and entries, in design lengths (times ui_scale). It covers
// the list and the description area down to this far above the window's bottom, just over
// the footer buttons, so that a small window still shows a few entries.
constexpr float CHOOSER_BOTTOM_SPACE = 68;
constexpr float CHOOSER_TITLE_HEIGHT = 38;
constexpr float CHOOSER_FOLDER_HEIGHT = 24;
constexpr float CHOOSER_PLACES_HEIGHT = 38;
constexpr float CHOOSER_HINT_HEIGHT = 26;
constexpr float CHOOSER_ITEM_HEIGHT = 34;
// Page Up and Page Down move by this many entries less than fit, so one stays in sight.
constexpr int CHOOSER_PAGE_OVERLAP = 1;

// The chooser's top and bottom edges in output pixels, from frame_height.
float chooser_top();
float chooser_bottom();
// The items that fit into the entries band at the current frame size and scale (at least 1).
int chooser_visible_items();
// The first item shown at that size: `first` kept so that no space is left after the last.
int chooser_first_shown();

// Opens the chooser for a path setting at start_path: a folder ending in its separator and
// optionally a file name, which is selected when it is shown (for the high-score file it is
// also the name "Save here as" offers). A start folder that cannot be read gives way to the
// configuration file's folder, then the home folder, then the file system's root.
void open_file_chooser(int code, const std::string& start_path);
void close_file_chooser();

// Moving the selection (items) or, on the places line, the place; both stop at the ends. Up
// from the first item goes to the places line, Down from it back to the items.
void chooser_move(int distance);
void chooser_page(int direction);
void chooser_to_end(int direction);
void chooser_side(int direction);  // Left and Right on the places line
// Scrolls the items without moving the selection (the wheel).
void chooser_scroll(int distance);
// Selects the next item after the selected one (round to the top) whose name starts with
// the letter or digit, without regard to case.
void chooser_jump(const char* utf8_text);
void chooser_toggle_filter();
// The folder above, with the folder just left selected.
void chooser_parent();
// A or Return: the place on the places line, or the selected item: a folder is opened, a file
// is picked. A folder that cannot be read leaves the chooser where it was, with the reason in
// the status line. A file picked is stored and closes the chooser.
void chooser_activate();
// A click on an item: it is selected; a click on the selected one opens or picks it.
void chooser_click(int item, bool double_click);
void chooser_open_place(int place);

// What the list shows for an item (a folder with its separator after the name).
std::string chooser_item_label(const FileChooser& chooser, const ChooserItem& item);
// The title: what is chosen and which filter is on.
std::string chooser_title(const FileChooser& chooser);
