// Entry point: everything lives in the library; see shell/startup.h.
#include "shell/startup.h"

#include <SDL.h>

int main(int argc, char** argv) { return launcher_main(argc, argv); }
