// --screenshot: one frame drawn off-screen and written as an 8-bit RGBA PNG file.
#pragma once

// Draws the frame into a target texture of the renderer's output size and writes it to
// path. False (after "error: cannot write '<path>'" on standard error) when any step fails.
bool take_screenshot(const char* path);
