// The main loop: waiting for events, dispatching them, the capture countdown and the held
// pad direction, redrawing only on change; the game-running state; shutdown.
#pragma once

#include <cstdint>

// Event waits, in milliseconds.
constexpr uint32_t WAIT_HELD_DIRECTION_MS = 16;
constexpr uint32_t WAIT_CAPTURING_MS = 100;
constexpr uint32_t WAIT_IDLE_MS = 1000;
constexpr uint32_t WAIT_GAME_RUNNING_MS = 250;
constexpr uint32_t WAIT_DIALOG_MS = 100;
// A held pad direction steps again this often once its first delay is over.
constexpr uint32_t HELD_DIRECTION_REPEAT_MS = 70;

// Presents the first frame and shows the window (unless --play or a scripted press started
// the game), runs until a quit (at once when stop is set, or when the game --play started,
// quit_after_clean_game, ends cleanly) and shuts down. Always 0.
int run_main_loop(bool stop, bool quit_after_clean_game);

// How long the next wait may sleep while no game runs.
uint32_t main_loop_timeout();
// The capture countdown and the held-direction repeat at the moment now (SDL ticks). When the
// capture's time is up, input already waiting is dispatched to it before it ends.
// True when the frame needs drawing again.
bool run_timers(uint32_t now);
// One wait while no game runs: every event waiting is dispatched (up to one that starts the
// game), the timers run, and the frame is drawn once if anything changed. True on quit.
bool wait_and_dispatch();
// One wait of up to 250 ms while the game runs: every event is dropped, but a quit request
// ends the launcher (true; the game keeps running) and a pad that goes away is closed. When
// the game has ended, how it ended is reported, pads that came meanwhile are opened and the
// window comes back, drawn anew and raised; but when quit_after_clean_game is set (a game
// started by --play) and the game ended cleanly, the launcher ends instead (true). The flag is
// cleared once the game has ended, however it ended.
bool wait_while_game_runs(bool& quit_after_clean_game);
// The same for a game started from the window, which always brings it back.
bool wait_while_game_runs();
// One wait of up to 100 ms while a file dialog runs beside the window: each event goes to the
// dispatcher, which while the dialog runs follows the window's changes (drawn anew after
// them), closes a pad that goes away, ends the dialog on Escape, pad B or Back, drops the
// rest, and on a quit request closes the dialog and ends the launcher (true). Events behind
// the one that ended the dialog wait for the screen. When the dialog has ended by itself, its
// answer is stored, pads that came meanwhile are opened and the frame drawn.
bool wait_while_dialog_runs();
// A moment has come when now - moment, as a signed 32-bit number, is not negative; the wrap
// of the tick counter then does no harm.
bool tick_reached(uint32_t now, uint32_t moment);
// Ends a file dialog that still runs, releases the font atlases, the logo, the font files, the
// renderer and the window, then SDL.
void shut_down();
