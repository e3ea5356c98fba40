// The footer buttons' actions, and Defaults for the current tab.
#include "screen/footer.h"

#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "screen/save_settings.h"

#include <SDL.h>

// Defaults and Save finish their work here and return REQUEST_NONE; Play only returns its request,
// so the save it needs is left to the caller.
Request footer_action(int button)
{
    switch (button) {
    case FOOTER_DEFAULTS: reset_tab_to_defaults(); return REQUEST_NONE;
    case FOOTER_SAVE: save_settings(); return REQUEST_NONE;
    case FOOTER_QUIT: return REQUEST_QUIT;
    case FOOTER_PLAY: return REQUEST_PLAY;
    default: return REQUEST_NONE;
    }
}

void reset_tab_to_defaults()
{
    // Only the current tab's rows are reset; the other tabs keep their edits.
    const TabRows& t = tab_rows[state.current_tab];
    for (int i = 0; i < t.count; i++) {
        const Row& row = t.rows[i];
        switch (row.kind) {
        case ROW_CHOICE:
        case ROW_NUMBER: set_setting_value(settings, row.code, setting_value(default_settings, row.code)); break;
        case ROW_PATH: path_setting(settings, row.code) = path_setting(default_settings, row.code); break;
        case ROW_KEY_BINDING:
        case ROW_PAD_BINDING:
            // Whether action_list gives nullptr depends only on the code, so when the settings
            // list exists the default list exists too.
            if (BindingList* list = action_list(settings, row.code)) *list = *action_list(default_settings, row.code);
            break;
        case ROW_HEADING: break;
        }
    }
}
