// The Linux platform layer: full paths, saving a file in one step (what it keeps, what it
// never writes through, what a kill leaves), starting and polling the game, text and file
// names, the desktop's DPI setting.
#include "platform/platform.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What saves left beside the file at path: its name with ".tmp" and whatever follows.
std::vector<std::string> temporary_files(const std::string& path)
{
    fs::path file(path);
    std::string prefix = file.filename().string() + ".tmp";
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
    }
    return found;
}

std::string cwd()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Writes an executable shell script.
std::string write_script(const TempDir& dir, const std::string& name, const std::string& body)
{
    std::string path = dir.file(name);
    write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

// Polls until the game ends; gives up after a generous bound so a broken poll cannot hang.
bool wait_for_game(GameProcess& process, GameEnd& end)
{
    for (int i = 0; i < 2000; ++i) {
        if (platform_poll_game(process, end)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Users and groups that nobody here belongs to, for files owned by someone else.
constexpr uid_t NOBODY = 65534;
constexpr uid_t OTHER_USER = 4243;
constexpr gid_t OTHER_GROUP = 4242;

mode_t mode_of(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs work in a child process and gives its result (the child's exit code), or -1 when the
// child did not exit normally.
int in_child(const std::function<int()>& work)
{
    pid_t child = fork();
    if (child == 0) _exit(work());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The same as the user nobody, in no group but nobody's own: 0 when work returned true.
int in_child_as_nobody(const std::function<bool()>& work)
{
    return in_child([&] {
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return 90;
        return work() ? 0 : 1;
    });
}

}  // namespace

TEST(PlatformFullPath, ResolvesLexically)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"/a/b/c.ini", "/a/b/c.ini"},
        {"/a/./b//c.ini", "/a/b/c.ini"},
        {"/a/b/../c.ini", "/a/c.ini"},
        {"/../../x", "/x"},
        {"/", "/"},
        {"/a/b/", "/a/b/"},
        {"/a/..", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform_full_path(c.in), c.out) << c.in;
}

TEST(PlatformFullPath, RelativeToWorkingDirectoryAndFileNeedNotExist)
{
    std::string here = cwd();
    ASSERT_FALSE(here.empty());
    std::string parent = here.substr(0, here.rfind('/'));
    EXPECT_EQ(platform_full_path("no-such-file.ini"), here + "/no-such-file.ini");
    EXPECT_EQ(platform_full_path("./sub/../q.ini"), here + "/q.ini");
    EXPECT_EQ(platform_full_path("../q.ini"), parent + "/q.ini");
    EXPECT_EQ(platform_full_path(""), "");
}

TEST(PlatformFullPath, TheFolderIsResolvedAsTheSystemDoes)
{
    TempDir dir;
    fs::create_directories(dir.file("real/deep"));
    fs::create_directory_symlink(dir.file("real/deep"), dir.file("link"));
    fs::create_symlink("real/deep/q.ini", dir.file("file-link.ini"));
    std::string real = fs::canonical(dir.path).string();
    // link/.. is real/, as the kernel opens it; the file's own name is kept, even a link.
    EXPECT_EQ(platform_full_path(dir.file("link/../quel.ini")), real + "/real/quel.ini");
    EXPECT_EQ(platform_full_path(dir.file("link/quel.ini")), real + "/real/deep/quel.ini");
    EXPECT_EQ(platform_full_path(dir.file("file-link.ini")), real + "/file-link.ini");
    EXPECT_EQ(platform_full_path(dir.file("link/..")), real + "/real");
}

TEST(PlatformOpen, OnlyARegularFileOpensAndNothingBlocks)
{
    TempDir dir;
    write_file(dir.file("file.ini"), "x");
    fs::create_directory(dir.file("folder.ini"));
    ASSERT_EQ(mkfifo(dir.file("pipe.ini").c_str(), 0600), 0);
    fs::create_symlink("file.ini", dir.file("link.ini"));
    const struct {
        const char* name;
        bool opens, missing, folder, not_regular;
    } cases[] = {
        {"file.ini", true, false, false, false},
        {"link.ini", true, false, false, false},
        {"folder.ini", false, false, true, true},
        {"pipe.ini", false, false, false, true},  // no writer: a blocking open would wait for ever
        {"none.ini", false, true, false, false},
        {"file.ini/x", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProblem why;
        std::FILE* file = platform_open_regular(dir.file(c.name).c_str(), &why);
        EXPECT_EQ(file != nullptr, c.opens);
        if (file) {
            EXPECT_EQ(std::fgetc(file), 'x');
            std::fclose(file);
        }
        EXPECT_EQ(why.missing, c.missing);
        EXPECT_EQ(why.folder, c.folder);
        EXPECT_EQ(why.not_regular, c.not_regular);
    }
}

TEST(PlatformSave, WritesTheBytesExactlyInOneStep)
{
    TempDir dir;
    std::string target = dir.file("quel.ini");
    write_file(target, "a much longer old text than the new one\n");

    const char bytes[] = {'x', '\0', '\r', '\n', 'y'};
    ASSERT_TRUE(platform_save_file(target.c_str(), bytes, sizeof bytes));
    EXPECT_EQ(read_file(target), std::string(bytes, sizeof bytes));
    ASSERT_TRUE(platform_save_file(target.c_str(), "new\n", 4));
    EXPECT_EQ(read_file(target), "new\n");
    EXPECT_TRUE(temporary_files(target).empty());

    // A folder that is not there takes nothing, and nothing is made.
    EXPECT_FALSE(platform_save_file(dir.file("missing/quel.ini").c_str(), "x", 1));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(file_exists(dir.file("missing")));

    // A new file gets the mode that the process's mask allows, as any new file does.
    mode_t mask = umask(022);
    ASSERT_TRUE(platform_save_file(dir.file("new.ini").c_str(), "n", 1));
    umask(mask);
    EXPECT_EQ(mode_of(dir.file("new.ini")), 0644u);
}

TEST(PlatformSave, NeverReplacesWhatIsNoFile)
{
    TempDir dir;
    fs::create_directory(dir.file("folder.ini"));
    ASSERT_EQ(mkfifo(dir.file("pipe.ini").c_str(), 0600), 0);
    for (const char* name : {"folder.ini", "pipe.ini"}) {
        std::string path = dir.file(name);
        fs::file_type before = fs::symlink_status(path).type();
        EXPECT_FALSE(platform_save_file(path.c_str(), "x", 1)) << name;
        EXPECT_EQ(fs::symlink_status(path).type(), before) << name;
        EXPECT_TRUE(temporary_files(path).empty()) << name;
    }
}

TEST(PlatformSave, KeepsModeOwnerAndGroup)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    struct Case {
        mode_t mode;
        uid_t owner;
        gid_t group;
    } cases[] = {
        {0600, 0, 0},
        {0640, 0, 0},
        {0400, 0, 0},
        {0604, NOBODY, 0},
        {0660, NOBODY, OTHER_GROUP},
        {0644, OTHER_USER, NOBODY},
        {02640, NOBODY, OTHER_GROUP},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = dir.file("quel.ini");
        write_file(path, "old\n");
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        ASSERT_TRUE(platform_save_file(path.c_str(), "new\n", 4)) << std::oct << c.mode;
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(info.st_uid, c.owner) << std::oct << c.mode;
        EXPECT_EQ(info.st_gid, c.group) << std::oct << c.mode;
        EXPECT_EQ(read_file(path), "new\n");
    }
}

TEST(PlatformSave, AFileTheUserMayNotWriteOrWouldTakeOverIsLeftAsItWas)
{
    if (geteuid() != 0) GTEST_SKIP() << "the save runs as another user, which needs root";
    // Saved by nobody, who owns the folder (so a rename alone would succeed) and belongs to no
    // group but its own.
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        gid_t group;
        SaveProblemKind problem;
    } cases[] = {
        {"nobody's own file, mode 0444", 0444, NOBODY, NOBODY, SAVE_READ_ONLY},
        {"root's file, mode 0644", 0644, 0, 0, SAVE_READ_ONLY},
        {"root's file, mode 0604", 0604, 0, 0, SAVE_READ_ONLY},
        {"root's file that anyone may write", 0666, 0, 0, SAVE_OWNER_NOT_KEPT},
        {"nobody's file in a group nobody is not in", 0660, NOBODY, OTHER_GROUP, SAVE_GROUP_NOT_KEPT},
        {"nobody's own file, mode 0640", 0640, NOBODY, NOBODY, SAVE_NO_PROBLEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chown(dir.path.c_str(), NOBODY, NOBODY), 0);
        std::string path = dir.file("quel.ini");
        write_file(path, "old\n");
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        int problem = in_child([&] {
            if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return 90;
            SaveProblem why;
            bool saved = platform_save_file(path.c_str(), "new\n", 4, &why);
            return saved == (why.kind == SAVE_NO_PROBLEM) ? static_cast<int>(why.kind) : 91;
        });
        EXPECT_EQ(problem, static_cast<int>(c.problem));
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(read_file(path), c.problem == SAVE_NO_PROBLEM ? "new\n" : "old\n");
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_TRUE(temporary_files(path).empty());
    }
}

TEST(PlatformSave, AnUnchangeableFileIsLeftAsItWas)
{
    if (geteuid() != 0) GTEST_SKIP() << "marking a file immutable needs root";
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, "old\n");
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    bool marked =
        ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    close(fd);
    if (!marked) GTEST_SKIP() << "this file system has no immutable flag";
    SaveProblem why;
    EXPECT_FALSE(platform_save_file(path.c_str(), "new\n", 4, &why));
    EXPECT_EQ(why.kind, SAVE_UNCHANGEABLE);
    fd = open(path.c_str(), O_RDONLY);
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    EXPECT_EQ(read_file(path), "old\n");
    EXPECT_TRUE(temporary_files(path).empty());
}

TEST(PlatformSave, KeepsTheAclAndExtendedAttributes)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), 0, 1), 0);
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    // user::rw- user:65534:rw- group::--- mask::rw- other::---, as the kernel stores it.
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;
        Entry entries[5] = {{0x01, 6, 0xFFFFFFFF},
                            {0x02, 6, NOBODY},
                            {0x04, 0, 0xFFFFFFFF},
                            {0x10, 6, 0xFFFFFFFF},
                            {0x20, 0, 0xFFFFFFFF}};
    } acl;
    if (setxattr(path.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL: " << std::strerror(errno);
    ASSERT_EQ(setxattr(path.c_str(), "user.origin", "hand", 4, 0), 0);
    auto attribute = [&](const char* name) {
        char value[256];
        ssize_t length = getxattr(path.c_str(), name, value, sizeof value);
        return length < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(length));
    };
    std::string acl_before = attribute("system.posix_acl_access");
    mode_t mode_before = mode_of(path);

    ASSERT_TRUE(platform_save_file(path.c_str(), "new\n", 4));
    EXPECT_EQ(read_file(path), "new\n");
    EXPECT_EQ(attribute("system.posix_acl_access"), acl_before);
    EXPECT_EQ(attribute("user.origin"), "hand");
    EXPECT_EQ(mode_of(path), mode_before);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, 1u);
    // What the ACL is for: nobody, in none of the file's groups, may still write it.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    EXPECT_EQ(in_child_as_nobody([&] { return access(path.c_str(), W_OK) == 0; }), 0);
}

