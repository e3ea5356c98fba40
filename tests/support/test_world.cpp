// A fresh start of the launcher's global state for the tests, and rows found by their code.
#include "support/test_world.h"

#include "config/settings.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"

void reset_world()
{
    build_rows();
    reset_settings(settings);
    reset_settings(default_settings);
    reset_launcher_state();
    state.selected_row = first_selectable_row();
    clear_hit_regions();
}

int row_with_code(int tab, int code)
{
    for (int i = 0; i < tab_rows[tab].count; i++)
        if (tab_rows[tab].rows[i].kind != ROW_HEADING && tab_rows[tab].rows[i].code == code) return i;
    return -1;
}
