// Start-up: the command line, SDL, the window and renderer, the first frame, then the
// scripted presses, the screenshot or the main loop.
#pragma once

// What start-up finds before the window opens: the launcher's folder and the display scale.
#include "shell/display_scale.h"
#include "shell/launcher_dir.h"

// The process exit code: 0 after a normal quit or a written screenshot, 1 on a fatal
// start-up failure (a path too long to hold among them) or a failed screenshot, 2 on a
// usage error.
int launcher_main(int argc, char** argv);
