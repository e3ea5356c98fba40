// An 8-bit RGBA PNG made in memory: every row with the Up filter, compressed by zlib at its
// fastest level. A frame's rows mostly repeat the row above, so this comes close to an
// encoder's best size at a small part of its cost.
#pragma once

#include <memory>
#include <vector>

// The rows are given top to bottom a band at a time, so a picture never needs to be whole
// in memory twice.
class PngEncoder {
public:
    // A w x h picture; every call fails when it is empty or zlib cannot start.
    PngEncoder(int w, int h);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next rows (R, G, B, A bytes; rows `stride` bytes apart). False when zlib fails or
    // the rows run past the picture's height; every later call then fails too.
    bool add_rows(const unsigned char* rgba, int rows, int stride);
    // The whole file into png once every row is in; false (png empty) otherwise. Once only.
    bool finish(std::vector<unsigned char>& png);

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};

// The PNG of w x h pixels (R, G, B, A bytes; rows `stride` bytes apart, top row first) into
// png. False when the picture is empty or zlib fails.
bool encode_png(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& png);
