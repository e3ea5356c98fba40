// Every SDL event, handed by mode to a running file dialog, the capture, the text edit, an open
// list or the screen: keys and pad buttons through their tables of actions, the mouse through
// the hit regions of the last frame.
#include "input/dispatch.h"

#include "input/controllers.h"
#include "input/input_modes.h"
#include "input/input_routing.h"
#include "input/key_actions.h"
#include "input/pad_actions.h"
#include "input/path_fields.h"
#include "screen/capture.h"
#include "screen/dropdown.h"
#include "screen/file_chooser.h"
#include "screen/footer.h"
#include "screen/hit_regions.h"
#include "screen/launcher_state.h"
#include "screen/row_layout.h"
#include "screen/rows.h"
#include "screen/scale.h"
#include "screen/selection.h"
#include "screen/text_edit.h"
#include "screen/value_stepping.h"

namespace {

// One notch of the wheel moves the list by this many rows, an open list by this many entries.
constexpr float WHEEL_ROWS = 1.5f;
constexpr int WHEEL_DROPDOWN_ENTRIES = 3;
constexpr int WHEEL_CHOOSER_ITEMS = 3;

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
        if (event.type == SDL_KEYDOWN && key_meaning(event.key.keysym).plain == INPUT_BACK) end_capture();
        if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP ||
            event.type == SDL_CONTROLLERAXISMOTION)
            capture_controller_event(event);
    }
}

// --- mouse -----------------------------------------------------------------------------

// True when the frame changes: a drag, another highlight or another row under the pointer.
bool mouse_motion(const SDL_MouseMotionEvent& motion)
{
    if (state.slider_drag_row >= 0) {
        drag_slider(state.slider_drag_row, motion.x);
        return true;
    }
    const HitRegion* region = hit_test(motion.x, motion.y);
    if (state.chooser.open) {
        const int hover = region && region->type == HIT_CHOOSER_ITEM ? region->val2 : -1;
        const bool changed = hover != state.chooser.hover;
        state.chooser.hover = hover;
        return changed;
    }
    if (state.dropdown_row >= 0) {
        bool moved = region && region->type == HIT_DROPDOWN_ITEM && region->val2 != state.dropdown_highlight;
        if (moved) state.dropdown_highlight = region->val2;
        return moved;
    }
    int hover = region && region->val >= 0 ? region->val : NO_ROW;
    const bool changed = hover != state.hover_row;
    state.hover_row = hover;
    return changed;
}

// A click while the file chooser is open: on an item it selects it, and a click on the
// selected item or a double click opens or picks it; a place opens, the switch switches the
// filter; a click outside the chooser only closes it.
void chooser_press(const HitRegion* region, bool double_click)
{
    switch (region ? region->type : HIT_ROW) {
    case HIT_CHOOSER_ITEM: chooser_click(region->val2, double_click); break;
    case HIT_CHOOSER_PLACE: chooser_open_place(region->val2); break;
    case HIT_CHOOSER_FILTER: chooser_toggle_filter(); break;
    case HIT_CHOOSER: break;
    default: close_file_chooser(); break;
    }
}

Request mouse_press(const SDL_MouseButtonEvent& button, uint32_t now)
{
    if (button.button != SDL_BUTTON_LEFT) return REQUEST_NONE;
    const HitRegion* region = hit_test(button.x, button.y);
    bool in_edited_field = region && region->type == HIT_PATH_FIELD && region->val == state.edit_row;
    if (state.editing && !in_edited_field) commit_text_edit();

    if (state.chooser.open) {
        chooser_press(region, button.clicks == 2);
        return REQUEST_NONE;
    }
    if (state.dropdown_row >= 0) {
        // A click on an entry chooses it; one outside the list only closes it.
        const bool on_entry = region && region->type == HIT_DROPDOWN_ITEM;
        if (on_entry) state.dropdown_highlight = region->val2;
        return apply_dropdown({on_entry ? INPUT_ACTIVATE : INPUT_CLOSE, DEVICE_MOUSE, now}).value_or(REQUEST_NONE);
    }
    if (!region) return REQUEST_NONE;

    if (region->val >= 0) {
        state.selected_row = region->val;
        state.footer_focus = false;
    }
    switch (region->type) {
    case HIT_ROW:
    case HIT_DROPDOWN_ITEM:
    case HIT_CHOOSER:
    case HIT_CHOOSER_ITEM:
    case HIT_CHOOSER_PLACE:
    case HIT_CHOOSER_FILTER: break;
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
    case HIT_ADD_BINDING: start_capture(region->val, now); break;
    case HIT_TAB: switch_tab(region->val2); break;
    case HIT_FOOTER_BUTTON:
        state.footer_focus = true;
        state.footer_button = FooterButton(region->val2);
        return footer_action(region->val2);
    }
    return REQUEST_NONE;
}

