// The hit-region list: recording with clipping to the list, and the newest-first hit test.
#include "screen/hit_regions.h"

#include "screen/row_layout.h"
#include "screen/scale.h"

HitRegions hit_regions;

namespace {

// The file chooser reaches below the list, over the description area.
bool clipped_to_list(HitType type)
{
    switch (type) {
    case HIT_DROPDOWN_ITEM:
    case HIT_TAB:
    case HIT_FOOTER_BUTTON:
    case HIT_CHOOSER:
    case HIT_CHOOSER_ITEM:
    case HIT_CHOOSER_PLACE:
    case HIT_CHOOSER_FILTER: return false;
    default: return true;
    }
}

}  // namespace

void add_hit_region(float x, float y, float w, float h, HitType type, int val, int val2)
{
    if (hit_regions.count >= MAX_HIT_REGIONS) return;
    if (clipped_to_list(type) && !clip_to_list(y, h)) return;
    hit_regions.regions[hit_regions.count++] = {int32_t(x), int32_t(y), int32_t(w), int32_t(h), type, val, val2};
}

const HitRegion* hit_test(int mouse_x, int mouse_y)
{
    const int px = int(float(mouse_x) * pixel_ratio);
    const int py = int(float(mouse_y) * pixel_ratio);
    for (int i = hit_regions.count - 1; i >= 0; i--) {
        const HitRegion& r = hit_regions.regions[i];
        if (px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h) return &r;
    }
    return nullptr;
}

void clear_hit_regions() { hit_regions.count = 0; }
