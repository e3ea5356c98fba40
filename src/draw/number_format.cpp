// The shown text of a number row's value.
#include "draw/number_format.h"

#include "screen/rows.h"

#include <cstdio>

void format_number_value(const Row& row, int value, char* out, size_t size)
{
    if (row.code == SET_LEVEL) {
        if (value < 0 || value >= LEVEL_COUNT)
            std::snprintf(out, size, "Off");
        else if (value == LEVEL_CREDITS)
            std::snprintf(out, size, "Credits (%s)", level_titles[value]);
        else if (value >= 1 && value <= LEVEL_LAST_REGULAR)
            std::snprintf(out, size, "Level %d (%s)", value, level_titles[value]);
        else
            std::snprintf(out, size, "Bonus room %d (%s)", value, level_titles[value]);
    } else if (row.code == SET_WINDOW_SCALE) {
        std::snprintf(out, size, "%dx (%d x %d)", value, GAME_WIDTH * value, GAME_HEIGHT * value);
    } else {
        std::snprintf(out, size, "%d%%", value);
    }
}
