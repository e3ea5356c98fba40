// Start-up: the command line, SDL, the window and renderer, the first frame, then the
// scripted presses, the screenshot or the main loop.
#pragma once

constexpr int LAUNCHER_DIR_SIZE = 1024;

// The launcher's own folder with its trailing separator; "" means the working directory.
// The game's path and working directory and the fallback quel.ini are found from it.
extern char launcher_dir[LAUNCHER_DIR_SIZE];

// The process exit code: 0 after a normal quit or a written screenshot, 1 on a fatal
// start-up failure (a path too long to hold among them) or a failed screenshot, 2 on a
// usage error.
int launcher_main(int argc, char** argv);

// Fills launcher_dir from the executable's path, else from SDL_GetBasePath. False, with
// launcher_dir empty, when the folder's path does not fit.
bool find_launcher_dir();

// The ui_scale of the display the window is on (its DPI over 96, clamped to 1..4); sets
// pixel_ratio, the renderer's output width over the window's width.
float compute_ui_scale();
