// Save as the screen does it: ends a path edit, writes settings into config_file and puts
// what happened on the status line.
#pragma once

// Returns whether the file was written; on success the status line is emptied.
bool save_settings();
