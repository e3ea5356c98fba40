#include "config/config_reader.h"

#include "config/settings.h"

char config_file[CONFIG_PATH_SIZE];
char config_dir[CONFIG_PATH_SIZE];
bool config_exists;

void load_config(const char* path)
{
    (void)path;
    reset_settings(settings);
    reset_settings(default_settings);
}
