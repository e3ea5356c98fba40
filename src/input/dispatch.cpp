// Every SDL event, handed by mode to a running file dialog, the capture, the text edit, an open
// list or the screen.
#include "input/dispatch.h"

#include "input/activate_row.h"
#include "input/controllers.h"
#include "input/path_fields.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/footer.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/save_settings.h"
#include "screen/scale.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "screen/value_stepping.h"

namespace {

// Page Up and Page Down move the list by this part of its height.
constexpr float PAGE_FRACTION = 0.8f;
// One notch of the wheel moves the list by this many rows, an open list by this many entries.
constexpr float WHEEL_ROWS = 1.5f;
constexpr int WHEEL_DROPDOWN_ENTRIES = 3;

bool is_enter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// --- binding capture -------------------------------------------------------------------

// What a capture takes for itself: the user's input. The quit request, window, display and
// DPI changes and pads coming and going are handled as ever, so the scale, the fonts and the
// open pads stay true while a capture runs.
bool belongs_to_capture(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
    case SDL_DISPLAYEVENT:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return false;
    default: return true;
    }
}

// The capture sees every input event first; a click anywhere only abandons it.
void route_to_capture(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        end_capture();
        return;
    }
    const Row* row = row_at(state.capture_row);
    if (!row) {
        end_capture();
        return;
    }
    if (row->kind == ROW_KEY_BINDING) {
        // A held key binds once; its repeats are not new presses.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) bind_key(event.key.keysym.sym);
        if (event.type == SDL_CONTROLLERBUTTONDOWN) end_capture();
    } else if (row->kind == ROW_PAD_BINDING) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) end_capture();
        if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP ||
            event.type == SDL_CONTROLLERAXISMOTION)
            capture_controller_event(event);
    }
}

// --- keys ------------------------------------------------------------------------------

void key_while_editing(const SDL_Keysym& key)
{
    bool ctrl = (key.mod & KMOD_CTRL) != 0;
    // The field being typed into stays in sight, whatever scrolled it away.
    ensure_row_visible(state.edit_row);
    switch (key.sym) {
    case SDLK_BACKSPACE: text_edit_backspace(); break;
    case SDLK_DELETE: text_edit_delete(); break;
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: commit_text_edit(); break;
    case SDLK_ESCAPE: cancel_text_edit(); break;
    case SDLK_a:
        if (ctrl) text_edit_clear();
        break;
    case SDLK_v:
        if (ctrl) text_edit_paste();
        break;
    case SDLK_HOME: text_edit_home(); break;
    case SDLK_END: text_edit_end(); break;
    case SDLK_LEFT: text_edit_left(); break;
    case SDLK_RIGHT: text_edit_right(); break;
    default: break;
    }
}

void key_with_list_open(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_TAB:
    case SDLK_ESCAPE: close_dropdown(); break;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER: commit_dropdown(); break;
    case SDLK_UP: move_dropdown(-1); break;
    case SDLK_DOWN: move_dropdown(+1); break;
    case SDLK_PAGEUP: move_dropdown(-DROPDOWN_PAGE); break;
    case SDLK_PAGEDOWN: move_dropdown(+DROPDOWN_PAGE); break;
    case SDLK_HOME: move_dropdown(-DROPDOWN_ENDS); break;
    case SDLK_END: move_dropdown(+DROPDOWN_ENDS); break;
    default: break;
    }
}

// Ctrl+O: the file dialog of the selected path row, which Return (a text edit) and Tab (the
// next tab) cannot reach from the keyboard. Other rows have no dialog.
void browse_selected_row()
{
    if (state.footer_focus) return;
    const Row* row = row_at(state.selected_row);
    if (!row || row->kind != ROW_PATH) return;
    reveal_selected_row();
    browse_for_path(row->code);
}

float page_height() { return PAGE_FRACTION * list_height(); }

