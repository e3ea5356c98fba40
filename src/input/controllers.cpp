// Game-pad events: pads coming and going, buttons and stick as screen actions, capture input.
#include "input/controllers.h"

#include "config/report_text.h"
#include "input/activate_row.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/launcher_state.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "screen/value_stepping.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_GameController* open_pad_at(int device_index)
{
    return SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index));
}

// Opens the pad at this device index, unless it is open already (a second open would take a
// second reference that no removal gives back), and names the inputs after it.
void open_pad(int device_index)
{
    SDL_GameController* pad = open_pad_at(device_index);
    if (!pad) pad = SDL_GameControllerOpen(device_index);
    if (pad) state.pad_style = pad_style_of(SDL_GameControllerGetType(pad));
}

// The value of the line's "platform:" field, up to its comma, is this system's name (in any
// case). A line without one, or with the field last and no comma, is for no system: SDL's own
// file loader passes over such lines too.
bool meant_for_this_system(const std::string& line)
{
    static const std::string FIELD = "platform:";
    std::string::size_type at = line.find(FIELD);
    if (at == std::string::npos) return false;
    at += FIELD.size();
    std::string::size_type comma = line.find(',', at);
    if (comma == std::string::npos) return false;
    return SDL_strcasecmp(line.substr(at, comma - at).c_str(), SDL_GetPlatform()) == 0;
}

void take_pad_style(SDL_JoystickID instance)
{
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance))
        state.pad_style = pad_style_of(SDL_GameControllerGetType(pad));
}

Request handle_button_down(const SDL_ControllerButtonEvent& button)
{
    take_pad_style(button.which);
    // The field whose text the press stores is shown as it changes.
    if (state.editing) ensure_row_visible(state.edit_row);
    commit_text_edit();
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A: return activate_row(true);
    case SDL_CONTROLLER_BUTTON_B: close_dropdown(); break;
    case SDL_CONTROLLER_BUTTON_X:
        if (!state.footer_focus) {
            reveal_selected_row();
            remove_binding(state.selected_row, LAST_BINDING);
        }
        break;
    case SDL_CONTROLLER_BUTTON_START: return REQUEST_PLAY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: switch_tab(state.current_tab - 1); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: switch_tab(state.current_tab + 1); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: press_direction(DIRECTION_UP); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: press_direction(DIRECTION_DOWN); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: press_direction(DIRECTION_LEFT); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: press_direction(DIRECTION_RIGHT); break;
    default: break;
    }
    return REQUEST_NONE;
}

bool is_dpad(Uint8 button)
{
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// The direction the left stick points to now; false between the two thresholds, where a held
// direction stays held and none is started.
bool stick_direction(Direction& direction)
{
    int ax = std::abs(int(state.stick_x));
    int ay = std::abs(int(state.stick_y));
    if (ax > STICK_PRESS_THRESHOLD || ay > STICK_PRESS_THRESHOLD) {
        if (ay >= ax)
            direction = state.stick_y >= 0 ? DIRECTION_DOWN : DIRECTION_UP;
        else
            direction = state.stick_x >= 0 ? DIRECTION_RIGHT : DIRECTION_LEFT;
        return true;
    }
    if (ax > STICK_RELEASE_THRESHOLD || ay > STICK_RELEASE_THRESHOLD) return false;
    direction = DIRECTION_NONE;
    return true;
}

void handle_axis(const SDL_ControllerAxisEvent& axis)
{
    state.needs_redraw = false;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        state.stick_x = axis.value;
    else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        state.stick_y = axis.value;
    else
        return;
    Direction direction = DIRECTION_NONE;
    if (!stick_direction(direction) || direction == state.held_direction) return;
    if (direction == DIRECTION_NONE)
        state.held_direction = DIRECTION_NONE;
    else
        press_direction(direction);
    state.needs_redraw = true;
}

}  // namespace

int load_pad_mappings(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int refused = 0, number = 0;
    std::string line;
    bool more = true;
    while (more) {
        line.clear();
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
        more = c != EOF;
        if (!more && line.empty()) break;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!meant_for_this_system(line)) continue;
        if (SDL_GameControllerAddMapping(line.c_str()) < 0) {
            char text[REPORT_SIZE];
            std::snprintf(text, sizeof text, "SDL cannot use this mapping (%s)", SDL_GetError());
            print_report("pads", path, number, ++refused, text);
        }
    }
    std::fclose(file);
    print_unshown_reports("pads", path, refused);
    return refused;
}

void open_new_pads()
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !open_pad_at(i)) open_pad(i);
}

void close_removed_pad(const SDL_Event& event)
{
    if (event.type != SDL_CONTROLLERDEVICEREMOVED) return;
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) SDL_GameControllerClose(pad);
}

PadStyle pad_style_of(SDL_GameControllerType type)
{
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PAD_STYLE_XBOX;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PAD_STYLE_PLAYSTATION;
    default: return PAD_STYLE_BY_POSITION;
    }
}

void step_direction(Direction direction)
{
    if (state.dropdown_row >= 0) {
        if (direction == DIRECTION_UP) move_dropdown(-1);
        if (direction == DIRECTION_DOWN) move_dropdown(+1);
        return;
    }
    switch (direction) {
    case DIRECTION_UP: move_selection(-1); break;
    case DIRECTION_DOWN: move_selection(+1); break;
    case DIRECTION_LEFT: step_selected_value(-1); break;
    case DIRECTION_RIGHT: step_selected_value(+1); break;
    default: break;
    }
}

void press_direction(Direction direction)
{
    state.held_direction = direction;
    state.repeat_at = SDL_GetTicks() + PAD_FIRST_REPEAT_MS;
    step_direction(direction);
}

Request handle_controller_event(const SDL_Event& event)
{
    state.needs_redraw = true;
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Pads present at start-up arrive through this event too.
        open_pad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: close_removed_pad(event); break;
    case SDL_CONTROLLERBUTTONDOWN: return handle_button_down(event.cbutton);
    case SDL_CONTROLLERBUTTONUP:
        // Any D-pad release lets go, also of a direction the stick holds.
        if (is_dpad(event.cbutton.button)) state.held_direction = DIRECTION_NONE;
        state.needs_redraw = false;
        break;
    case SDL_CONTROLLERAXISMOTION: handle_axis(event.caxis); break;
    default: state.needs_redraw = false; break;
    }
    return REQUEST_NONE;
}

void capture_controller_event(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: capture_pad_press(event.cbutton.button); break;
    case SDL_CONTROLLERBUTTONUP: capture_pad_release(event.cbutton.button); break;
    case SDL_CONTROLLERAXISMOTION: {
        PadInput input;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            input = PAD_LEFT_TRIGGER;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            input = PAD_RIGHT_TRIGGER;
        else
            break;
        if (event.caxis.value > TRIGGER_PRESS_THRESHOLD)
            capture_pad_press(input);
        else if (event.caxis.value < TRIGGER_RELEASE_THRESHOLD)
            capture_pad_release(input);
        break;
    }
    default: break;
    }
}
