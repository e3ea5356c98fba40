// stb_image's PNG decoder, compiled once for every test program that reads a picture back
// (screenshots, icons); they include <stb_image.h> for its declarations. Its folder is a
// system include folder, so its own warnings stay out of the build's.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