Request key_on_screen(const SDL_Keysym& key)
{
    if (key.mod & KMOD_CTRL) {
        if (key.sym == SDLK_s) {
            save_settings();
            return REQUEST_NONE;
        }
        if (is_enter(key.sym)) return REQUEST_PLAY;
        if (key.sym == SDLK_o) {
            browse_selected_row();
            return REQUEST_NONE;
        }
    }
    switch (key.sym) {
    case SDLK_F5: return REQUEST_PLAY;
    case SDLK_HOME:
        state.footer_focus = false;
        state.selected_row = first_selectable_row();
        state.scroll = 0;
        break;
    case SDLK_END: state.footer_focus = true; break;
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
        if (!state.footer_focus) {
            reveal_selected_row();
            remove_binding(state.selected_row, LAST_BINDING);
        }
        break;
    case SDLK_TAB: switch_tab(state.current_tab + ((key.mod & KMOD_SHIFT) ? -1 : +1)); break;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER: return activate_row(false);
    case SDLK_ESCAPE: return REQUEST_QUIT;
    case SDLK_PAGEUP:
        state.scroll -= page_height();
        clamp_scroll();
        break;
    case SDLK_PAGEDOWN:
        state.scroll += page_height();
        clamp_scroll();
        break;
    case SDLK_LEFT: step_selected_value(-1); break;
    case SDLK_RIGHT: step_selected_value(+1); break;
    case SDLK_UP: move_selection(-1); break;
    case SDLK_DOWN: move_selection(+1); break;
    default: break;
    }
    return REQUEST_NONE;
}

Request key_down(const SDL_KeyboardEvent& event)
{
    if (state.editing) {
        key_while_editing(event.keysym);
        return REQUEST_NONE;
    }
    if (state.dropdown_row >= 0) {
        key_with_list_open(event.keysym);
        return REQUEST_NONE;
    }
    return key_on_screen(event.keysym);
}

// --- mouse -----------------------------------------------------------------------------

void mouse_motion(const SDL_MouseMotionEvent& motion)
{
    if (state.slider_drag_row >= 0) {
        drag_slider(state.slider_drag_row, motion.x);
        return;
    }
    const HitRegion* region = hit_test(motion.x, motion.y);
    if (state.dropdown_row >= 0) {
        bool moved = region && region->type == HIT_DROPDOWN_ITEM && region->val2 != state.dropdown_highlight;
        if (moved) state.dropdown_highlight = region->val2;
        state.needs_redraw = moved;
        return;
    }
    int hover = region && region->val >= 0 ? region->val : NO_ROW;
    state.needs_redraw = hover != state.hover_row;
    state.hover_row = hover;
}

Request mouse_press(const SDL_MouseButtonEvent& button)
{
    if (button.button != SDL_BUTTON_LEFT) return REQUEST_NONE;
    const HitRegion* region = hit_test(button.x, button.y);
    bool in_edited_field = region && region->type == HIT_PATH_FIELD && region->val == state.edit_row;
    if (state.editing && !in_edited_field) commit_text_edit();

    if (state.dropdown_row >= 0) {
        // A click outside an open list only closes it.
        if (region && region->type == HIT_DROPDOWN_ITEM) {
            state.dropdown_highlight = region->val2;
            commit_dropdown();
        } else {
            close_dropdown();
        }
        return REQUEST_NONE;
    }
    if (!region) return REQUEST_NONE;

    if (region->val >= 0) {
        state.selected_row = region->val;
        state.footer_focus = false;
    }
    switch (region->type) {
    case HIT_ROW:
    case HIT_DROPDOWN_ITEM: break;
    case HIT_DROPDOWN: open_dropdown(region->val); break;
    case HIT_SLIDER:
        state.slider_drag_row = region->val;
        drag_slider(region->val, button.x);
        break;
    case HIT_PATH_FIELD:
        if (!state.editing) start_text_edit(region->val);
        break;
    case HIT_BROWSE: state.browse_press_row = region->val; break;  // the dialog comes on release
    case HIT_CHIP: remove_binding(region->val, region->val2); break;
    case HIT_ADD_BINDING: start_capture(region->val); break;
    case HIT_TAB: switch_tab(region->val2); break;
    case HIT_FOOTER_BUTTON:
        state.footer_focus = true;
        state.footer_button = FooterButton(region->val2);
        return footer_action(region->val2);
    }
    return REQUEST_NONE;
}

