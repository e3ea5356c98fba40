// Console output for the Windows build, a GUI-subsystem program that opens no console of its
// own: started from a console (--press, --screenshot, the configuration reports) it writes to
// that one.
#pragma once

// Attaches standard output and error that have nowhere to go to the parent's console.
// Windows only (win32.cpp); call it first thing in the entry point.
void platform_attach_console();
