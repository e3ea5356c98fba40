// The two installs: system-wide (a prefix, or a DESTDIR stage as packagers make) and into a
// game's folder. Each gives a stripped launcher that runs where it was put, a desktop entry that
// starts it in its folder, the icon in every size, and an uninstall that removes exactly that.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

const uid_t NOBODY = 65534;

// Runs cmake --install with these environment changes (env's NAME=value or -u NAME).
RunResult run_install(const std::vector<std::string>& env, const std::string& prefix, const std::string& component = "")
{
    std::vector<std::string> args = env;
    args.insert(args.end(), {QUEL_CMAKE_COMMAND, "--install", QUEL_BUILD_DIR, "--prefix", prefix});
    if (!component.empty()) args.insert(args.end(), {"--component", component});
    return run_program("/usr/bin/env", args, fs::temp_directory_path().string());
}

// Everything under dir, as paths relative to it; empty when dir does not exist.
std::set<std::string> tree(const std::string& dir)
{
    std::set<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        found.insert(fs::relative(it->path(), dir).string());
    return found;
}

// True when the ELF file has no symbol table left.
bool stripped(const std::string& path)
{
    RunResult sections = run_program("/usr/bin/readelf", {"-S", "-W", path}, "");
    return sections.exit_code == 0 && sections.out.find(".text") != std::string::npos &&
           sections.out.find(".symtab") == std::string::npos;
}

// The command that runs program with args as an ordinary user (nobody) when the tests run as
// root, else as the user running them; env's NAME=value settings go first.
std::vector<std::string> as_user(const std::vector<std::string>& env, const std::string& program,
                                 const std::vector<std::string>& args)
{
    std::vector<std::string> command = env;
    if (geteuid() == 0)
        command.insert(command.end(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

void append_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::app) << text; }

void give_to_user(const std::string& dir)
{
    if (geteuid() != 0) return;
    ASSERT_EQ(lchown(dir.c_str(), NOBODY, NOBODY), 0) << dir;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(lchown(entry.path().c_str(), NOBODY, NOBODY), 0) << entry.path();
}

}  // namespace