void mouse_release(const SDL_MouseButtonEvent& button)
{
    state.slider_drag_row = NO_ROW;
    if (state.browse_press_row < 0 || button.button != SDL_BUTTON_LEFT) {
        state.needs_redraw = false;
        return;
    }
    int row = state.browse_press_row;
    state.browse_press_row = NO_ROW;
    // Released off the button, the press is taken back.
    const HitRegion* region = hit_test(button.x, button.y);
    if (!region || region->type != HIT_BROWSE || region->val != row) return;
    const Row* path_row = row_at(row);
    if (path_row) browse_for_path(path_row->code);
}

void mouse_wheel(const SDL_MouseWheelEvent& wheel)
{
    if (state.dropdown_row >= 0) {
        state.dropdown_first -= WHEEL_DROPDOWN_ENTRIES * wheel.y;
        if (state.dropdown_first < 0) state.dropdown_first = 0;
        return;
    }
    state.scroll -= float(wheel.y) * ROW_HEIGHT * ui_scale * WHEEL_ROWS;
    clamp_scroll();
    // The rows moved under a pointer that stayed: the hover goes to the row now under it.
    state.hover_row = row_at_point(int(float(wheel.mouseX) * pixel_ratio), int(float(wheel.mouseY) * pixel_ratio));
}

// --- the rest --------------------------------------------------------------------------

// A resize or a move to another display can change the scale; the shell measures it anew.
Request window_changed(const SDL_WindowEvent& window_event)
{
    const bool resized =
        window_event.event == SDL_WINDOWEVENT_SIZE_CHANGED || window_event.event == SDL_WINDOWEVENT_DISPLAY_CHANGED;
    return resized ? REQUEST_RESCALE : REQUEST_NONE;
}

// While a file dialog runs beside the window the launcher's own screen waits: Escape, pad B or
// Back end the dialog (nothing is stored), a click on the window brings the dialog back over
// it, the window's changes and a pad going away are followed, and a quit request ends the
// dialog with the launcher. Everything else is dropped.
Request event_during_dialog(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: close_browse(); return REQUEST_QUIT;
    case SDL_WINDOWEVENT: return window_changed(event.window);
    case SDL_CONTROLLERDEVICEREMOVED: close_removed_pad(event); break;
    case SDL_MOUSEBUTTONDOWN: raise_browse(); break;
    default:
        if (cancels_browse(event)) {
            close_browse();
            return REQUEST_NONE;
        }
        break;
    }
    state.needs_redraw = false;
    return REQUEST_NONE;
}

// Frees the text SDL hands over with a drop, whatever becomes of the event.
struct DropText {
    char* text;
    ~DropText() { SDL_free(text); }
};

}  // namespace

Request dispatch_event(const SDL_Event& event)
{
    bool is_drop = event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT;
    DropText drop{is_drop ? event.drop.file : nullptr};

    state.needs_redraw = true;
    if (file_dialog.running) return event_during_dialog(event);
    if (state.capturing && belongs_to_capture(event)) {
        route_to_capture(event);
        state.needs_redraw = !state.capturing;
        return REQUEST_NONE;
    }
    switch (event.type) {
    case SDL_QUIT: return REQUEST_QUIT;
    case SDL_WINDOWEVENT: return window_changed(event.window);
    case SDL_KEYDOWN: return key_down(event.key);
    case SDL_TEXTINPUT:
        if (state.editing) {
            ensure_row_visible(state.edit_row);
            text_edit_insert(event.text.text);
        }
        return REQUEST_NONE;
    case SDL_MOUSEMOTION: mouse_motion(event.motion); return REQUEST_NONE;
    case SDL_MOUSEBUTTONDOWN: return mouse_press(event.button);
    case SDL_MOUSEBUTTONUP: mouse_release(event.button); return REQUEST_NONE;
    case SDL_MOUSEWHEEL: mouse_wheel(event.wheel); return REQUEST_NONE;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return handle_controller_event(event);
    case SDL_DROPFILE:
        if (drop.text) drop_file(drop.text);
        return REQUEST_NONE;
    default: state.needs_redraw = false; return REQUEST_NONE;
    }
}
