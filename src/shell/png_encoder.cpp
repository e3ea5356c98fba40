// The screenshot's PNG encoder: the signature, the header, the rows filtered with Up and
// deflated by zlib in data chunks, and the end chunk, each chunk with its CRC.
#include "shell/png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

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

// The zlib stream of the filtered rows: each a filter byte and the bytes' differences from
// the row above (zero above the top row).
bool compress_rows(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& stream)
{
    z_stream z{};
    // Fastest level; a hash table of 2^11 heads instead of 2^15: zlib clears and slides the
    // whole table every 32 KiB, which costs more than the matches it finds in a frame.
    if (deflateInit2(&z, 1, Z_DEFLATED, MAX_WBITS, 4, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const size_t row_size = size_t(w) * 4;
    std::vector<unsigned char> filtered(row_size + 1);
    std::vector<unsigned char> zero_row(row_size, 0);
    filtered[0] = FILTER_UP;
    bool ok = true;
    for (int y = 0; y < h && ok; y++) {
        const unsigned char* row = rgba + size_t(y) * size_t(stride);
        const unsigned char* above = y > 0 ? row - stride : zero_row.data();
        unsigned char* out = filtered.data() + 1;
        up_filter(row, above, out, row_size);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        ok = deflate_into(z, Z_NO_FLUSH, stream);
    }
    ok = ok && deflate_into(z, Z_FINISH, stream);
    deflateEnd(&z);
    return ok;
}

}  // namespace

bool encode_png(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& png)
{
    png.clear();
    // A row's filtered bytes must fit zlib's 32-bit input counter.
    if (w <= 0 || h <= 0 || size_t(w) > (UINT32_MAX - 1) / 4) return false;
    std::vector<unsigned char> stream;
    if (!compress_rows(rgba, w, h, stride, stream)) return false;

    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(stream.size() + stream.size() / IDAT_CHUNK_SIZE * 12 + 64);
    png.insert(png.end(), signature, signature + 8);
    std::vector<unsigned char> header;
    put_u32(header, static_cast<uint32_t>(w));
    put_u32(header, static_cast<uint32_t>(h));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    const unsigned char format[5] = {8, 6, 0, 0, 0};
    header.insert(header.end(), format, format + 5);
    put_chunk(png, "IHDR", header.data(), header.size());
    for (size_t at = 0; at < stream.size(); at += IDAT_CHUNK_SIZE) {
        const size_t size = stream.size() - at < IDAT_CHUNK_SIZE ? stream.size() - at : IDAT_CHUNK_SIZE;
        put_chunk(png, "IDAT", stream.data() + at, size);
    }
    put_chunk(png, "IEND", nullptr, 0);
    return true;
}
