// The file chooser drawn over the row list, with its hit regions.
#pragma once

void draw_file_chooser();
