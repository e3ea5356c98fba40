// The clickable rectangles of the last frame. Mouse events are tested against them, newest
// first, until the next frame replaces them.
#pragma once

#include <cstdint>

constexpr int MAX_HIT_REGIONS = 512;

enum HitType : int32_t {
    HIT_ROW = 0,            // val: row
    HIT_DROPDOWN = 1,       // val: row
    HIT_DROPDOWN_ITEM = 2,  // val: row whose list is open, val2: entry index
    HIT_SLIDER = 3,         // val: row
    HIT_PATH_FIELD = 4,     // val: row
    HIT_BROWSE = 5,         // val: row
    HIT_CHIP = 6,           // val: row, val2: chip 0..3
    HIT_ADD_BINDING = 7,    // val: row
    HIT_TAB = 8,            // val: -1, val2: tab
    HIT_FOOTER_BUTTON = 9,  // val: -1, val2: FooterButton
    // The file chooser over the list: its whole area, an item, a place, the filter switch.
    HIT_CHOOSER = 10,         // val: -1
    HIT_CHOOSER_ITEM = 11,    // val: -1, val2: item
    HIT_CHOOSER_PLACE = 12,   // val: -1, val2: place
    HIT_CHOOSER_FILTER = 13,  // val: -1
};

struct HitRegion {
    int32_t x, y, w, h;  // whole output pixels
    HitType type;
    int32_t val, val2;
};

struct HitRegions {
    HitRegion regions[MAX_HIT_REGIONS];
    int count;
};
extern HitRegions hit_regions;

// Clips to the list area vertically except for list items, tabs, footer buttons and the file
// chooser's regions;
// drops the region when nothing is left or all 512 slots are used.
void add_hit_region(float x, float y, float w, float h, HitType type, int val, int val2);
// Window coordinates; nullptr when nothing is under the point.
const HitRegion* hit_test(int mouse_x, int mouse_y);

// Empties the list; each frame starts with it.
void clear_hit_regions();
