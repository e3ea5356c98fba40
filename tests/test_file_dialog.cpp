// The Linux file dialogs: which helper program runs, with which arguments, and what its
// answer becomes. Stand-in programs on PATH record their arguments and print an answer.
#ifndef _WIN32

#include "config/config_reader.h"
#include "config/settings.h"
#include "input/path_fields.h"
#include "platform/platform.h"
#include "screen/launcher_state.h"
#include "screen/rows.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class FileDialog : public testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        saved_path = path ? path : "";
        setenv("PATH", bin.path.c_str(), 1);
        build_rows();
        reset_settings(settings);
        reset_launcher_state();
        config_dir[0] = '\0';
    }
    void TearDown() override { setenv("PATH", saved_path.c_str(), 1); }

    // A stand-in for zenity or kdialog: records one argument a line, prints answer, exits.
    void install(const char* program, const std::string& answer, int exit_code = 0)
    {
        std::string script = bin.file(program);
        write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                           "printf '%s' '" + answer + "'\nexit " + std::to_string(exit_code) + "\n");
        chmod(script.c_str(), 0755);
    }
    std::vector<std::string> arguments(const char* program)
    {
        std::vector<std::string> lines;
        std::string text = read_file(bin.file(program) + ".args");
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    TempDir bin;
    std::string saved_path;
    char out[DIALOG_BUFFER_SIZE] = "untouched";
};

using Args = std::vector<std::string>;

TEST_F(FileDialog, ZenityGetsTheTitlesFiltersAndStartingFolder)
{
    struct Case {
        FileDialogKind kind;
        const char* initial_dir;
        Args expected;
    };
    const Case cases[] = {
        {DIALOG_OPEN_CARTRIDGE, "/home/ada/Quel/",
         {"--file-selection", "--title=The cartridge", "--filename=/home/ada/Quel/",
          "--file-filter=SNES cartridges (*.sfc, *.smc) | *.sfc *.smc *.SFC *.SMC",
          "--file-filter=All files | *"}},
        {DIALOG_SAVE_HIGH_SCORES, "",
         {"--file-selection", "--save", "--title=Where to keep the top scores",
          "--file-filter=Top scores (*.hiscore) | *.hiscore *.HISCORE", "--file-filter=All files | *"}},
    };
    install("zenity", "/x/q.sfc\n");
    install("kdialog", "/not/this\n");  // zenity comes first when both exist
    for (const Case& c : cases) {
        ASSERT_EQ(platform_file_dialog(c.kind, c.initial_dir, nullptr, out, sizeof out), DIALOG_CHOSEN);
        EXPECT_EQ(arguments("zenity"), c.expected);
    }
}

TEST_F(FileDialog, KdialogWhenOnlyThatExists)
{
    install("kdialog", "/x/q.sfc\n");
    ASSERT_EQ(platform_file_dialog(DIALOG_OPEN_CARTRIDGE, "/home/ada/", nullptr, out, sizeof out),
              DIALOG_CHOSEN);
    EXPECT_STREQ(out, "/x/q.sfc");
    EXPECT_EQ(arguments("kdialog"),
              (Args{"--title", "The cartridge", "--getopenfilename", "/home/ada/",
                    "*.sfc *.smc *.SFC *.SMC|SNES cartridges (*.sfc, *.smc)", "*|All files"}));
}

TEST_F(FileDialog, AnswersBecomePathsOrNothing)
{
    struct Case {
        const char* name;
        FileDialogKind kind;
        std::string answer;
        int exit_code;
        FileDialogResult result;
        const char* path;
    };
    const std::string long_path = "/" + std::string(DIALOG_BUFFER_SIZE - 1, 'p');
    const Case cases[] = {
        {"chosen file", DIALOG_OPEN_CARTRIDGE, "/x/Q.SFC\n", 0, DIALOG_CHOSEN, "/x/Q.SFC"},
        {"save without extension gets one", DIALOG_SAVE_HIGH_SCORES, "/x.d/top\n", 0, DIALOG_CHOSEN,
         "/x.d/top.hiscore"},
        {"save with an extension keeps it", DIALOG_SAVE_HIGH_SCORES, "/x/top.dat\n", 0, DIALOG_CHOSEN,
         "/x/top.dat"},
        {"open keeps a name without extension", DIALOG_OPEN_CARTRIDGE, "/x/rom\n", 0, DIALOG_CHOSEN, "/x/rom"},
        {"cancelled", DIALOG_OPEN_CARTRIDGE, "", 1, DIALOG_CANCELLED, "untouched"},
        {"failed", DIALOG_OPEN_CARTRIDGE, "/x/q.sfc\n", 5, DIALOG_CANCELLED, "untouched"},
        {"too long for the buffer", DIALOG_OPEN_CARTRIDGE, long_path + "\n", 0, DIALOG_CANCELLED,
         "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(out, "untouched");
        install("zenity", c.answer, c.exit_code);
        EXPECT_EQ(platform_file_dialog(c.kind, "", nullptr, out, sizeof out), c.result);
        EXPECT_STREQ(out, c.path);
    }
}

TEST_F(FileDialog, StartingFolderIsPassedAsOneArgumentNeverThroughAShell)
{
    TempDir work;
    std::string dir = work.path + "/a b;touch pwned;$(touch pwned2)/";
    install("zenity", "", 1);
    platform_file_dialog(DIALOG_OPEN_CARTRIDGE, dir.c_str(), nullptr, out, sizeof out);
    EXPECT_EQ(arguments("zenity").at(2), "--filename=" + dir);
    EXPECT_FALSE(file_exists("pwned"));
    EXPECT_FALSE(file_exists("pwned2"));
}

TEST_F(FileDialog, BrowseStoresThePathBelowTheConfigurationFolder)
{
    std::strcpy(config_dir, "/home/ada/Quel/");
    char path[DIALOG_BUFFER_SIZE] = "";
    install("zenity", "/home/ada/QUEL/roms/q.sfc\n");
    EXPECT_TRUE(browse_for_path(SET_ROM, path, sizeof path));
    EXPECT_STREQ(path, "roms/q.sfc");
    EXPECT_EQ(arguments("zenity").at(2), "--filename=/home/ada/Quel/");

    install("zenity", "/srv/top.hiscore\n");
    EXPECT_TRUE(browse_for_path(SET_HIGH_SCORES_FILE, path, sizeof path));
    EXPECT_STREQ(path, "/srv/top.hiscore");
    EXPECT_EQ(arguments("zenity").at(1), "--save");
}

TEST_F(FileDialog, BrowseRefusesAPathWithALineBreak)
{
    char path[DIALOG_BUFFER_SIZE] = "kept";
    install("zenity", "/x/evil\n[cheats].sfc\n");
    EXPECT_FALSE(browse_for_path(SET_ROM, path, sizeof path));
    EXPECT_STREQ(path, "kept");
    EXPECT_STREQ(state.status_message, "That path has a line break in it, so it was not used.");
}

TEST_F(FileDialog, WithoutADialogProgramTheStatusLineSaysSo)
{
    char path[DIALOG_BUFFER_SIZE] = "kept";
    EXPECT_EQ(platform_file_dialog(DIALOG_OPEN_CARTRIDGE, "", nullptr, out, sizeof out), DIALOG_UNAVAILABLE);
    EXPECT_FALSE(browse_for_path(SET_ROM, path, sizeof path));
    EXPECT_STREQ(path, "kept");
    EXPECT_STREQ(state.status_message,
                 "No file dialog is available here, so type the path into the field instead.");
}

}  // namespace

#endif  // _WIN32
