// The screenshot's PNG encoder: the signature, the header, the rows filtered with Up and
// deflated by zlib as they come, in data chunks, and the end chunk, each chunk with its CRC.
#include "shell/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Data chunks are cut at this size; the format allows up to 2^31 - 1 bytes each.
constexpr size_t IDAT_CHUNK_SIZE = size_t(1) << 20;
constexpr unsigned char FILTER_UP = 2;

void put_u32(std::vector<unsigned char>& out, uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Length, type, data and the CRC of type and data.
void put_chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size)
{
    put_u32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    put_u32(out, static_cast<uint32_t>(crc32_z(0, out.data() + start, size + 4)));
}

// Runs deflate over what z holds and appends all it gives to out; false on a zlib error.
bool deflate_into(z_stream& z, int flush, std::vector<unsigned char>& out)
{
    unsigned char buffer[32 * 1024];
    int result = Z_OK;
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) return false;
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

// out[i] = row[i] - above[i], in blocks of a fixed count, which the compiler turns into
// vector operations: a byte at a time costs a tenth of the compression.
void up_filter(const unsigned char* row, const unsigned char* above, unsigned char* out, size_t size)
{
    constexpr size_t BLOCK = 32;
    size_t i = 0;
    for (; i + BLOCK <= size; i += BLOCK) {
        unsigned char a[BLOCK], b[BLOCK];
        std::memcpy(a, row + i, BLOCK);
        std::memcpy(b, above + i, BLOCK);
        for (size_t k = 0; k < BLOCK; k++) a[k] = static_cast<unsigned char>(a[k] - b[k]);
        std::memcpy(out + i, a, BLOCK);
    }
    for (; i < size; i++) out[i] = static_cast<unsigned char>(row[i] - above[i]);
}

}  // namespace

struct PngEncoder::Stream {
    z_stream z{};
    bool started = false;
    bool ok = false;
    int w = 0, h = 0, rows_in = 0;
    // The filter byte and the current row's differences; the last row given, for the next
    // band's first row (zero above the top row).
    std::vector<unsigned char> filtered, above;
    // The zlib stream so far.
    std::vector<unsigned char> deflated;

    ~Stream()
    {
        if (started) deflateEnd(&z);
    }
};

PngEncoder::PngEncoder(int w, int h) : stream(std::make_unique<Stream>())
{
    // A row's filtered bytes must fit zlib's 32-bit input counter.
    if (w <= 0 || h <= 0 || size_t(w) > (UINT32_MAX - 1) / 4) return;
    // Fastest level; a hash table of 2^11 heads instead of 2^15: zlib clears and slides the
    // whole table every 32 KiB, which costs more than the matches it finds in a frame.
    if (deflateInit2(&stream->z, 1, Z_DEFLATED, MAX_WBITS, 4, Z_DEFAULT_STRATEGY) != Z_OK) return;
    stream->started = true;
    stream->w = w;
    stream->h = h;
    const size_t row_size = size_t(w) * 4;
    stream->filtered.assign(row_size + 1, 0);
    stream->filtered[0] = FILTER_UP;
    stream->above.assign(row_size, 0);
    stream->ok = true;
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::add_rows(const unsigned char* rgba, int rows, int stride)
{
    Stream& s = *stream;
    if (!s.ok || rows < 0 || rows > s.h - s.rows_in) return s.ok = false;
    const size_t row_size = s.above.size();
    for (int y = 0; y < rows && s.ok; y++) {
        const unsigned char* row = rgba + size_t(y) * size_t(stride);
        up_filter(row, y > 0 ? row - stride : s.above.data(), s.filtered.data() + 1, row_size);
        s.z.next_in = s.filtered.data();
        s.z.avail_in = static_cast<uInt>(s.filtered.size());
        s.ok = deflate_into(s.z, Z_NO_FLUSH, s.deflated);
    }
    if (rows > 0) std::memcpy(s.above.data(), rgba + size_t(rows - 1) * size_t(stride), row_size);
    s.rows_in += rows;
    return s.ok;
}

bool PngEncoder::finish(std::vector<unsigned char>& png)
{
    Stream& s = *stream;
    png.clear();
    if (!s.ok || s.rows_in != s.h || !deflate_into(s.z, Z_FINISH, s.deflated)) return s.ok = false;
    s.ok = false;  // the stream is ended

    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(s.deflated.size() + s.deflated.size() / IDAT_CHUNK_SIZE * 12 + 64);
    png.insert(png.end(), signature, signature + 8);
    std::vector<unsigned char> header;
    put_u32(header, static_cast<uint32_t>(s.w));
    put_u32(header, static_cast<uint32_t>(s.h));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    const unsigned char format[5] = {8, 6, 0, 0, 0};
    header.insert(header.end(), format, format + 5);
    put_chunk(png, "IHDR", header.data(), header.size());
    for (size_t at = 0; at < s.deflated.size(); at += IDAT_CHUNK_SIZE) {
        const size_t size = std::min(s.deflated.size() - at, IDAT_CHUNK_SIZE);
        put_chunk(png, "IDAT", s.deflated.data() + at, size);
    }
    put_chunk(png, "IEND", nullptr, 0);
    return true;
}

bool encode_png(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& png)
{
    PngEncoder encoder(w, h);
    if (!encoder.add_rows(rgba, h, stride)) {
        png.clear();
        return false;
    }
    return encoder.finish(png);
}