TEST(InstallTree, SystemWideRunsFromItsFolderWithItsEntryAndIconsAndUninstallsCleanly)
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
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string prefix = dir.file(c.prefix);
        std::string stage = dir.file("stage");
        std::vector<std::string> destdir =
            c.staged ? std::vector<std::string>{"DESTDIR=" + stage} : std::vector<std::string>{"-u", "DESTDIR"};
        RunResult installed = run_install(destdir, prefix);
        ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
        std::string root = c.staged ? stage + prefix : prefix;
        std::string app = root + "/lib/quellmire";

        // The command-line link leads to the launcher in its own folder, its fonts beside it.
        EXPECT_EQ(fs::read_symlink(root + "/bin/quel-launcher"), "../lib/quellmire/quel-launcher");
        EXPECT_TRUE(stripped(app + "/quel-launcher"));
        for (const char* font : {"arial.ttf", "arialbd.ttf"}) {
            EXPECT_EQ(read_file(app + "/quel-launcher-fonts/" + font),
                      read_file(std::string(QUEL_BUILD_DIR) + "/quel-launcher-fonts/" + font))
                << font;
        }

        // Started through the link from another folder, it finds its fonts and draws.
        fs::create_directory(dir.file("elsewhere"));
        RunResult shot = run_program(root + "/bin/quel-launcher", {"--screenshot", "shot.png"}, dir.file("elsewhere"));
        EXPECT_EQ(shot.exit_code, 0) << shot.err;
        EXPECT_TRUE(is_png(read_file(dir.file("elsewhere/shot.png"))));

        // The desktop entry starts the installed program by its final path, not the staging
        // one, in the folder where the game's package puts quel.exe.
        std::string entry = read_file(root + "/share/applications/quel-launcher.desktop");
        EXPECT_EQ(entry.substr(0, entry.find('\n')), "[Desktop Entry]");
        EXPECT_EQ(entry_value(entry, "Type"), "Application");
        EXPECT_EQ(entry_value(entry, "Name"), "Quellmire Launcher");
        EXPECT_EQ(exec_program(entry_value(entry, "Exec")), prefix + "/bin/quel-launcher");
        EXPECT_EQ(entry_value(entry, "Path"), prefix + "/lib/quellmire");
        EXPECT_EQ(entry_value(entry, "Icon"), "quel-launcher");

        // The icon the entry names, in the theme's folder for each size.
        for (int size : ICON_SIZES) {
            std::string name = std::to_string(size) + "x" + std::to_string(size);
            std::string png = read_file(root + "/share/icons/hicolor/" + name + "/apps/quel-launcher.png");
            ASSERT_TRUE(is_png(png)) << name;
            EXPECT_EQ(big_endian(png, 16), static_cast<uint32_t>(size)) << name;
            EXPECT_EQ(big_endian(png, 20), static_cast<uint32_t>(size)) << name;
            EXPECT_EQ(png[25], 6) << name;  // RGBA: the corners are transparent
        }

        // Run from the menu by an ordinary user, in the entry's folder: a packaged quel.ini there
        // only starts the user's own file, which the first Save makes in their settings folder.
        if (!c.staged && geteuid() == 0) {
            ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
            std::string home = dir.file("home");
            fs::create_directory(home);
            give_to_user(home);
            const std::string packaged = "; packaged\n[audio]\nvolume = 44\n";
            write_file(app + "/quel.ini", packaged);
            RunResult saved =
                run_program("/usr/bin/env",
                            as_user({"HOME=" + home, "XDG_CONFIG_HOME="}, exec_program(entry_value(entry, "Exec")),
                                    {"--press", "ctrl+s", "--screenshot", home + "/shot.png"}),
                            entry_value(entry, "Path"));
            EXPECT_EQ(saved.exit_code, 0) << saved.err;
            std::string own = read_file(home + "/.config/quellmire/quel.ini");
            EXPECT_NE(own.find("volume = 44"), std::string::npos) << own;
            EXPECT_NE(own.find("[cheats]"), std::string::npos) << own;
            EXPECT_EQ(read_file(app + "/quel.ini"), packaged);
            fs::remove(app + "/quel.ini");
        }

        // The list names the final paths, and the uninstall works from it alone: the build
        // folder is not consulted. A quel.ini the user or the game's package put beside the
        // launcher stays, with the folders holding it.
        std::string list = read_file(app + "/quel-launcher-files.txt");
        EXPECT_NE(list.find("file " + prefix + "/lib/quellmire/quel-launcher\n"), std::string::npos) << list;
        if (c.staged) {
            EXPECT_EQ(list.find(stage), std::string::npos) << list;
        }
        fs::remove(dir.file("elsewhere/shot.png"));
        bool keep_settings = !c.staged;
        if (keep_settings) write_file(app + "/quel.ini", "[game]\n");
        std::vector<std::string> uninstall = destdir;
        uninstall.push_back(app + "/quel-launcher-uninstall");
        RunResult removed = run_program("/usr/bin/env", uninstall, dir.file("elsewhere"));
        EXPECT_EQ(removed.exit_code, 0) << removed.err;
        std::set<std::string> left = keep_settings
                                         ? std::set<std::string>{"lib", "lib/quellmire", "lib/quellmire/quel.ini"}
                                         : std::set<std::string>{};
        EXPECT_EQ(tree(root), left);
        if (keep_settings) {
            EXPECT_EQ(read_file(app + "/quel.ini"), "[game]\n");
        }
    }
}