TEST(PlatformSave, TheTemporaryFileOpensToNobodyTheAclShutsOut)
{
    if (geteuid() != 0) GTEST_SKIP() << "another user and group need root";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    std::string path = dir.file("quel.ini");
    write_file(path, "old\n");
    // Group 4242 owns the file, and its ACL shuts that group out while a named user may write:
    // user::rw- user:0:rw- group::--- mask::rw- other::---, so the mode shows 0660.
    constexpr gid_t SHUT_OUT = 4242;
    ASSERT_EQ(chown(path.c_str(), 0, SHUT_OUT), 0);
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;
        Entry entries[5] = {
            {0x01, 6, 0xFFFFFFFF}, {0x02, 6, 0}, {0x04, 0, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
    } acl;
    if (setxattr(path.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL: " << std::strerror(errno);
    ASSERT_EQ(mode_of(path), 0660u);
    // A member of that group opens every temporary file it sees, as fast as it can, until told
    // to stop; it tells how many opened.
    const std::string stop = dir.file("stop");
    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    pid_t racer = fork();
    if (racer == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(SHUT_OUT) != 0 || setuid(NOBODY) != 0) _exit(90);
        int opened = 0;
        while (access(stop.c_str(), F_OK) != 0) {
            DIR* listing = opendir(dir.path.c_str());
            if (!listing) _exit(91);
            while (struct dirent* entry = readdir(listing)) {
                if (std::strncmp(entry->d_name, "quel.ini.tmp", 12) != 0) continue;
                int fd = open(dir.file(entry->d_name).c_str(), O_RDONLY);
                if (fd >= 0) {
                    opened++;
                    close(fd);
                }
            }
            closedir(listing);
        }
        _exit(write(counts[1], &opened, sizeof opened) == sizeof opened ? 0 : 92);
    }
    for (int i = 0; i < 100; i++) ASSERT_TRUE(platform_save_file(path.c_str(), "new\n", 4));
    write_file(stop, "");
    int opened = -1;
    EXPECT_EQ(read(counts[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
    int status = 0;
    waitpid(racer, &status, 0);
    close(counts[0]);
    close(counts[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(mode_of(path), 0660u);
}

TEST(PlatformSave, OneSaveAtATime)
{
    TempDir dir;
    std::string path = dir.file("quel.ini");
    int ready[2], go_on[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go_on), 0);
    pid_t holder = fork();
    if (holder == 0) {
        SaveLock lock;
        char byte = platform_lock_saves(path.c_str(), lock, 0) == SAVE_LOCK_TAKEN ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        if (read(go_on[0], &byte, 1) != 1) _exit(1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    SaveLock lock;
    EXPECT_EQ(platform_lock_saves(path.c_str(), lock, 50), SAVE_LOCK_BUSY);
    // A link's target is locked in its own folder, as that is where the save writes.
    fs::create_symlink(path, dir.file("link.ini"));
    EXPECT_EQ(platform_lock_saves(dir.file("link.ini").c_str(), lock, 0), SAVE_LOCK_BUSY);
    // The holder lets go (or dies: the system drops its lock either way).
    ASSERT_EQ(write(go_on[1], "x", 1), 1);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(platform_lock_saves(path.c_str(), lock, 1000), SAVE_LOCK_TAKEN);
    platform_unlock_saves(lock);
    EXPECT_EQ(lock.handle, -1);
    for (int fd : {ready[0], ready[1], go_on[0], go_on[1]}) close(fd);

    // Without a folder there is nothing to lock; the save itself then says why it failed.
    EXPECT_EQ(platform_lock_saves(dir.file("gone/quel.ini").c_str(), lock, 0), SAVE_LOCK_UNAVAILABLE);
}

TEST(PlatformSave, ASymbolicLinkStaysAndItsTargetIsReplaced)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
        std::string target;                                      // the file that must change
    } cases[] = {
        {"relative", {{"quel.ini", "real/quel.ini"}}, "real/quel.ini"},
        {"absolute", {{"quel.ini", "@/real/quel.ini"}}, "real/quel.ini"},
        {"through the parent", {{"real/quel.ini", "../other/real.ini"}}, "other/real.ini"},
        {"a chain of two", {{"quel.ini", "real/step.ini"}, {"real/step.ini", "q.ini"}}, "real/q.ini"},
        {"to a file not made yet", {{"quel.ini", "real/future.ini"}}, "real/future.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.file("real"));
        fs::create_directories(dir.file("other"));
        bool exists = std::string(c.name) != "to a file not made yet";
        if (exists) write_file(dir.file(c.target), "old\n");
        for (const auto& [link, to] : c.links)
            fs::create_symlink(to[0] == '@' ? dir.path + to.substr(1) : to, dir.file(link));

        ASSERT_TRUE(platform_save_file(dir.file(c.links[0].first).c_str(), "new\n", 4));
        EXPECT_EQ(read_file(dir.file(c.target)), "new\n");
        EXPECT_FALSE(fs::is_symlink(dir.file(c.target)));
        for (const auto& [link, to] : c.links) {
            std::error_code error;
            EXPECT_EQ(fs::read_symlink(dir.file(link), error).string(), to[0] == '@' ? dir.path + to.substr(1) : to)
                << link;
        }
        EXPECT_TRUE(temporary_files(dir.file(c.target)).empty());
        // The temporary file went beside the target, not beside the link.
        EXPECT_TRUE(temporary_files(dir.file(c.links[0].first)).empty());
    }

    TempDir dir;

    // A loop of links leads to no file; nothing is made.
    fs::create_symlink("b.ini", dir.file("a.ini"));
    fs::create_symlink("a.ini", dir.file("b.ini"));
    EXPECT_FALSE(platform_save_file(dir.file("a.ini").c_str(), "new\n", 4));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir.file("a.ini")));
    EXPECT_TRUE(temporary_files(dir.file("a.ini")).empty());
}

TEST(PlatformSave, TheTemporaryFileIsAlwaysMadeNew)
{
    // Whatever stands at an earlier save's temporary name is never written through, nor reused:
    // a file or link a dead save left goes, anything else stays and is no obstacle.
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const std::string&)> plant;
        bool removed;
    } cases[] = {
        {"a link to another file",
         [](const TempDir& d, const std::string& at) { fs::create_symlink(d.file("victim"), d.file(at)); }, true},
        {"a link to a file not there",
         [](const TempDir& d, const std::string& at) { fs::create_symlink(d.file("made"), d.file(at)); }, true},
        {"a hard link to another file",
         [](const TempDir& d, const std::string& at) { fs::create_hard_link(d.file("victim"), d.file(at)); }, true},
        {"a half-written file",
         [](const TempDir& d, const std::string& at) { write_file(d.file(at), "[audio]\nvolu"); }, true},
        {"a folder", [](const TempDir& d, const std::string& at) { fs::create_directories(d.file(at + "/keep")); },
         false},
        {"a pipe", [](const TempDir& d, const std::string& at) { mkfifo(d.file(at).c_str(), 0600); }, false},
    };
    for (const char* at : {"quel.ini.tmp", "quel.ini.tmp-Ab12Cd"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + at);
            TempDir dir;
            write_file(dir.file("quel.ini"), "old\n");
            write_file(dir.file("victim"), "victim\n");
            c.plant(dir, at);
            SaveProblem why;
            EXPECT_TRUE(platform_save_file(dir.file("quel.ini").c_str(), "new\n", 4, &why));
            EXPECT_EQ(why.kind, SAVE_NO_PROBLEM);
            EXPECT_EQ(read_file(dir.file("quel.ini")), "new\n");
            EXPECT_EQ(read_file(dir.file("victim")), "victim\n");
            EXPECT_FALSE(file_exists(dir.file("made")));
            EXPECT_EQ(fs::exists(fs::symlink_status(dir.file(at))), !c.removed);
            EXPECT_EQ(temporary_files(dir.file("quel.ini")).size(), c.removed ? 0u : 1u);
        }
    }
}

TEST(PlatformSave, ATemporaryFileOfASaveUnderWayIsNeverTaken)
{
    // Another save's file, held locked by it, looks like a leftover by its name; it stays.
    TempDir dir;
    write_file(dir.file("quel.ini"), "old\n");
    std::string other = dir.file("quel.ini.tmp-Zz9Zz9");
    write_file(other, "another save's text\n");
    int fd = open(other.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &whole), 0);
    ASSERT_TRUE(platform_save_file(dir.file("quel.ini").c_str(), "new\n", 4));
    EXPECT_EQ(read_file(other), "another save's text\n");
    close(fd);
    // Let go (its save died), it is cleared by the next save.
    ASSERT_TRUE(platform_save_file(dir.file("quel.ini").c_str(), "newer\n", 6));
    EXPECT_TRUE(temporary_files(dir.file("quel.ini")).empty());
    EXPECT_EQ(read_file(dir.file("quel.ini")), "newer\n");
}

TEST(PlatformSave, AFailedSaveRemovesOnlyWhatItMadeAndTellsWhy)
{
    // The file size limit makes the write itself fail, after the temporary file was made.
    TempDir dir;
    std::string path = dir.file("quel.ini");
    write_file(path, "old\n");
    std::string big(4096, 'x');
    int child_errno = in_child([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        return platform_save_file(path.c_str(), big.data(), big.size()) ? 0 : errno;
    });
    EXPECT_EQ(child_errno, EFBIG);
    EXPECT_EQ(read_file(path), "old\n");
    EXPECT_TRUE(temporary_files(path).empty());
}

TEST(PlatformSave, AKillDuringASaveLeavesTheOldOrTheNewFile)
{
    // A child saves two texts of about 1 MiB in turn, without end, and is killed at a random
    // moment; each time quel.ini must be one text or the other, whole.
    TempDir dir;
    std::string path = dir.file("quel.ini");
    std::string texts[2] = {std::string(1 << 20, 'a') + "\n", std::string((1 << 20) + 333, 'b') + "\n"};
    write_file(path, texts[0]);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; i ^= 1) platform_save_file(path.c_str(), texts[i ^ 1].data(), texts[i ^ 1].size());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string now = read_file(path);
        EXPECT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        EXPECT_EQ(mode_of(path), 0640u);
        // Left behind half-made, it is never readable by more than the file itself. Whether a
        // kill lands inside a save is up to the machine's timing, so no round counts on it.
        for (const std::string& left : temporary_files(path)) EXPECT_EQ(mode_of(dir.file(left)) & ~0640u, 0u);
    }
    // What a kill left behind neither blocks the next save nor ends up in it.
    ASSERT_TRUE(platform_save_file(path.c_str(), "new\n", 4));
    EXPECT_EQ(read_file(path), "new\n");
    EXPECT_TRUE(temporary_files(path).empty());
}

