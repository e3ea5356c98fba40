// What the Windows entry point does before the launcher runs (win32.cpp; Windows only).
//
// The launcher is a GUI-subsystem program, so it opens no console of its own, and SDL's entry
// shim hands it its arguments in UTF-8 while its paths are in the ANSI code page.
#pragma once

// Attaches standard output and error that have nowhere to go to the console the launcher was
// started from (--press, --screenshot, the configuration reports). Call it first.
void platform_attach_console();

// The arguments converted from UTF-8 into the ANSI code page (utf8_to_ansi), so that a
// --config or --screenshot path names the file the user typed. The copies live until exit.
char** platform_ansi_arguments(int argc, char** argv);
// The index of the first argument that has no ANSI form (converted, it would name another
// file), or -1; known once platform_ansi_arguments has run.
int platform_argument_without_ansi_form();