// The common case: the player has the game in a folder of their own. One install puts the
// launcher beside quel.exe and the entry in their menu; run as that player through the entry,
// Play starts the game from there, and the uninstall takes back all of it and nothing else.
TEST(InstallTree, IntoAGameFolderPlaysFromItThroughTheMenuEntryAndUninstallsCleanly)
{
    TempDir dir;
    std::string game = dir.file("My Games/Quellmire"), home = dir.file("home");
    fs::create_directories(game);
    fs::create_directory(home);
    fs::copy_file(QUEL_TEST_GAME_PATH, game + "/quel.exe");
    write_file(game + "/Quellmire (USA).sfc", "cartridge");
    // A game with fonts of its own, under the names the launcher's have.
    fs::create_directory(game + "/fonts");
    write_file(game + "/fonts/arial.ttf", "the game's own");
    const std::set<std::string> game_files = {"quel.exe", "Quellmire (USA).sfc", "fonts", "fonts/arial.ttf"};

    RunResult installed = run_install({"-u", "DESTDIR", "-u", "XDG_DATA_HOME", "HOME=" + home}, game, "game");
    ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    EXPECT_TRUE(stripped(game + "/quel-launcher"));
    for (const char* file : {"quel-launcher", "quel-launcher-fonts/arial.ttf", "quel-launcher-fonts/arialbd.ttf",
                             "quel-launcher-uninstall"})
        EXPECT_TRUE(file_exists(game + "/" + file)) << file;
    EXPECT_FALSE(file_exists(game + "/quel.ini"));
    EXPECT_EQ(read_file(game + "/fonts/arial.ttf"), "the game's own");
    // The menu entry and its icon are named after the game's folder.
    std::string share = home + "/.local/share";
    std::set<std::string> entries = tree(share + "/applications");
    ASSERT_EQ(entries.size(), 1u);
    std::string id = entries.begin()->substr(0, entries.begin()->find(".desktop"));
    EXPECT_EQ(id.rfind("quel-launcher-Quellmire-", 0), 0u) << id;
    std::string entry = read_file(share + "/applications/" + id + ".desktop");
    EXPECT_EQ(entry_value(entry, "Name"), "Quellmire Launcher (Quellmire)");
    EXPECT_EQ(entry_value(entry, "Icon"), id);
    for (int size : ICON_SIZES) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(is_png(read_file(share + "/icons/hicolor/" + name + "/apps/" + id + ".png"))) << name;
    }
    std::string program = exec_program(entry_value(entry, "Exec"));
    std::string folder = entry_value(entry, "Path");
    EXPECT_EQ(program, game + "/quel-launcher");
    EXPECT_EQ(folder, game);

    // The player's own folders, as they would be.
    give_to_user(dir.path);
    RunResult played = run_program("/usr/bin/env", as_user({"HOME=" + home}, program, {"--play"}), folder);
    EXPECT_EQ(played.exit_code, 0) << played.out << played.err;
    EXPECT_EQ(read_file(game + "/record.txt"),
              game + "/quel.exe\n--config\n" + game + "/quel.ini\ncwd: " + game + "\nconfig: present\n");
    EXPECT_TRUE(file_exists(game + "/quel.ini"));

    RunResult removed = run_program("/usr/bin/env", as_user({}, game + "/quel-launcher-uninstall", {}), dir.path);
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    std::set<std::string> left = game_files;
    left.insert({"quel.ini", "record.txt", "released.txt"});
    EXPECT_EQ(tree(game), left);
    EXPECT_EQ(read_file(game + "/fonts/arial.ttf"), "the game's own");
    EXPECT_EQ(tree(home), std::set<std::string>{});
}

