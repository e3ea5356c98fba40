// The launcher's X11 window properties that SDL does not set: the icon at every size, and a
// file dialog's window kept above the launcher's.
//
// Through the X library that SDL itself loads, on SDL's own connection, so nothing is linked
// and a system without X pays nothing. X errors on windows that vanish meanwhile (a dialog
// closing while it is looked at) are caught here, never left to the default handler, which
// ends the process.
// Requires: SDL 2 (SDL_syswm.h, SDL_LoadObject); libX11.so.6 at run time on X11.
#ifndef _WIN32

#include "platform/platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <vector>

namespace {

// The few Xlib types and constants used, as <X11/Xlib.h> and <X11/Xatom.h> define them.
using XWindow = unsigned long;
using XAtom = unsigned long;
struct XDisplay;
constexpr XAtom XA_ATOM_ATOM = 4;
constexpr XAtom XA_CARDINAL_ATOM = 6;
constexpr XAtom XA_WINDOW_ATOM = 33;
constexpr int PROP_MODE_REPLACE = 0;
constexpr int X_SUCCESS = 0;
// Frames of reparenting window managers put the dialog's own window this deep below the root.
constexpr int SEARCH_DEPTH = 3;

struct XLib {
    void* library = nullptr;
    XAtom (*intern_atom)(XDisplay*, const char*, int) = nullptr;
    int (*change_property)(XDisplay*, XWindow, XAtom, XAtom, int, int, const unsigned char*, int) = nullptr;
    int (*get_window_property)(XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*, unsigned long*,
                               unsigned long*, unsigned char**) = nullptr;
    int (*query_tree)(XDisplay*, XWindow, XWindow*, XWindow*, XWindow**, unsigned int*) = nullptr;
    int (*free)(void*) = nullptr;
    int (*sync)(XDisplay*, int) = nullptr;
    int (*raise_window)(XDisplay*, XWindow) = nullptr;
    XWindow (*default_root_window)(XDisplay*) = nullptr;
    using ErrorHandler = int (*)(XDisplay*, void*);
    ErrorHandler (*set_error_handler)(ErrorHandler) = nullptr;

    template <typename F>
    bool load(F& function, const char* name)
    {
        function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
        return function != nullptr;
    }
    bool open()
    {
        if (library) return true;
        library = SDL_LoadObject("libX11.so.6");
        if (!library) return false;
        if (load(intern_atom, "XInternAtom") && load(change_property, "XChangeProperty") &&
            load(get_window_property, "XGetWindowProperty") && load(query_tree, "XQueryTree") && load(free, "XFree") &&
            load(sync, "XSync") && load(raise_window, "XRaiseWindow") &&
            load(default_root_window, "XDefaultRootWindow") && load(set_error_handler, "XSetErrorHandler"))
            return true;
        SDL_UnloadObject(library);
        library = nullptr;
        return false;
    }
};

// Loaded once and kept: SDL keeps the same library loaded for as long as it drives X.
XLib& xlib()
{
    static XLib lib;
    return lib;
}

struct X11Target {
    XDisplay* display = nullptr;
    XWindow window = 0;
};

X11Target x11_target(SDL_Window* window)
{
    X11Target target;
    if (!window) return target;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11 && xlib().open()) {
        target.display = reinterpret_cast<XDisplay*>(wm.info.x11.display);
        target.window = static_cast<XWindow>(wm.info.x11.window);
    }
#endif
    return target;
}

int ignore_x_error(XDisplay*, void*) { return 0; }

