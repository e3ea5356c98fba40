// Fonts beyond the launcher's own on Linux: the other font files beside it, and the system's
// fonts as fontconfig names them for a character. The fontconfig library is loaded when the
// first character no open font has is met, so a run that never meets one never loads it.
#include "platform/platform.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

bool is_font_file(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    for (const char* ext : {".ttf", ".otf", ".ttc", ".otc"})
        if (strcasecmp(dot, ext) == 0) return true;
    return false;
}

// A function of the loaded library by its name, typed as its declaration in the header.
template <typename Function>
Function call(const SystemFonts& fonts, const char* name)
{
    return reinterpret_cast<Function>(dlsym(fonts.library, name));
}
#define FC(name) call<decltype(&name)>(fonts, #name)

// Loads fontconfig and its configuration once; false when the system has neither.
bool open_fontconfig(SystemFonts& fonts)
{
    if (fonts.tried) return fonts.config != nullptr;
    fonts.tried = true;
    fonts.library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!fonts.library) return false;
    auto init = FC(FcInitLoadConfigAndFonts);
    if (!init || !FC(FcFontSort) || !FC(FcPatternCreate) || !FC(FcCharSetCreate) || !FC(FcCharSetAddChar) ||
        !FC(FcPatternAddCharSet) || !FC(FcPatternAddBool) || !FC(FcConfigSubstitute) || !FC(FcDefaultSubstitute) ||
        !FC(FcPatternGetCharSet) || !FC(FcCharSetHasChar) || !FC(FcPatternGetString) || !FC(FcPatternGetInteger) ||
        !FC(FcFontSetDestroy) || !FC(FcPatternDestroy) || !FC(FcCharSetDestroy) || !FC(FcConfigDestroy))
        return false;
    fonts.config = init();
    return fonts.config != nullptr;
}

}  // namespace

std::vector<std::string> platform_fallback_font_paths()
{
    const std::string folder = platform_font_path("");
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (is_font_file(entry->d_name)) names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + name;
    return names;
}

bool platform_font_for_char(SystemFonts& fonts, uint32_t code, std::string& path, int& index)
{
    if (!open_fontconfig(fonts)) return false;
    FcConfig* config = static_cast<FcConfig*>(fonts.config);
    FcPattern* pattern = FC(FcPatternCreate)();
    FcCharSet* wanted = FC(FcCharSetCreate)();
    FC(FcCharSetAddChar)(wanted, code);
    FC(FcPatternAddCharSet)(pattern, FC_CHARSET, wanted);
    FC(FcPatternAddBool)(pattern, FC_SCALABLE, FcTrue);
    FC(FcConfigSubstitute)(config, pattern, FcMatchPattern);
    FC(FcDefaultSubstitute)(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* found = FC(FcFontSort)(config, pattern, FcFalse, nullptr, &result);
    bool chosen = false;
    // The best match first; the first that has the character and outlines stb_truetype reads.
    for (int i = 0; found && i < found->nfont && !chosen; i++) {
        FcPattern* font = found->fonts[i];
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        if (FC(FcPatternGetCharSet)(font, FC_CHARSET, 0, &has) != FcResultMatch || !FC(FcCharSetHasChar)(has, code))
            continue;
        if (FC(FcPatternGetString)(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FC(FcPatternGetString)(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0 &&
            std::strcmp(reinterpret_cast<const char*>(format), "CFF") != 0)
            continue;
        int number = 0;
        if (FC(FcPatternGetInteger)(font, FC_INDEX, 0, &number) != FcResultMatch) number = 0;
        path = reinterpret_cast<const char*>(file);
        // A variable font's named instances share the font's number in its low 16 bits.
        index = number & 0xFFFF;
        chosen = true;
    }
    if (found) FC(FcFontSetDestroy)(found);
    FC(FcPatternDestroy)(pattern);
    FC(FcCharSetDestroy)(wanted);
    return chosen;
}

void platform_close_system_fonts(SystemFonts& fonts)
{
    if (fonts.config) FC(FcConfigDestroy)(static_cast<FcConfig*>(fonts.config));
    if (fonts.library) {
        // fontconfig keeps caches of its own until FcFini; once the library is unloaded they
        // could never be freed.
        if (auto fini = FC(FcFini)) fini();
        dlclose(fonts.library);
    }
    fonts = SystemFonts{};
}
