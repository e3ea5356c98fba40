// The values a choice or stepped-number row offers.
#include "screen/value_list.h"

#include "config/levels.h"

ValueList value_list(const Row& row)
{
    ValueList list{};
    if (row.kind == ROW_CHOICE) {
        for (int i = 0; i < row.choice_count && i < MAX_VALUE_LIST; i++)
            list.values[list.count++] = row.choices[i].value;
        return list;
    }
    if (row.kind != ROW_NUMBER || row.slider) return list;
    if (row.code == SET_LEVEL) {
        // In the order a player meets them: level 0 is a bonus room, so it follows the credits
        // rather than leading the levels.
        list.values[list.count++] = LEVEL_OFF;
        for (LevelKind kind : {LEVEL_KIND_NUMBERED, LEVEL_KIND_CREDITS, LEVEL_KIND_BONUS_ROOM}) {
            for (int level = 0; level < LEVEL_COUNT && list.count < MAX_VALUE_LIST; level++)
                if (level_kind(level) == kind) list.values[list.count++] = level;
        }
        return list;
    }
    if (row.step <= 0) return list;
    for (int64_t v = row.min; v <= row.max && list.count < MAX_VALUE_LIST; v += row.step)
        list.values[list.count++] = static_cast<int32_t>(v);
    return list;
}

int value_index(const ValueList& list, int value)
{
    for (int i = 0; i < list.count; i++)
        if (list.values[i] == value) return i;
    return -1;
}
