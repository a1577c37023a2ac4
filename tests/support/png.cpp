/*
 * Turns a Surface into a PNG byte by byte, with no compression library. save_png flattens the
 * pixels into filtered scanlines, wraps them in a zlib stream of stored blocks and frames the
 * parts as chunks, building the whole file in memory before it is written. Two checksums are
 * involved: Adler-32 over the raw scanlines inside the stream, and CRC-32 over each chunk.
 */
#include "support/png.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Built on the first call and shared afterwards; each entry is the CRC of one byte value, worked
// out bit by bit with the reflected polynomial.
const std::array<uint32_t, 256>& crc_table() {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* p, std::size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = crc_table()[(c ^ p[i]) & 255] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put_be32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void put_chunk(Bytes& out, const char* type, const Bytes& body) {
    put_be32(out, uint32_t(body.size()));
    // The CRC covers the type and the body but not the length, so start is taken after the length
    // has gone out.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put_be32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes zlib_stored(const Bytes& raw) {
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets its final block. A stored block holds
    // at most 65535 bytes: 100000 bytes become blocks of 65535 and 34465, the second marked last.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n & 255));
        z.push_back(uint8_t(n >> 8));
        // The length is repeated as its complement, low byte first: 300 gives 2C 01 D3 FE.
        z.push_back(uint8_t(~n & 255));
        z.push_back(uint8_t((~n >> 8) & 255));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    put_be32(z, adler32(raw));
    return z;
}

}  // namespace

void save_png(const Surface& s, const std::string& path) {
    const int w = s.get_width(), h = s.get_height();
    Bytes raw;
    raw.reserve(std::size_t(h) * (1 + 4 * std::size_t(w)));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        const uint32_t* row = s.row(y);
        for (int x = 0; x < w; ++x) {
            // Pixels are packed as ARGB, while PNG wants R, G, B, A: 0x80112233 goes out as 11 22
            // 33 80.
            uint32_t p = row[x];
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
            raw.push_back(s.has_alpha() ? uint8_t(p >> 24) : 255);
        }
    }
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put_be32(header, uint32_t(w));
    put_be32(header, uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string gallery_path(const std::string& name) {
    const char* dir = std::getenv("GALLERY_DIR");
    return dir ? std::string(dir) + "/" + name : name;
}

Surface zoomed(const Surface& s, Rect area, int k) {
    Surface z(area.w * k, area.h * k, Surface::opaque);
    // Integer division repeats each source pixel: with k = 4, x from 0 to 3 reads area.x, and 4
    // moves on to area.x + 1.
    for (int y = 0; y < z.get_height(); ++y)
        for (int x = 0; x < z.get_width(); ++x) z.set_at(x, y, s.get_at(area.x + x / k, area.y + y / k));
    return z;
}
