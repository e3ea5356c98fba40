#include "shell/press_list.h"

bool apply_press_list(const char* keys)
{
    (void)keys;
    return false;
}
