// The desktop's own DPI setting on Linux, for displays whose size SDL cannot tell (many X
// servers report 0 mm, so SDL has no DPI to give).
//
// First the Xft.dpi resource that desktops put in the X server's resource database (what
// xrdb loads, kept in the root window's RESOURCE_MANAGER property), read through the X
// library that SDL itself loads; then the toolkits' scale variables GDK_SCALE and
// QT_SCALE_FACTOR, which a user sets for a whole session.
// Requires: SDL 2 (SDL_LoadObject); libX11.so.6 at run time where there is an X server.
#ifndef _WIN32

#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Anything outside this is no setting anyone means; the scale rules clamp what is inside.
constexpr float MIN_DESKTOP_DPI = 24.0f;
constexpr float MAX_DESKTOP_DPI = 2400.0f;

float usable_dpi(float dpi) { return dpi >= MIN_DESKTOP_DPI && dpi <= MAX_DESKTOP_DPI ? dpi : 0.0f; }

// A whole number or a decimal with nothing after it but white space; 0 otherwise.
float parse_number(const char* text)
{
    if (!text) return 0.0f;
    char* end = nullptr;
    float value = std::strtof(text, &end);
    if (end == text) return 0.0f;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0' || *end == '\n' ? value : 0.0f;
}

// The resource database as a string from the X server named by DISPLAY, through the X
// library's own calls (the library is loaded already when SDL drives an X display).
std::string x_resources()
{
    const char* display_name = std::getenv("DISPLAY");
    if (!display_name || !*display_name) return "";
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return "";
    using OpenDisplay = void* (*)(const char*);
    using ResourceString = char* (*)(void*);
    using CloseDisplay = int (*)(void*);
    auto open_display = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(library, "XOpenDisplay"));
    auto resource_string = reinterpret_cast<ResourceString>(SDL_LoadFunction(library, "XResourceManagerString"));
    auto close_display = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(library, "XCloseDisplay"));
    std::string resources;
    if (open_display && resource_string && close_display) {
        if (void* display = open_display(display_name)) {
            const char* text = resource_string(display);  // owned by the display
            if (text) resources = text;
            close_display(display);
        }
    }
    SDL_UnloadObject(library);
    return resources;
}

}  // namespace

float desktop_dpi_from_resources(const char* resources)
{
    if (!resources) return 0.0f;
    static const char NAME[] = "Xft.dpi";
    for (const char* line = resources; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const char* at = line;
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
        if (std::strncmp(at, NAME, sizeof NAME - 1) == 0) {
            at += sizeof NAME - 1;
            while (at < end && (*at == ' ' || *at == '\t')) ++at;
            if (at < end && *at == ':') {
                std::string value(at + 1, end);
                return usable_dpi(parse_number(value.c_str()));
            }
        }
        line = *end ? end + 1 : end;
    }
    return 0.0f;
}

float desktop_dpi_from_scale_factors(const char* gdk_scale, const char* qt_scale_factor)
{
    // GTK takes only whole numbers; a fraction there is no setting of this desktop.
    float gdk = parse_number(gdk_scale);
    if (gdk >= 1.0f && gdk == float(int(gdk))) return usable_dpi(gdk * BASE_DPI);
    float qt = parse_number(qt_scale_factor);
    if (qt > 0.0f) return usable_dpi(qt * BASE_DPI);
    return 0.0f;
}

float platform_desktop_dpi()
{
    // Only a real desktop has a setting to follow; a headless or dummy display keeps 96.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) return 0.0f;
    float dpi = desktop_dpi_from_resources(x_resources().c_str());
    if (dpi > 0.0f) return dpi;
    return desktop_dpi_from_scale_factors(std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"));
}

#endif  // _WIN32
