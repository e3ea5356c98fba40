// The four buttons under the list: Defaults, Save, Quit and Play.
#pragma once

// Returns true when the launcher is to quit (Quit only).
bool footer_action(int button);
// Copies the current tab's settings and binding lists back from default_settings. Nothing
// is written to the file, and the selection and scroll stay.
void reset_tab_to_defaults();