TEST(PlatformErrorWords, SayWhyInWordsAndFallBackToTheSystemsText)
{
    const struct {
        int code;
        const char* words;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EROFS, "the file system is read-only"},
        {EACCES, "permission denied"},
        {EPERM, "permission denied"},
        {EISDIR, "it is a folder"},
        {EFBIG, "the file would be larger than this system allows"},
        {ENOEXEC, "it is not a program this system can run"},
        {EDQUOT, "the disk quota is used up"},
    };
    for (const auto& c : cases) EXPECT_STREQ(platform_error_words(static_cast<unsigned long>(c.code)), c.words);

    // A number without words of its own reads as the system's text, inside a sentence.
    std::string text = platform_error_words(EXDEV);
    std::string system_text = std::strerror(EXDEV);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(1), system_text.substr(1));
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(text[0])));
}

TEST(PlatformText, Utf8ToAnsiCutsToTheBufferBetweenCharacters)
{
    struct Case {
        const char* text;
        size_t size;
        const char* out;
        bool whole;
    } cases[] = {
        {"abcdefgh", 5, "abcd", false},
        {"ab", 5, "ab", true},
        {"caf\xC3\xA9", 6, "caf\xC3\xA9", true},
        {"caf\xC3\xA9", 5, "caf", false},                       // not half an e acute
        {"a\xE2\x82\xAC", 4, "a", false},                       // nor two thirds of a euro sign
        {"a\xF0\x9F\x98\x80z", 6, "a\xF0\x9F\x98\x80", false},  // a whole face fits
        {"\xD7x", 2, "\xD7", false},                            // a Latin-1 byte is a character
        {"", 1, "", true},
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(utf8_to_ansi(c.text, out, c.size), c.whole) << c.text;
        EXPECT_STREQ(out, c.out) << c.text;
    }
}

