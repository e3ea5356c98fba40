// Save as the screen does it, around the configuration writer.
#include "screen/save_settings.h"

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "screen/launcher_state.h"
#include "screen/text_edit.h"

bool save_settings()
{
    commit_text_edit();
    ConfigSave result = save_config(config_file, settings);
    if (result.saved && result.message.empty()) {
        clear_status();
    } else {
        set_status("%s", result.message.c_str());
    }
    return result.saved;
}
