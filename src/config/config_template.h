// The text of a fresh quel.ini: every setting at its default, with comments that explain
// it to the user. A save starts from it when there is no file yet.
#pragma once

constexpr int CONFIG_TEMPLATE_LINE_COUNT = 167;

// Lines end with a bare line feed here; a save writes each as CR LF.
extern const char config_template[];
