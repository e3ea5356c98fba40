// What an action asks of the layers above it, which carry it out: the screen and the input
// handling never start the game or change the window's scale themselves.
#pragma once

enum Request {
    REQUEST_NONE = 0,
    REQUEST_QUIT,     // the launcher ends
    REQUEST_PLAY,     // Play: save, start the game and hide
    REQUEST_RESCALE,  // the window changed size or display; the scale may follow
};
