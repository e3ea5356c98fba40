// The exe's resources, read back with Windows' own functions as Explorer and the loader read
// them: the icon drawn from the logo, the version for the file's Properties, and the manifest.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The exe loaded as data only: nothing of it runs.
struct ExeResources {
    HMODULE module =
        LoadLibraryExA(QUEL_LAUNCHER_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ~ExeResources()
    {
        if (module) FreeLibrary(module);
    }
    std::string bytes(LPCSTR type, LPCSTR name) const
    {
        HRSRC found = FindResourceA(module, name, type);
        if (!found) return "";
        HGLOBAL loaded = LoadResource(module, found);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : "";
    }
};

uint16_t u16(const std::string& bytes, size_t at)
{
    uint16_t value = 0;
    if (at + 2 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

uint32_t u32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint32_t big_endian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The width and height an icon image records: a PNG's header or a bitmap's (whose height
// counts the colour rows and the mask's, so twice the icon's).
std::pair<uint32_t, uint32_t> icon_image_size(const std::string& image)
{
    if (image.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) == 0)
        return {big_endian(image, 16), big_endian(image, 20)};
    if (u32(image, 0) == 40) return {u32(image, 4), u32(image, 8) / 2};
    return {0, 0};
}

std::string version_string(const std::vector<char>& info, const char* name)
{
    char* value = nullptr;
    UINT length = 0;
    std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return "";
    return std::string(value, length > 0 && value[length - 1] == '\0' ? length - 1 : length);
}

}  // namespace

TEST(Win32Resources, IconHoldsEverySizeFromSmallToLarge)
{
    ExeResources exe;
    ASSERT_NE(exe.module, nullptr);
    // The group (the icon Explorer asks for) lists each size; every image it names is there
    // and is the size the group says.
    std::string group = exe.bytes(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEA(1));
    ASSERT_GE(group.size(), 6u);
    EXPECT_EQ(u16(group, 2), 1);  // icons, not cursors
    std::set<uint32_t> sizes;
    for (uint16_t i = 0; i < u16(group, 4); ++i) {
        size_t entry = 6 + 14 * i;
        uint32_t size = static_cast<unsigned char>(group[entry]) ? static_cast<unsigned char>(group[entry]) : 256;
        std::string image = exe.bytes(MAKEINTRESOURCEA(3) /* RT_ICON */, MAKEINTRESOURCEA(u16(group, entry + 12)));
        EXPECT_EQ(image.size(), u32(group, entry + 8)) << size;
        EXPECT_EQ(icon_image_size(image), std::make_pair(size, size)) << size;
        EXPECT_EQ(u16(group, entry + 6), 32) << size;  // 32 bits a pixel: an alpha channel
        sizes.insert(size);
    }
    EXPECT_EQ(sizes, (std::set<uint32_t>{16, 24, 32, 48, 64, 256}));

    // The shell's own extraction finds the icon, in its large and small form.
    EXPECT_GE(ExtractIconExA(QUEL_LAUNCHER_PATH, -1, nullptr, nullptr, 0), 1u);
    HICON large = nullptr, small = nullptr;
    EXPECT_EQ(ExtractIconExA(QUEL_LAUNCHER_PATH, 0, &large, &small, 1), 2u);
    EXPECT_NE(large, nullptr);
    EXPECT_NE(small, nullptr);
    for (HICON icon : {large, small})
        if (icon) DestroyIcon(icon);
}

TEST(Win32Resources, VersionNamesTheProductAndItsVersion)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(QUEL_LAUNCHER_PATH, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(QUEL_LAUNCHER_PATH, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // The numbers match the text: "1.2.3" is 1, 2, 3, 0.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                  static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)),
                  static_cast<unsigned long>(HIWORD(fixed->dwFileVersionLS)));
    EXPECT_EQ(std::string(numbers), QUEL_VERSION);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    const struct {
        const char* name;
        std::string value;
    } strings[] = {
        {"ProductName", "Quellmire"},
        {"ProductVersion", QUEL_VERSION},
        {"FileDescription", "Quellmire Launcher"},
        {"FileVersion", QUEL_VERSION},
        {"OriginalFilename", "quel-launcher.exe"},
    };
    for (const auto& s : strings) EXPECT_EQ(version_string(info, s.name), s.value) << s.name;
}

TEST(Win32Resources, ManifestIsAcceptedByWindowsWithItsSettings)
{
    // The activation context that Windows builds from the manifest when it starts the program;
    // a manifest it cannot read, or a dependency it cannot find, fails here.
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = QUEL_LAUNCHER_PATH;
    request.lpResourceName = MAKEINTRESOURCEA(1);  // the manifest a program is started with
    HANDLE context = CreateActCtxA(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();

    // The same DPI awareness as SDL's hint, with the fallbacks of older Windows versions.
    const struct {
        const wchar_t* name_space;
        const wchar_t* name;
        std::wstring value;
    } settings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", L"PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const auto& setting : settings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        EXPECT_TRUE(QueryActCtxSettingsW(0, context, setting.name_space, setting.name, value, 64, &written))
            << GetLastError();
        EXPECT_EQ(std::wstring(value), setting.value);
    }

    // Started as whoever starts it, never asking for an administrator.
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    EXPECT_TRUE(
        QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, nullptr));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);

    // Made for Windows 7, 8, 8.1 and 10/11. The elements are read in their current layout,
    // which has grown a MaxVersionTested field since the toolchain's headers were written.
    struct CompatibilityElement {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG max_version_tested;
    };
    struct CompatibilityInformation {
        DWORD count;
        CompatibilityElement elements[16];
    } compatibility = {};
    EXPECT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, &compatibility,
                             sizeof compatibility, nullptr));
    std::set<std::string> systems;
    for (DWORD i = 0; i < compatibility.count && i < 16; ++i) {
        const CompatibilityElement& element = compatibility.elements[i];
        if (element.type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
        char id[40];
        std::snprintf(id, sizeof id, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                      static_cast<unsigned long>(element.id.Data1), element.id.Data2, element.id.Data3,
                      element.id.Data4[0], element.id.Data4[1], element.id.Data4[2], element.id.Data4[3],
                      element.id.Data4[4], element.id.Data4[5], element.id.Data4[6], element.id.Data4[7]);
        systems.insert(id);
    }
    EXPECT_EQ(systems, (std::set<std::string>{
                           "35138b9a-5d96-4fbd-8e2d-a2440225f93a",  // 7
                           "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  // 8
                           "1f676c76-80e1-4239-95bb-83d0f6d0da78",  // 8.1
                           "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",  // 10 and 11
                       }));

    // The common controls of version 6 (Windows picks its newest 6.0.x), which give the Open
    // and Save dialogs the current look.
    std::wstring assemblies;
    for (DWORD index = 1; index <= 4; ++index) {
        alignas(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION) char detail[2048] = {};
        if (!QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, detail, sizeof detail,
                          nullptr))
            break;
        const auto* assembly = reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(detail);
        if (assembly->lpAssemblyEncodedAssemblyIdentity)
            assemblies += std::wstring(assembly->lpAssemblyEncodedAssemblyIdentity) + L"\n";
    }
    size_t controls = assemblies.find(L"\nMicrosoft.Windows.Common-Controls,");
    ASSERT_NE(controls, std::wstring::npos) << assemblies.c_str();
    std::wstring identity = assemblies.substr(controls + 1, assemblies.find(L'\n', controls + 1) - controls - 1);
    EXPECT_NE(identity.find(L"version=\"6.0."), std::wstring::npos) << identity.c_str();
    ReleaseActCtx(context);
}

#endif
