// Stepping the selected value left or right, and dragging a slider.
#include "screen/value_stepping.h"

#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/scale.h"
#include "screen/value_list.h"

namespace {

// The remainder that is never negative, so a value below min still steps onto the grid.
int floor_mod(int a, int k) { return ((a % k) + k) % k; }

int slider_step(const Row& row, int current, int direction)
{
    // o is the offset from min, so the grid of steps starts at min rather than at zero.
    const int k = row.step;
    const int o = current - row.min;
    int next;
    // Up rounds o to the next multiple of step strictly above it: with min 0 and step 5, 7 gives 7
    // + 5 - 2 = 10, and 10 gives 15. Down rounds o + k - 1 down to a multiple, then takes one step
    // off: 7 gives 11 - 1 - 5 = 5, and 10 gives 14 - 4 - 5 = 5.
    if (direction > 0)
        next = row.min + o + k - floor_mod(o, k);
    else
        next = row.min + (o + k - 1) - floor_mod(o + k - 1, k) - k;
    // A step past either end, or one from a value outside the range, is clamped into min..max.
    if (next < row.min) next = row.min;
    if (next > row.max) next = row.max;
    return next;
}

}  // namespace

void step_value(int direction)
{
    if (state.footer_focus) {
        state.footer_button = FooterButton(floor_mod(state.footer_button + direction, FOOTER_BUTTON_COUNT));
        return;
    }
    const Row* row = row_at(state.selected_row);
    if (!row) return;
    const int current = setting_value(settings, row->code);
    int next = current;
    const ValueList list = value_list(*row);
    // Listed values step by position. A current value that is not in the list counts as the first
    // entry, so right lands on the second.
    if (list.count > 0) {
        int p = value_index(list, current);
        if (p < 0) p = 0;
        p += direction;
        // Choices wrap through floor_mod: left from the first of 3 values gives index 2.
        if (row->kind == ROW_CHOICE) {
            next = list.values[floor_mod(p, list.count)];
        } else {
            // Listed numbers stop at the first and last entries instead of wrapping.
            if (p < 0) p = 0;
            if (p > list.count - 1) p = list.count - 1;
            next = list.values[p];
        }
    } else if (row->kind == ROW_NUMBER && row->step > 0) {
        next = slider_step(*row, current, direction);
    } else {
        // Rows with neither a list nor a positive step keep their value.
        return;
    }
    if (next != current) set_setting_value(settings, row->code, next);
}

void drag_slider(int row, int x)
{
    const Row* r = row_at(row);
    if (!r || r->kind != ROW_NUMBER || !r->slider || r->step <= 0) return;
    const HitRegion* region = nullptr;
    for (int i = 0; i < hit_regions.count; i++) {
        // A region's val holds the row index it was drawn for.
        if (hit_regions.regions[i].type == HIT_SLIDER && hit_regions.regions[i].val == row) {
            region = &hit_regions.regions[i];
            break;
        }
    }
    if (!region) return;
    const float inset = SLIDER_TRACK_INSET * ui_scale;
    const float track = static_cast<float>(region->w) - 2 * inset;
    if (track <= 0) return;
    // pixel_ratio turns x into renderer pixels, the units of the region. The result is a fraction
    // along the track, measured from its left end.
    float t = (static_cast<float>(x) * pixel_ratio - (static_cast<float>(region->x) + inset)) / track;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // Adding half a step before cutting to a multiple snaps to the nearest multiple: with range
    // 100 and step 10, t 0.36 gives 36 + 5 = 41, which becomes 40.
    int v = static_cast<int>(static_cast<float>(r->max - r->min) * t + 0.5f) + r->step / 2;
    v -= v % r->step;
    v = r->min + v;
    // When max - min is no multiple of step, the top can snap past max: with max 95 and step 10, t
    // 1 gives 100, which is clamped to 95.
    if (v > r->max) v = r->max;
    if (v != setting_value(settings, r->code)) set_setting_value(settings, r->code, v);
}
