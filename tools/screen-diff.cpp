// Compares two PNG files colour channel by colour channel (alpha is left out) and says where
// the first difference lies. Built and run by tools/screens.
// Exit code: 0 the same, 1 different, 2 a file could not be read.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <a.png> <b.png>\n", argv[0]);
        return 2;
    }
    int aw = 0, ah = 0, bw = 0, bh = 0, channels = 0;
    unsigned char* a = stbi_load(argv[1], &aw, &ah, &channels, 4);
    unsigned char* b = stbi_load(argv[2], &bw, &bh, &channels, 4);
    if (!a || !b) {
        std::fprintf(stderr, "cannot read %s\n", a ? argv[2] : argv[1]);
        return 2;
    }
    if (aw != bw || ah != bh) {
        std::printf("size %dx%d against %dx%d\n", aw, ah, bw, bh);
        return 1;
    }
    long differing = 0, first = -1;
    for (long i = 0; i < long(aw) * ah; i++) {
        const unsigned char* p = a + 4 * i;
        const unsigned char* q = b + 4 * i;
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) {
            if (first < 0) first = i;
            differing++;
        }
    }
    if (differing) {
        const unsigned char* p = a + 4 * first;
        const unsigned char* q = b + 4 * first;
        std::printf("%ld pixels differ; the first at (%ld, %ld): %d,%d,%d against %d,%d,%d\n", differing, first % aw,
                    first / aw, p[0], p[1], p[2], q[0], q[1], q[2]);
    }
    stbi_image_free(a);
    stbi_image_free(b);
    return differing ? 1 : 0;
}
