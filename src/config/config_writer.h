// Writing the settings back into quel.ini in place.
#pragma once

// Merges every setting into the file's current text (or the template when there is no
// file) and replaces the file in one step. Reports failures in the status line.
bool save_config();
