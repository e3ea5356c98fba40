// The main loop, the game-running state and shutdown.
#include "shell/main_loop.h"

#include "draw/fonts.h"
#include "draw/frame.h"
#include "draw/logo.h"
#include "draw/render_context.h"
#include "input/controllers.h"
#include "input/path_fields.h"
#include "screen/capture.h"
#include "screen/launcher_state.h"
#include "shell/carry_out.h"
#include "shell/display_scale.h"
#include "shell/game_launch.h"
#include "shell/game_messages.h"

#include <SDL.h>

namespace {

void present_frame()
{
    take_drawn_frame(draw_frame());
    SDL_RenderPresent(renderer);
}

// Input that is already waiting when the capture's time runs out was given while the prompt
// still showed: the capture takes it first. Otherwise a key pressed in the last moment, which
// reached the queue just after the loop had looked, would act on the screen behind the prompt
// (Escape would quit) and the capture would end with nothing bound. Only what waits now is
// taken, in order, and only while the capture runs.
void give_waiting_input_to_capture(uint32_t now)
{
    SDL_PumpEvents();
    int waiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_CONTROLLERBUTTONUP);
    SDL_Event event;
    while (waiting-- > 0 && state.capturing &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_CONTROLLERBUTTONUP) == 1)
        handle_event(event, now);  // input that a capture takes asks nothing of the shell
}

// X11 forgets the size hints given while the window was hidden, and the window manager then
// lets it shrink below the minimum; SDL's record of the minimum is given again each time.
void show_window()
{
    SDL_ShowWindow(window);
    int min_width = 0, min_height = 0;
    SDL_GetWindowMinimumSize(window, &min_width, &min_height);
    if (min_width > 0 && min_height > 0) SDL_SetWindowMinimumSize(window, min_width, min_height);
}

}  // namespace

bool wait_while_game_runs(bool& quit_after_clean_game)
{
    SDL_Event event;
    bool quit = false;
    if (SDL_WaitEventTimeout(&event, WAIT_GAME_RUNNING_MS)) {
        do {
            if (event.type == SDL_QUIT) quit = true;
            close_removed_pad(event);
        } while (SDL_PollEvent(&event));
    }
    if (quit) return true;
    GameEnd end;
    if (platform_poll_game(game_process, end)) {
        // A game started by --play that ended well ends the launcher, which was never shown.
        bool quit_with_game = report_game_end(end) && quit_after_clean_game;
        quit_after_clean_game = false;
        if (quit_with_game) return true;
        open_new_pads();
        present_frame();
        show_window();
        SDL_RaiseWindow(window);
    }
    return false;
}

bool wait_while_game_runs()
{
    bool comes_back = false;
    return wait_while_game_runs(comes_back);
}

bool wait_while_dialog_runs()
{
    if (poll_browse()) {
        open_new_pads();
        present_frame();
        return false;
    }
    SDL_Event event;
    bool quit = false, redraw = false;
    if (SDL_WaitEventTimeout(&event, WAIT_DIALOG_MS)) {
        // Once the dialog has ended, what waits behind it is the screen's again.
        do {
            const Handled handled = handle_event(event, SDL_GetTicks());
            quit = handled.quit;
            redraw = redraw || handled.redraw;
        } while (!quit && file_dialog.running && SDL_PollEvent(&event));
    }
    if (quit) return true;
    if (redraw) present_frame();
    return false;
}

bool wait_and_dispatch()
{
    SDL_Event event;
    bool quit = false, redraw = false;
    if (SDL_WaitEventTimeout(&event, main_loop_timeout())) {
        Handled handled = handle_event(event, SDL_GetTicks());
        quit = handled.quit;
        redraw = handled.redraw;
        // An event that started the game or opened a file dialog leaves the rest to that state.
        while (!quit && !game_process.running && !file_dialog.running && SDL_PollEvent(&event)) {
            handled = handle_event(event, SDL_GetTicks());
            quit = handled.quit;
            redraw = redraw || handled.redraw;
        }
    }
    if (run_timers(SDL_GetTicks())) redraw = true;
    if (quit) return true;
    if (redraw) present_frame();
    return false;
}

bool tick_reached(uint32_t now, uint32_t moment) { return static_cast<int32_t>(now - moment) >= 0; }

uint32_t main_loop_timeout()
{
    if (state.held_direction != DIRECTION_NONE) return WAIT_HELD_DIRECTION_MS;
    if (state.capturing) return WAIT_CAPTURING_MS;
    return WAIT_IDLE_MS;
}

bool run_timers(uint32_t now)
{
    bool redraw = false;
    if (state.capturing) {
        if (tick_reached(now, state.capture_deadline)) {
            give_waiting_input_to_capture(now);
            // Time is up: the capture ends with nothing bound.
            end_capture();
            redraw = true;
        } else {
            if (capture_seconds_left(state.capture_deadline, now) != state.capture_seconds_shown) redraw = true;
        }
    }
    if (state.held_direction != DIRECTION_NONE && tick_reached(now, state.repeat_at)) {
        step_direction(state.held_direction, now);
        state.repeat_at = now + HELD_DIRECTION_REPEAT_MS;
        redraw = true;
    }
    return redraw;
}

int run_main_loop(bool stop, bool quit_after_clean_game)
{
    // A game that runs already (started by --play or a scripted press) keeps the window
    // hidden and undrawn until it ends.
    if (!game_process.running) {
        SDL_RenderPresent(renderer);
        show_window();
        // An X11 window manager tells the window's borders only once it is shown; the scale
        // may then have to follow the smaller room.
        if (fit_window_to_screen()) {
            follow_display_scale();
            present_frame();
        }
    }
    while (!stop) {
        if (game_process.running)
            stop = wait_while_game_runs(quit_after_clean_game);
        else if (file_dialog.running)
            stop = wait_while_dialog_runs();
        else
            stop = wait_and_dispatch();
    }
    shut_down();
    return 0;
}

void shut_down()
{
    // However the launcher ends, no dialog program of its own outlives it.
    close_browse();
    destroy_fonts();
    destroy_logo();
    free_font_buffer(font_regular);
    free_font_buffer(font_bold_face);
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    // A game still running is left running.
    SDL_Quit();
}
