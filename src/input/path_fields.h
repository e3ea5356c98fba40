// Where the two path settings get their values from outside the text field: the file
// dialogs and a file dropped on the window (storing them is screen/path_setting.h).
#pragma once

#include "platform/path_size.h"
#include "platform/platform.h"
#include "screen/path_setting.h"

#include <SDL.h>

#include <cstddef>
#include <string>

// The file dialogs work in buffers of this size, as the system dialogs do.
constexpr int DIALOG_BUFFER_SIZE = 260;

// The dialog that Browse opened; while it runs the main loop keeps drawing the window and lets
// only a quit request through.
extern FileDialog file_dialog;

// The game's own top-score file, used while the high-score path is empty.
constexpr const char* DEFAULT_HIGH_SCORES_NAME = "quel.hiscore";

// Where the dialog for that path setting starts: the folder of the current value when that
// folder exists, else the configuration file's folder; then the current file name (for an
// empty high-score path, the game's own file), so the dialog proposes what is set now.
std::string dialog_start_path(int code);
// Opens the Open (cartridge, code 0) or Save (high scores) dialog for that path setting, or,
// from a pad or where no dialog program can be started, the file chooser drawn in the window.
// True when either runs. A held pad direction stops while a dialog runs, since its release
// cannot arrive while the dialog has the input.
bool browse_for_path(int code, bool from_pad = false);
// Looks at the dialog without blocking. Once it has ended, a chosen file, made relative, is
// stored into the setting it was opened for (a dialog that failed says in the status line
// which program failed and why, and the chooser in the window opens), and true is returned
// (the frame changes).
bool poll_browse();
// Ends a dialog that is still open, storing nothing (the launcher is quitting, or the user
// cancelled it from the launcher's window or a pad).
void close_browse();
// Brings the running dialog back over the launcher's window (a click on the window).
void raise_browse();

// A file dropped on the window: a .sfc or .smc file becomes the cartridge path.
void drop_file(const char* utf8_path);