// True when the frame may change: the release of a press on a Browse button.
bool mouse_release(const SDL_MouseButtonEvent& button)
{
    state.slider_drag_row = NO_ROW;
    if (state.browse_press_row < 0 || button.button != SDL_BUTTON_LEFT) return false;
    int row = state.browse_press_row;
    state.browse_press_row = NO_ROW;
    // Released off the button, the press is taken back.
    const HitRegion* region = hit_test(button.x, button.y);
    if (!region || region->type != HIT_BROWSE || region->val != row) return true;
    const Row* path_row = row_at(row);
    if (path_row) browse_for_path(path_row->code);
    return true;
}

void mouse_wheel(const SDL_MouseWheelEvent& wheel)
{
    if (state.chooser.open) {
        chooser_scroll(-WHEEL_CHOOSER_ITEMS * wheel.y);
        return;
    }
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

// While a file dialog runs beside the window the launcher's own screen waits: what cancels
// ends the dialog (nothing is stored), a click on the window brings the dialog back over it,
// the window's changes and a pad going away are followed, and a quit request ends the dialog
// with the launcher. Everything else is dropped.
EventResult event_during_dialog(const SDL_Event& event, uint32_t now)
{
    switch (event.type) {
    case SDL_QUIT: close_browse(); return {REQUEST_QUIT, true};
    case SDL_WINDOWEVENT: return {window_changed(event.window), true};
    case SDL_CONTROLLERDEVICEREMOVED: close_removed_pad(event); break;
    case SDL_MOUSEBUTTONDOWN: raise_browse(); break;
    case SDL_KEYDOWN: apply_key(event.key.keysym, now); break;
    case SDL_CONTROLLERBUTTONDOWN: apply_pad(pad_button_action(event.cbutton.button), now); break;
    default: break;
    }
    // Only the end of the dialog changes the window.
    return {REQUEST_NONE, !file_dialog.running};
}

// Frees the text SDL hands over with a drop, whatever becomes of the event.
struct DropText {
    char* text;
    ~DropText() { SDL_free(text); }
};

}  // namespace

EventResult dispatch_event(const SDL_Event& event, uint32_t now)
{
    bool is_drop = event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT;
    DropText drop{is_drop ? event.drop.file : nullptr};

    if (file_dialog.running) return event_during_dialog(event, now);
    if (state.capturing && belongs_to_capture(event)) {
        route_to_capture(event);
        // Drawn again only when the capture has just ended.
        return {REQUEST_NONE, !state.capturing};
    }
    switch (event.type) {
    case SDL_QUIT: return {REQUEST_QUIT, true};
    case SDL_WINDOWEVENT: return {window_changed(event.window), true};
    case SDL_KEYDOWN: return {apply_key(event.key.keysym, now), true};
    case SDL_TEXTINPUT:
        // A letter or digit typed in the file chooser jumps to the next name it starts.
        if (state.chooser.open) chooser_jump(event.text.text);
        if (state.editing) {
            ensure_row_visible(state.edit_row);
            text_edit_insert(event.text.text);
        }
        return {REQUEST_NONE, true};
    case SDL_MOUSEMOTION: return {REQUEST_NONE, mouse_motion(event.motion)};
    case SDL_MOUSEBUTTONDOWN: return {mouse_press(event.button, now), true};
    case SDL_MOUSEBUTTONUP: return {REQUEST_NONE, mouse_release(event.button)};
    case SDL_MOUSEWHEEL: mouse_wheel(event.wheel); return {REQUEST_NONE, true};
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return handle_controller_event(event, now);
    case SDL_DROPFILE:
        if (drop.text) drop_file(drop.text);
        return {REQUEST_NONE, true};
    default: return {REQUEST_NONE, false};
    }
}
