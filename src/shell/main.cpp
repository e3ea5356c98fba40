// Entry point: everything lives in the library; see shell/startup.h.
#include "shell/startup.h"

#include <SDL.h>

#ifdef _WIN32
#include "platform/entry.h"
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // A GUI program has no console of its own; reports go to the one it was started from.
    platform_attach_console();
    // SDL's entry shim gives UTF-8; every path of the launcher is in the ANSI code page.
    argv = platform_ansi_arguments(argc, argv);
#endif
    return launcher_main(argc, argv);
}
