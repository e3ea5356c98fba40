#include "screen/rows.h"

#include "screen/launcher_state.h"

TabRows tab_rows[TAB_COUNT];

void build_rows() {}

const Row* row_at(int index)
{
    const TabRows& t = tab_rows[state.current_tab];
    return index >= 0 && index < t.count ? &t.rows[index] : nullptr;
}

int first_selectable_row()
{
    const TabRows& t = tab_rows[state.current_tab];
    for (int i = 0; i < t.count; i++)
        if (t.rows[i].kind != ROW_HEADING) return i;
    return 0;
}
