// Start-up: the command line, SDL, the window and renderer, the first frame, then the
// scripted presses, the screenshot or the main loop.
#pragma once

// Returns the process exit code: 0 after a normal quit or a written screenshot,
// 1 on a fatal start-up failure or a failed screenshot, 2 on a usage error.
int run_launcher(int argc, char** argv);
