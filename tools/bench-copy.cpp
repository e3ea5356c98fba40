// The floor a save is measured against (tools/bench): what any save of the same bytes must
// do at least. Reads a file whole, writes the bytes to a new file beside the target, flushes
// them to the disk and puts the new file in the target's place.
//
//   bench-copy SOURCE TARGET
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    int in = open(argv[1], O_RDONLY);
    struct stat info {};
    if (in < 0 || fstat(in, &info) != 0) return 1;
    std::vector<char> bytes(size_t(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = read(in, bytes.data() + got, bytes.size() - got);
        if (n <= 0) return 1;
        got += size_t(n);
    }
    close(in);
    const std::string temporary = std::string(argv[2]) + ".new";
    int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 1;
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = write(out, bytes.data() + put, bytes.size() - put);
        if (n <= 0) return 1;
        put += size_t(n);
    }
    if (fsync(out) != 0 || close(out) != 0) return 1;
    return rename(temporary.c_str(), argv[2]) == 0 ? 0 : 1;
}