// While it lives, X errors are dropped instead of ending the process; the requests made
// meanwhile are finished before the old handler returns.
class QuietErrors {
public:
    explicit QuietErrors(XDisplay* display) : display_(display)
    {
        xlib().sync(display_, 0);
        previous_ = xlib().set_error_handler(ignore_x_error);
    }
    ~QuietErrors()
    {
        xlib().sync(display_, 0);
        xlib().set_error_handler(previous_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    XDisplay* display_;
    XLib::ErrorHandler previous_ = nullptr;
};

// The first 32-bit item of a window's property, or none.
bool property_value(XDisplay* display, XWindow window, XAtom property, XAtom type, unsigned long& value)
{
    XAtom actual_type = 0;
    int actual_format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (xlib().get_window_property(display, window, property, 0, 1, 0, type, &actual_type, &actual_format, &items,
                                   &after, &data) == X_SUCCESS &&
        data && actual_type == type && actual_format == 32 && items >= 1) {
        // Format-32 items come as longs, whatever their size.
        value = *reinterpret_cast<unsigned long*>(data);
        found = true;
    }
    if (data) xlib().free(data);
    return found;
}

// Every window down to SEARCH_DEPTH below the root whose _NET_WM_PID is pid.
void windows_of_process(XDisplay* display, XWindow parent, int depth, XAtom pid_atom, unsigned long pid,
                        std::vector<XWindow>& found)
{
    XWindow root = 0, up = 0;
    XWindow* children = nullptr;
    unsigned int count = 0;
    if (!xlib().query_tree(display, parent, &root, &up, &children, &count)) return;
    std::vector<XWindow> list(children, children + count);
    if (children) xlib().free(children);
    for (XWindow child : list) {
        unsigned long value = 0;
        if (property_value(display, child, pid_atom, XA_CARDINAL_ATOM, value) && value == pid)
            found.push_back(child);
        else if (depth > 1)
            windows_of_process(display, child, depth - 1, pid_atom, pid, found);
    }
}

}  // namespace

void platform_set_window_icon(SDL_Window* window, std::span<const int> sizes, IconPicture picture)
{
    if (sizes.empty() || !window) return;
    X11Target target = x11_target(window);
    if (target.display) {
        // _NET_WM_ICON: for each picture its width, its height, then its ARGB pixels, each
        // one a 32-bit item, which Xlib takes as a long.
        std::vector<long> data;
        for (int size : sizes) {
            const std::vector<uint32_t> pixels = picture(size);
            if (pixels.size() != size_t(size) * size_t(size)) continue;
            data.push_back(size);
            data.push_back(size);
            for (uint32_t pixel : pixels) data.push_back(long(pixel));
        }
        if (data.empty()) return;
        QuietErrors quiet(target.display);
        xlib().change_property(target.display, target.window, xlib().intern_atom(target.display, "_NET_WM_ICON", 0),
                               XA_CARDINAL_ATOM, 32, PROP_MODE_REPLACE,
                               reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        return;
    }
    // SDL takes one picture; the one nearest 64 pixels suits title bars and task lists alike.
    int best = sizes.front();
    for (int size : sizes)
        if (SDL_abs(size - 64) < SDL_abs(best - 64)) best = size;
    std::vector<uint32_t> pixels = picture(best);
    if (pixels.size() != size_t(best) * size_t(best)) return;
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), best, best, 32, best * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

bool platform_keep_dialog_above(SDL_Window* owner, intptr_t process)
{
    X11Target target = x11_target(owner);
    if (!target.display || process <= 0) return false;
    XDisplay* display = target.display;
    const XAtom pid_atom = xlib().intern_atom(display, "_NET_WM_PID", 0);
    const XAtom type_atom = xlib().intern_atom(display, "_NET_WM_WINDOW_TYPE", 0);
    const XAtom transient_atom = xlib().intern_atom(display, "WM_TRANSIENT_FOR", 0);
    QuietErrors quiet(display);
    std::vector<XWindow> windows;
    windows_of_process(display, xlib().default_root_window(display), SEARCH_DEPTH, pid_atom,
                       static_cast<unsigned long>(process), windows);
    bool marked = false;
    for (XWindow window : windows) {
        long owner_window = long(target.window);
        xlib().change_property(display, window, transient_atom, XA_WINDOW_ATOM, 32, PROP_MODE_REPLACE,
                               reinterpret_cast<const unsigned char*>(&owner_window), 1);
        // Toolkits also keep hidden helper windows under the program's id; only a window with
        // a type is the dialog itself.
        unsigned long type = 0;
        if (property_value(display, window, type_atom, XA_ATOM_ATOM, type)) marked = true;
    }
    return marked;
}

void platform_raise_dialog(SDL_Window* owner, intptr_t process)
{
    X11Target target = x11_target(owner);
    if (!target.display || process <= 0) return;
    QuietErrors quiet(target.display);
    std::vector<XWindow> windows;
    windows_of_process(target.display, xlib().default_root_window(target.display), SEARCH_DEPTH,
                       xlib().intern_atom(target.display, "_NET_WM_PID", 0), static_cast<unsigned long>(process),
                       windows);
    for (XWindow window : windows) xlib().raise_window(target.display, window);
}

#endif  // _WIN32
