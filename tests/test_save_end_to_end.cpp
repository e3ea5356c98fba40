// Saving through the real launcher (--press ctrl+s): what a save keeps of the user's file and
// what it never writes through. The rules themselves are tested on the platform layer; this
// shows they hold for the program as players run it.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t OTHER_GROUP = 4242;
const std::string OLD_TEXT = "; mine\n[audio]\nvolume = 5\n";

// A save of OLD_TEXT keeps the comment and the value and adds the rest of the settings.
bool saved_from_old(const std::string& text)
{
    return text.rfind("; mine\n[audio]\nvolume = 5\nenabled = on\n", 0) == 0 &&
           text.find("[cheats]\n") != std::string::npos;
}

// Where a symbolic link points; "" when path is no link.
std::string link_target(const std::string& path)
{
    std::error_code error;
    return fs::read_symlink(path, error).string();
}

struct stat status_of(const std::string& path)
{
    struct stat info{};
    lstat(path.c_str(), &info);
    return info;
}

}  // namespace

TEST(SaveEndToEnd, TheUsersFileKeepsItsModeOwnerAndLinks)
{
    ASSERT_EQ(geteuid(), 0u) << "giving a file to another owner needs root";
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        std::function<void(const TempDir&)> check;
    } cases[] = {
        {"mode 0640 and another owner and group",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             ASSERT_EQ(chown(d.file("quel.ini").c_str(), NOBODY, OTHER_GROUP), 0);
             ASSERT_EQ(chmod(d.file("quel.ini").c_str(), 0640), 0);
         },
         [](const TempDir& d) {
             struct stat info = status_of(d.file("quel.ini"));
             EXPECT_EQ(info.st_mode & 07777, 0640u);
             EXPECT_EQ(info.st_uid, NOBODY);
             EXPECT_EQ(info.st_gid, OTHER_GROUP);
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
         }},
        {"mode 0600",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             ASSERT_EQ(chmod(d.file("quel.ini").c_str(), 0600), 0);
         },
         [](const TempDir& d) {
             EXPECT_EQ(status_of(d.file("quel.ini")).st_mode & 07777, 0600u);
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
         }},
        {"a link into another folder",
         [](const TempDir& d) {
             fs::create_directory(d.file("dotfiles"));
             write_file(d.file("dotfiles/quel.ini"), OLD_TEXT);
             fs::create_symlink("dotfiles/quel.ini", d.file("quel.ini"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(link_target(d.file("quel.ini")), "dotfiles/quel.ini");
             EXPECT_TRUE(saved_from_old(read_file(d.file("dotfiles/quel.ini"))));
             EXPECT_FALSE(fs::exists(d.file("dotfiles/quel.ini.tmp")));
         }},
        {"a link to a file not made yet",
         [](const TempDir& d) {
             fs::create_directory(d.file("dotfiles"));
             fs::create_symlink("dotfiles/quel.ini", d.file("quel.ini"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(link_target(d.file("quel.ini")), "dotfiles/quel.ini");
             EXPECT_EQ(read_file(d.file("dotfiles/quel.ini")).rfind("; quel.ini -- settings for Quellmire.\r\n", 0), 0u);
         }},
        {"a link planted at the temporary name",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             write_file(d.file("victim"), "not a settings file\n");
             fs::create_symlink(d.file("victim"), d.file("quel.ini.tmp"));
         },
         [](const TempDir& d) {
             EXPECT_EQ(read_file(d.file("victim")), "not a settings file\n");
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
             EXPECT_FALSE(fs::exists(fs::symlink_status(d.file("quel.ini.tmp"))));
         }},
        {"a temporary file left by a killed save",
         [](const TempDir& d) {
             write_file(d.file("quel.ini"), OLD_TEXT);
             write_file(d.file("quel.ini.tmp"), "; mine\n[audio]\nvol");
         },
         [](const TempDir& d) {
             EXPECT_TRUE(saved_from_old(read_file(d.file("quel.ini"))));
             EXPECT_FALSE(fs::exists(d.file("quel.ini.tmp")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        RunResult r = run_launcher({"--config", "quel.ini", "--press", "ctrl+s", "--screenshot", "s.png"}, dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "");
        c.check(dir);
    }
}
