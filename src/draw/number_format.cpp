// The shown text of a number row's value.
#include "draw/number_format.h"

#include "config/levels.h"
#include "screen/rows.h"

#include <cstdio>

// Writes the value's text into out, cut to size by snprintf. A level row looks up its title in
// level_titles by the value, a window scale row shows its pixel size, and every other row shows a
// percentage.
void format_number_value(const Row& row, int value, char* out, size_t size)
{
    if (row.code == SET_LEVEL) {
        switch (level_kind(value)) {
        case LEVEL_KIND_NONE: std::snprintf(out, size, "Off"); break;
        case LEVEL_KIND_NUMBERED: std::snprintf(out, size, "Level %d (%s)", value, level_titles[value]); break;
        case LEVEL_KIND_CREDITS: std::snprintf(out, size, "Credits (%s)", level_titles[value]); break;
        case LEVEL_KIND_BONUS_ROOM: std::snprintf(out, size, "Bonus room %d (%s)", value, level_titles[value]); break;
        }
    } else if (row.code == SET_WINDOW_SCALE) {
        // For example, value 2 gives "2x (1024 x 960)", from GAME_WIDTH 512 and GAME_HEIGHT 480.
        std::snprintf(out, size, "%dx (%d x %d)", value, GAME_WIDTH * value, GAME_HEIGHT * value);
    } else {
        std::snprintf(out, size, "%d%%", value);
    }
}