TEST(PlatformText, PathsStartWithAFolderOnlyInTheSameCase)
{
    struct Case {
        const char* path;
        const char* folder;
        bool starts;
    } cases[] = {
        {"/tmp/Quel/rom.sfc", "/tmp/Quel/", true},     {"/tmp/quel/rom.sfc", "/tmp/Quel/", false},
        {"/TMP/QUEL/rom.sfc", "/tmp/quel/", false},    {"/tmp/Quel", "/tmp/Quel/", false},
        {"/tmp/Quellmire/rom.sfc", "/tmp/Quel", true},  // a plain prefix: config_dir ends in '/'
    };
    for (const Case& c : cases) EXPECT_EQ(platform_path_starts_with(c.path, c.folder), c.starts) << c.path;
}

TEST(PlatformDesktopDpi, XftDpiResource)
{
    struct Case {
        const char* resources;
        float dpi;
    } cases[] = {
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0f},
        {"Xft.dpi: 144.5", 144.5f},
        {"  Xft.dpi :\t120\n", 120.0f},
        {"Xcursor.size:\t48\n*dpi:\t192\n", 0.0f},  // only the Xft entry is the desktop's
        {"Xft.dpix:\t192\n", 0.0f},
        {"Xft.dpi:\t0\n", 0.0f},
        {"Xft.dpi:\tlarge\n", 0.0f},
        {"Xft.dpi:\t-96\n", 0.0f},
        {"", 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(desktop_dpi_from_resources(c.resources), c.dpi) << c.resources;
}

TEST(PlatformDesktopDpi, ToolkitScaleFactors)
{
    struct Case {
        const char* gdk_scale;
        const char* qt_scale_factor;
        float dpi;
    } cases[] = {
        {"2", nullptr, 192.0f},   {"2", "1.5", 192.0f},     // GTK's whole-number scale first
        {nullptr, "1.5", 144.0f}, {"1.5", "1.25", 120.0f},  // GTK takes no fraction: not this desktop's setting
        {"", "", 0.0f},           {"0", "0", 0.0f},        {"two", nullptr, 0.0f}, {nullptr, nullptr, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(desktop_dpi_from_scale_factors(c.gdk_scale, c.qt_scale_factor), c.dpi)
            << (c.gdk_scale ? c.gdk_scale : "-") << " " << (c.qt_scale_factor ? c.qt_scale_factor : "-");
}

TEST(PlatformDesktopDpi, NoneWithoutADesktopDisplay)
{
    // On SDL's dummy driver (asked for here, not left to the environment): whatever the
    // session's X server or variables say, the launcher's scale stays SDL's.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    setenv("GDK_SCALE", "2", 1);
    EXPECT_FLOAT_EQ(platform_desktop_dpi(), 0.0f);
    unsetenv("GDK_SCALE");
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

namespace {

std::vector<int> icon_sizes_drawn;

std::vector<uint32_t> drawn_icon(int size)
{
    icon_sizes_drawn.push_back(size);
    return std::vector<uint32_t>(size_t(size) * size_t(size), 0xff204080u);
}

}  // namespace

TEST(PlatformWindowIcon, WithoutX11OnlyThePictureSDLTakesIsDrawn)
{
    // Drawing the emblem at every size costs more than the rest of start-up; a window system
    // that takes one picture gets only that one drawn.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    struct Case {
        std::vector<int> offered, drawn;
    } cases[] = {
        {{16, 24, 32, 48, 64, 128, 256}, {64}},
        {{16, 100}, {100}},
        {{256}, {256}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        icon_sizes_drawn.clear();
        platform_set_window_icon(window, c.offered, drawn_icon);
        EXPECT_EQ(icon_sizes_drawn, c.drawn) << c.offered.size() << " sizes offered";
    }
    icon_sizes_drawn.clear();
    platform_set_window_icon(nullptr, cases[0].offered, drawn_icon);
    EXPECT_TRUE(icon_sizes_drawn.empty());
    SDL_DestroyWindow(window);
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST(PlatformGame, StartsWithExactArgumentsInWorkDirAndReadsExitCode)
{
    TempDir dir;
    fs::create_directory(dir.file("work dir"));
    std::string record = dir.file("record");
    std::string game = write_script(
        dir, "game", "printf '[%s]\\n' \"$0\" \"$@\" > '" + record + "'\npwd >> '" + record + "'\nexit 3\n");
    // Quotes, spaces and a semicolon in the path would matter to a shell; they must not here.
    std::string config = dir.file("it's a; touch pwned.ini");

    GameProcess process{};
    unsigned long error = 12345;
    ASSERT_TRUE(platform_start_game(game.c_str(), config.c_str(), dir.file("work dir").c_str(), process, error));
    EXPECT_TRUE(process.running);
    GameEnd end{-1, -1, 12345};
    ASSERT_TRUE(wait_for_game(process, end));
    EXPECT_EQ(end.exit_code, 3);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.error, 0u);
    EXPECT_FALSE(process.running);
    EXPECT_FALSE(platform_poll_game(process, end));  // released: nothing left to poll
    EXPECT_EQ(read_file(record), "[" + game + "]\n[--config]\n[" + config + "]\n" + dir.file("work dir") + "\n");
    EXPECT_FALSE(file_exists(dir.file("work dir/pwned")));
}

TEST(PlatformGame, ExitCodesAndSignalsApart)
{
    struct Case {
        const char* body;
        int code, signal;
    } cases[] = {
        {"exit 0\n", 0, 0},           {"exit 255\n", 255, 0},
        {"exit 137\n", 137, 0},  // a code of its own, not a kill
        {"kill -9 $$\n", 0, SIGKILL}, {"kill -15 $$\n", 0, SIGTERM},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string game = write_script(dir, "game", c.body);
        GameProcess process{};
        unsigned long error = 0;
        ASSERT_TRUE(platform_start_game(game.c_str(), "x.ini", dir.path.c_str(), process, error)) << c.body;
        GameEnd end{-1, -1, 12345};
        ASSERT_TRUE(wait_for_game(process, end)) << c.body;
        EXPECT_EQ(end.exit_code, c.code) << c.body;
        EXPECT_EQ(end.signal, c.signal) << c.body;
        EXPECT_EQ(end.error, 0u) << c.body;
    }
}

TEST(PlatformGame, AGameThatLeavesItsProgramsRunningHasNotEnded)
{
    // A stub that starts the real game and exits at once: the game runs until what it started
    // has ended, also when that left the stub's session. A child the launcher had before the
    // game (a file dialog's program) is not waited for.
    struct Case {
        const char* name;
        const char* start;
    } cases[] = {
        {"in the background", "(sleep 0.4; touch \"$1.done\") &\n"},
        {"in a session of its own", "setsid sh -c 'sleep 0.4; touch \"$0.done\"' \"$1\" &\n"},
    };
    TempDir dir;
    pid_t other = fork();
    if (other == 0) {
        sleep(30);
        _exit(0);
    }
    ASSERT_GT(other, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string marker = dir.file("marker");
        std::remove((marker + ".done").c_str());
        // The config argument ($2) carries the marker's path into the script.
        std::string game = write_script(dir, "game", std::string("set -- \"$2\" \"$2\"\n") + c.start + "exit 4\n");
        GameProcess process{};
        unsigned long error = 0;
        ASSERT_TRUE(platform_start_game(game.c_str(), marker.c_str(), dir.path.c_str(), process, error));
        GameEnd end{-1, -1, 12345};
        ASSERT_TRUE(wait_for_game(process, end));
        EXPECT_TRUE(file_exists(marker + ".done")) << "the game was reported ended while its program ran";
        EXPECT_EQ(end.exit_code, 4);
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.error, 0u);
        EXPECT_FALSE(process.running);
    }
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other child was reaped as the game's";
    kill(other, SIGKILL);
    waitpid(other, &status, 0);
}

TEST(PlatformGame, AnEndWithoutAStatusIsNoCleanExit)
{
    // Reaped by someone else, the game has ended, but its code is gone: that is said, not 0.
    TempDir dir;
    std::string game = write_script(dir, "game", "exit 7\n");
    GameProcess process{};
    unsigned long error = 0;
    ASSERT_TRUE(platform_start_game(game.c_str(), "x.ini", dir.path.c_str(), process, error));
    int status = 0;
    ASSERT_EQ(waitpid(static_cast<pid_t>(process.handle), &status, 0), static_cast<pid_t>(process.handle));
    GameEnd end{-1, -1, 0};
    ASSERT_TRUE(platform_poll_game(process, end));
    EXPECT_EQ(end.error, static_cast<unsigned long>(ECHILD));
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(end.signal, 0);
    EXPECT_FALSE(process.running);
}

TEST(PlatformGame, FailureToStartIsReportedWithErrno)
{
    TempDir dir;
    write_file(dir.file("not-executable"), "#!/bin/sh\nexit 0\n");
    std::string runnable = write_script(dir, "game", "exit 0\n");
    struct Case {
        std::string game, work_dir;
        unsigned long error;
    } cases[] = {
        {dir.file("missing"), dir.path, ENOENT},
        {dir.file("not-executable"), dir.path, EACCES},
        {runnable, dir.file("no-such-folder"), ENOENT},
    };
    for (const Case& c : cases) {
        GameProcess process{};
        unsigned long error = 0;
        EXPECT_FALSE(platform_start_game(c.game.c_str(), "x.ini", c.work_dir.c_str(), process, error)) << c.game;
        EXPECT_EQ(error, c.error) << c.game;
        EXPECT_FALSE(process.running);
    }
}
