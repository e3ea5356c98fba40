// Start-up from the command line to the first frame, then the presses, screenshot or main loop.
#include "shell/startup.h"

#include "config/config_reader.h"
#include "draw/fonts.h"
#include "draw/frame.h"
#include "draw/logo.h"
#include "draw/render_context.h"
#include "input/controllers.h"
#include "input/pad_mappings.h"
#include "input/path_fields.h"
#include "platform/path_size.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "shell/command_line.h"
#include "shell/display_scale.h"
#include "shell/game_launch.h"
#include "shell/launcher_dir.h"
#include "shell/main_loop.h"
#include "shell/press_list.h"
#include "shell/screenshot.h"
#include "shell/window_size.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include "platform/entry.h"
#endif
#include <string>

namespace {

constexpr const char* WINDOW_TITLE = "Quellmire";
// The two texts below name the path buffer's size.
static_assert(PATH_SIZE == 1024, "the too-long messages say 1024 bytes");
constexpr const char* LAUNCHER_DIR_TOO_LONG =
    "The path of the launcher's folder is too long (1024 bytes or more), so the launcher did not start.";
constexpr const char* CONFIG_PATH_TOO_LONG =
    "The path of the configuration file is too long (1024 bytes or more), so nothing was read or written.";
#ifdef _WIN32
// Only Windows arguments can lack a form in the system's text (Linux paths are UTF-8).
constexpr const char* CONFIG_PATH_WITHOUT_ANSI_FORM =
    "The path of the configuration file has characters this system's code page cannot hold, so nothing was "
    "read or written.";
constexpr const char* ARGUMENT_WITHOUT_ANSI_FORM =
    "An argument has characters this system's code page cannot hold, so the launcher did not start.";
#endif
constexpr const char* LAUNCHER_DIR_WITHOUT_ANSI_FORM =
    "The launcher's folder has characters this system's code page cannot hold, so the launcher did not start. "
    "Move it to a folder whose name has none.";

// Standard error as well as the box: a run without a display still says what went wrong.
int fail_with_box(const char* text, SDL_Window* parent)
{
    std::fprintf(stderr, "error: %s\n", text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, WINDOW_TITLE, text, parent);
    return 1;
}

int fail_with_sdl_error()
{
    std::fprintf(stderr, "error: %s\n", SDL_GetError());
    return 1;
}

}  // namespace

int launcher_main(int argc, char** argv)
{
    // A closed output or a file-size limit must fail a write, not end the launcher.
    platform_ignore_write_signals();
    CommandLine command_line;
    if (!parse_command_line(argc, argv, command_line)) {
        std::fprintf(stderr, USAGE_FORMAT, argc > 0 && argv[0] ? argv[0] : "quel-launcher");
        return 2;
    }
    if (command_line.scale && !parse_scale(command_line.scale, scale_choice.chosen)) {
        std::fprintf(stderr, "error: --scale takes a number from 1 to 4, such as 1.5, not '%s'\n", command_line.scale);
        return 2;
    }

    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Where SDL brings up the system's on-screen keyboard for a path edit (a handheld's), its
    // Return closes it, and the Return key that follows ends the edit.
    SDL_SetHint(SDL_HINT_RETURN_KEY_HIDES_IME, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return fail_with_sdl_error();

#ifdef _WIN32
    // Converted, such a text would name another file: it is refused, never guessed at.
    if (int bad = platform_argument_without_ansi_form(); bad > 0) {
        bool config = std::strcmp(argv[bad - 1], "--config") == 0;
        return fail_with_box(config ? CONFIG_PATH_WITHOUT_ANSI_FORM : ARGUMENT_WITHOUT_ANSI_FORM, nullptr);
    }
#endif
    if (!platform_executable_dir_has_ansi_form()) return fail_with_box(LAUNCHER_DIR_WITHOUT_ANSI_FORM, nullptr);
    if (!find_launcher_dir()) return fail_with_box(LAUNCHER_DIR_TOO_LONG, nullptr);
    build_rows();
    // Before the settings load: a file with bad lines leaves its message in the status line.
    reset_launcher_state();
    ConfigLoad loaded = load_config(command_line.config_path, launcher_dir);
    if (loaded.path_too_long) return fail_with_box(CONFIG_PATH_TOO_LONG, nullptr);
    if (!loaded.message.empty()) set_status("%s", loaded.message.c_str());
    state.selected_row = first_selectable_row();
    // Pads connected now were announced before their mappings came: opened here instead.
    load_pad_mappings((std::string(launcher_dir) + PAD_MAPPINGS_FILE).c_str());
    open_new_pads();

    font_regular = load_font_file(false);
    if (!font_regular.data) return fail_with_box("The launcher could not find a font to draw with.", nullptr);
    font_bold_face = load_font_file(true);

    // Sized before the window exists, so without its borders; corrected once they are known.
    const WindowSize size = display_window_size(0, display_ui_scale(0));

    window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail_with_sdl_error();
    SDL_SetWindowMinimumSize(window, size.min_width, size.min_height);
    fit_window_to_screen();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail_with_sdl_error();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The emblem of the menu entry and the exe, at every size the window system may pick. Set
    // after the renderer, whose creation may make the X11 window anew without it.
    platform_set_window_icon(window, WINDOW_ICON_SIZES, emblem_icon);

    ui_scale = compute_ui_scale();
    if (!build_fonts()) return fail_with_box("The launcher could not make its font.", window);

    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StopTextInput();
    const bool quit_after_clean_game = command_line.play && play_at_once(loaded.stops_play);
    // A game started at once needs no frame until it ends.
    if (!game_process.running) take_drawn_frame(draw_frame());

    bool stop = command_line.press_keys ? apply_press_list(command_line.press_keys) : false;
    if (command_line.screenshot_path) {
        bool written = take_screenshot(command_line.screenshot_path);
        shut_down();
        return written ? 0 : 1;
    }
    return run_main_loop(stop, quit_after_clean_game);
}
