// The four buttons under the list: Defaults, Save, Quit and Play.
#pragma once

#include "screen/request.h"

// Defaults and Save act here; Quit and Play are requests (REQUEST_QUIT, REQUEST_PLAY) for
// the shell to carry out. Any other index asks nothing.
Request footer_action(int button);
// Copies the current tab's settings and binding lists back from default_settings. Nothing
// is written to the file, and the selection and scroll stay.
void reset_tab_to_defaults();
