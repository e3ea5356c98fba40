// The launcher's global state set back to a fresh start, for the fixtures of tests that
// work on the screen model, and finding a row by what it edits.
#pragma once

// Builds the rows and puts settings, default_settings, the launcher state and the hit regions
// back to how start-up leaves them before a file is read: defaults everywhere, the Game tab
// with its first selectable row selected, nothing open.
void reset_world();

// The row of the tab that edits this setting or binds this action (never a heading); -1 when
// the tab has none.
int row_with_code(int tab, int code);
