// The modes of the window and what each makes of an action: the screen itself, an open
// drop-down list, a text edit, a running file dialog and the file chooser drawn in the window. A binding capture is no such mode:
// it takes the raw keys and buttons, as they are what it binds (dispatch.cpp).
#pragma once

#include "input/input_action.h"
#include "screen/request.h"

#include <optional>

// What the mode made of the action: the request for the shell, or nothing when the action
// means nothing in this mode (the caller may then try another meaning or mode).
using ActionResult = std::optional<Request>;
using ApplyAction = ActionResult (*)(const Input& input);

ActionResult apply_screen(const Input& input);
ActionResult apply_dropdown(const Input& input);
ActionResult apply_text_edit(const Input& input);
ActionResult apply_dialog(const Input& input);
ActionResult apply_file_chooser(const Input& input);