// An install replaces only what an install of the launcher made, and says which file stopped it;
// two games each keep their own menu entry and icon, and a second install into the same place
// replaces the first.
TEST(InstallTree, NoInstallReplacesAFileItDidNotMakeAndEachGameKeepsItsOwnEntry)
{
    struct Case {
        const char* name;
        bool game;
        const char* file;  // made before the install, relative to the prefix or to the home
    } cases[] = {
        {"the launcher's name in the game's folder", true, "Quellmire/quel-launcher"},
        {"a font's name in its fonts' folder", true, "Quellmire/quel-launcher-fonts/arial.ttf"},
        {"a list that is not one of an install", true, "Quellmire/quel-launcher-files.txt"},
        {"the uninstall's name", true, "Quellmire/quel-launcher-uninstall"},
        {"another program's menu entry of that name", false, "usr/share/applications/quel-launcher.desktop"},
        {"another program's icon of that name", false, "usr/share/icons/hicolor/48x48/apps/quel-launcher.png"},
        {"a command of that name", false, "usr/bin/quel-launcher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(fs::path(dir.file(c.file)).parent_path());
        write_file(dir.file(c.file), "theirs");
        const std::set<std::string> before = tree(dir.path);
        RunResult installed = run_install({"-u", "DESTDIR", "-u", "XDG_DATA_HOME", "HOME=" + dir.file("home")},
                                          dir.file(c.game ? "Quellmire" : "usr"), c.game ? "game" : "");
        EXPECT_NE(installed.exit_code, 0);
        EXPECT_NE(installed.err.find("Nothing was installed"), std::string::npos) << installed.err;
        EXPECT_NE(installed.err.find(dir.file(c.file)), std::string::npos) << installed.err;
        EXPECT_EQ(tree(dir.path), before);
        EXPECT_EQ(read_file(dir.file(c.file)), "theirs");
    }

    TempDir dir;
    std::string home = dir.file("home");
    const std::vector<std::string> env = {"-u", "DESTDIR", "-u", "XDG_DATA_HOME", "HOME=" + home};
    const std::string games[] = {dir.file("a/Quellmire"), dir.file("b/Quellmire")};
    for (const std::string& game : games) ASSERT_EQ(run_install(env, game, "game").exit_code, 0) << game;
    RunResult again = run_install(env, games[0], "game");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    // Each entry starts its own game's launcher, with an icon of its own.
    std::set<std::string> entries = tree(home + "/.local/share/applications");
    ASSERT_EQ(entries.size(), 2u);
    std::set<std::string> programs, icons;
    for (const std::string& name : entries) {
        std::string entry = read_file(home + "/.local/share/applications/" + name);
        programs.insert(exec_program(entry_value(entry, "Exec")));
        icons.insert(entry_value(entry, "Icon"));
    }
    EXPECT_EQ(programs, (std::set<std::string>{games[0] + "/quel-launcher", games[1] + "/quel-launcher"}));
    EXPECT_EQ(icons.size(), 2u);
    const std::set<std::string> both = tree(home);
    // Taking the second away leaves the first's entry and icons; the first made the menu's
    // folders, and takes them with it.
    RunResult removed = run_program(games[1] + "/quel-launcher-uninstall", {}, dir.path);
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    std::set<std::string> left = tree(home);
    EXPECT_EQ(tree(home + "/.local/share/applications").size(), 1u);
    EXPECT_EQ(both.size() - left.size(), 1 + std::size(ICON_SIZES));
    removed = run_program(games[0] + "/quel-launcher-uninstall", {}, dir.path);
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    EXPECT_EQ(tree(home), std::set<std::string>{});
}

// The uninstall removes only what lies in the install's own folders, reached without a link,
// whatever its list says; run by root it trusts no list or script another user could have
// written. A list or tree it cannot trust removes nothing and says why.
TEST(InstallTree, TheUninstallRemovesNothingOutsideItsFoldersNorThroughALink)
{
    struct Case {
        const char* name;
        bool game;       // a game-folder install (else system-wide)
        bool root_only;  // about what root trusts
        // Changes the installed tree: app is the launcher's folder, dir the test's, list the list.
        std::function<void(const std::string& app, const std::string& dir, const std::string& list)> change;
        const char* said;  // in the uninstall's message; "" when it succeeds
    } cases[] = {
        {"an entry outside the prefix", false, false,
         [](auto&, auto& dir, auto& list) { append_file(list, "file " + dir + "/victim\n"); },
         "victim, which lies outside the launcher's folders"},
        {"an entry going up with '..'", false, false,
         [](auto& app, auto&, auto& list) { append_file(list, "file " + app + "/../../../victim\n"); },
         "goes up with '..'"},
        {"a relative entry", false, false, [](auto&, auto&, auto& list) { append_file(list, "file victim\n"); },
         "is not a full path"},
        {"a folder outside the prefix", false, false,
         [](auto&, auto& dir, auto& list) { append_file(list, "folder " + dir + "/outside/empty\n"); },
         "lies outside the launcher's folders"},
        {"the fonts' folder made a link to another", false, false,
         [](auto& app, auto& dir, auto&) {
             fs::remove_all(app + "/quel-launcher-fonts");
             fs::create_directory_symlink(dir + "/outside", app + "/quel-launcher-fonts");
         },
         "is reached through a link"},
        {"a game's entry elsewhere in the menu's folder", true, false,
         [](auto&, auto& dir, auto& list) { append_file(list, "file " + dir + "/home/.local/share/victim\n"); },
         "lies outside the launcher's folders"},
        {"a prefix reached through a link", false, false, nullptr, ""},
        {"the list's folder writable by its group", false, true,
         [](auto& app, auto&, auto&) { fs::permissions(app, fs::perms::group_write, fs::perm_options::add); },
         "may be changed by another user than root"},
        {"the list another user's", false, true,
         [](auto&, auto&, auto& list) { ASSERT_EQ(chown(list.c_str(), NOBODY, NOBODY), 0); },
         "may be changed by another user than root"},
        {"the script writable by all", false, true,
         [](auto& app, auto&, auto&) {
             fs::permissions(app + "/quel-launcher-uninstall", fs::perms::others_write, fs::perm_options::add);
         },
         "may be changed by another user than root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.root_only && geteuid() != 0) continue;  // an ordinary user's uninstall checks no owners
        TempDir dir;
        // What must stay: a file beside the install, one in the folder it runs from, and a
        // folder with a font of its own.
        write_file(dir.file("victim"), "mine");
        fs::create_directories(dir.file("cwd"));
        write_file(dir.file("cwd/victim"), "mine");
        fs::create_directories(dir.file("outside/empty"));
        write_file(dir.file("outside/arial.ttf"), "mine");
        std::string prefix = dir.file(c.game ? "Quellmire" : "usr");
        if (!c.change) {
            fs::create_directory(dir.file("real"));
            fs::create_directory_symlink(dir.file("real"), dir.file("link"));
            prefix = dir.file("link/usr");
        }
        RunResult installed = run_install({"-u", "DESTDIR", "-u", "XDG_DATA_HOME", "HOME=" + dir.file("home")}, prefix,
                                          c.game ? "game" : "");
        ASSERT_EQ(installed.exit_code, 0) << installed.err;
        std::string app = c.game ? prefix : prefix + "/lib/quellmire";
        if (c.change) c.change(app, dir.path, app + "/quel-launcher-files.txt");

        RunResult removed = run_program(app + "/quel-launcher-uninstall", {}, dir.file("cwd"));
        if (!*c.said) {
            EXPECT_EQ(removed.exit_code, 0) << removed.err;
            EXPECT_EQ(tree(dir.file("real")), std::set<std::string>{});
            continue;
        }
        EXPECT_EQ(removed.exit_code, 1);
        EXPECT_NE(removed.err.find(c.said), std::string::npos) << removed.err;
        EXPECT_NE(removed.err.find("nothing was removed"), std::string::npos) << removed.err;
        EXPECT_TRUE(file_exists(app + "/quel-launcher"));
        for (const char* mine : {"victim", "cwd/victim", "outside/arial.ttf"})
            EXPECT_EQ(read_file(dir.file(mine)), "mine") << mine;
        EXPECT_TRUE(fs::is_directory(dir.file("outside/empty")));
    }
}

// The README's flow: the packages (and so the build) as root, the install by the player into the
// game's folder they own. It ends with status 0 and leaves the files the player's.
TEST(InstallTree, APlayerInstallsIntoTheirGameFromABuildMadeAsRoot)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can run the install as another user than the build's";
    RunResult reach =
        run_program("/usr/bin/env", as_user({}, "/usr/bin/test", {"-r", QUEL_BUILD_DIR "/cmake_install.cmake"}), "/");
    if (reach.exit_code != 0) GTEST_SKIP() << "an ordinary user cannot read " << QUEL_BUILD_DIR;
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    std::string game = dir.file("Quellmire"), home = dir.file("home");
    fs::create_directory(game);
    fs::create_directory(home);
    give_to_user(dir.path);

    RunResult installed =
        run_program("/usr/bin/env",
                    as_user({"-u", "DESTDIR", "-u", "XDG_DATA_HOME", "HOME=" + home}, QUEL_CMAKE_COMMAND,
                            {"--install", QUEL_BUILD_DIR, "--component", "game", "--prefix", game}),
                    dir.path);
    EXPECT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    struct stat info;
    ASSERT_EQ(stat((game + "/quel-launcher").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, NOBODY);
    RunResult removed = run_program("/usr/bin/env", as_user({}, game + "/quel-launcher-uninstall", {}), dir.path);
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    EXPECT_EQ(tree(dir.path), (std::set<std::string>{"Quellmire", "home"}));
}

// CMake splits its lists (the installed files among them) at every ';', the list beside the
// launcher holds a path a line, and desktop entries disagree on backslashes: an install whose
// folders hold one is refused before it writes anything, so that no uninstall ever meets a
// path cut in pieces.
TEST(InstallTree, FoldersTheListsCannotNameAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        const char* prefix;     // under the test's folder
        const char* component;  // "" for the system-wide install
        const char* home;       // under the test's folder
        const char* destdir;    // under the test's folder; none when null
    } cases[] = {
        {"a ';' in the prefix", "semi;colon", "", "home", nullptr},
        {"a ';' in a game's folder", "My;Games/Quellmire", "game", "home", nullptr},
        {"a ';' in the menu's folder", "Quellmire", "game", "ho;me", nullptr},
        {"a ';' in DESTDIR", "usr", "", "home", "st;age"},
        {"a line break in the prefix", "line\nbreak", "", "home", nullptr},
        {"a backslash in a game's folder", "back\\slash", "game", "home", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> env = {"-u", "XDG_DATA_HOME", "-u", "DESTDIR", "HOME=" + dir.file(c.home)};
        if (c.destdir) env.push_back("DESTDIR=" + dir.file(c.destdir));
        RunResult installed = run_install(env, dir.file(c.prefix), c.component);
        EXPECT_NE(installed.exit_code, 0) << installed.out;
        EXPECT_NE(installed.err.find("nothing was installed"), std::string::npos) << installed.err;
        EXPECT_EQ(tree(dir.path), std::set<std::string>{});
    }
}
