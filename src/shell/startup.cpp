#include "shell/startup.h"

#include <SDL.h>

int run_launcher(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    return 0;
}
