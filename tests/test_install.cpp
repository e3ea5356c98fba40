// The install rule: `cmake --install` gives a tree whose launcher runs wherever it was put,
// with a desktop entry that names it and the icon in every size the entry can ask for.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

uint32_t big_endian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool is_png(const std::string& bytes) { return bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) == 0; }

// The value of key in a desktop entry's text, "" when the key is missing.
std::string entry_value(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
    return "";
}

// The program an Exec value of one quoted argument names, read as a desktop environment
// reads it: first the string escapes ("\\" is one backslash), then the quoting, inside which
// '"', '`', '$' and '\\' must be escaped by a backslash, and "%%" is one percent sign (a lone
// '%' would start a field code). "" when the value breaks these rules.
std::string exec_program(const std::string& exec)
{
    std::string unescaped;
    for (size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size() && exec[i + 1] == '\\') ++i;
        unescaped += exec[i];
    }
    if (unescaped.size() < 2 || unescaped.front() != '"' || unescaped.back() != '"') return "";
    const std::string reserved = "\"`$\\";
    std::string program;
    for (size_t i = 1; i + 1 < unescaped.size(); ++i) {
        char ch = unescaped[i];
        if (ch == '\\') {
            if (i + 2 >= unescaped.size() || reserved.find(unescaped[i + 1]) == std::string::npos) return "";
            program += unescaped[++i];
        } else if (ch == '%') {
            if (i + 2 >= unescaped.size() || unescaped[i + 1] != '%') return "";
            program += unescaped[++i];
        } else if (reserved.find(ch) != std::string::npos) {
            return "";
        } else {
            program += ch;
        }
    }
    return program;
}

}  // namespace

TEST(InstallTree, LauncherRunsFromTheInstalledTreeWithItsDesktopEntryAndIcons)
{
    struct Case {
        const char* name;
        const char* prefix;  // under the test's folder
        bool staged;         // installed with DESTDIR, as distribution packages are made
    } cases[] = {
        {"a plain prefix", "usr", false},
        {"a prefix with the characters a desktop entry reserves", "my \"games\" $HOME `x` 100%", false},
        {"staged with DESTDIR", "opt/quel", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string prefix = dir.file(c.prefix);
        std::string stage = dir.file("stage");
        std::vector<std::string> install = c.staged ? std::vector<std::string>{"DESTDIR=" + stage}
                                                    : std::vector<std::string>{"-u", "DESTDIR"};
        install.insert(install.end(), {QUEL_CMAKE_COMMAND, "--install", QUEL_BUILD_DIR, "--prefix", prefix});
        RunResult installed = run_program("/usr/bin/env", install, dir.path);
        ASSERT_EQ(installed.exit_code, 0) << c.name << "\n" << installed.out << installed.err;
        std::string root = c.staged ? stage + prefix : prefix;

        // The command-line link leads to the launcher in its own folder, its fonts beside it.
        EXPECT_EQ(fs::read_symlink(root + "/bin/quel-launcher"), "../lib/quel-launcher/quel-launcher") << c.name;
        for (const char* font : {"arial.ttf", "arialbd.ttf"})
            EXPECT_EQ(read_file(root + "/lib/quel-launcher/fonts/" + font),
                      read_file(std::string(QUEL_BUILD_DIR) + "/fonts/" + font))
                << c.name << ": " << font;

        // Started through the link from another folder, it finds its fonts and draws.
        fs::create_directory(dir.file("elsewhere"));
        RunResult shot = run_program(root + "/bin/quel-launcher", {"--screenshot", "shot.png"}, dir.file("elsewhere"));
        EXPECT_EQ(shot.exit_code, 0) << c.name << "\n" << shot.err;
        EXPECT_TRUE(is_png(read_file(dir.file("elsewhere/shot.png")))) << c.name;

        // The desktop entry starts the installed program by its final path, not the staging one.
        std::string entry = read_file(root + "/share/applications/quel-launcher.desktop");
        EXPECT_EQ(entry.substr(0, entry.find('\n')), "[Desktop Entry]") << c.name;
        EXPECT_EQ(entry_value(entry, "Type"), "Application") << c.name;
        EXPECT_EQ(entry_value(entry, "Name"), "Quellmire Launcher") << c.name;
        EXPECT_EQ(exec_program(entry_value(entry, "Exec")), prefix + "/bin/quel-launcher") << c.name;
        EXPECT_EQ(entry_value(entry, "Icon"), "quel-launcher") << c.name;

        // The icon the entry names, in the theme's folder for each size.
        for (int size : ICON_SIZES) {
            std::string name = std::to_string(size) + "x" + std::to_string(size);
            std::string png = read_file(root + "/share/icons/hicolor/" + name + "/apps/quel-launcher.png");
            ASSERT_TRUE(is_png(png)) << c.name << ": " << name;
            EXPECT_EQ(big_endian(png, 16), static_cast<uint32_t>(size)) << c.name << ": " << name;
            EXPECT_EQ(big_endian(png, 20), static_cast<uint32_t>(size)) << c.name << ": " << name;
            EXPECT_EQ(png[25], 6) << c.name << ": " << name;  // RGBA: the corners are transparent
        }
    }
}
