#include "platform/sdl/PagePixels.h"

#include <libdeflate.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace plat {

static_assert(std::endian::native == std::endian::little, "the frame's words are B, G, R, A in memory");

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxSide = 16384;  // beyond any texture a renderer takes
constexpr size_t kPixelBytes = 4;

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// A filtered row undone (filters 1 to 4): `in` its filtered bytes, `up` the row above as decoded (zeros above
// the first), `out` where it goes. The three never overlap.
bool UnfilterRow(uint8_t filter, const uint8_t* __restrict in, const uint8_t* __restrict up,
                 uint8_t* __restrict out, size_t stride) {
    constexpr size_t n = kPixelBytes;
    switch (filter) {
        case 1:
            for (size_t i = 0; i < n; ++i) out[i] = in[i];
            for (size_t i = n; i < stride; ++i) out[i] = uint8_t(in[i] + out[i - n]);
            return true;
        case 2:
            for (size_t i = 0; i < stride; ++i) out[i] = uint8_t(in[i] + up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i] + (up[i] >> 1));
            for (size_t i = n; i < stride; ++i) out[i] = uint8_t(in[i] + ((out[i - n] + up[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i] + up[i]);
            for (size_t i = n; i < stride; ++i) out[i] = uint8_t(in[i] + Paeth(out[i - n], up[i], up[i - n]));
            return true;
        default:
            return false;
    }
}

// R, G, B, A bytes to the frame's B, G, R, A.
void SwapRedBlue(uint8_t* row, size_t stride) {
    for (size_t i = 0; i < stride; i += kPixelBytes) {
        uint32_t w;
        std::memcpy(&w, row + i, 4);
        w = (w & 0xFF00FF00u) | (w >> 16 & 0xFFu) | (w & 0xFFu) << 16;
        std::memcpy(row + i, &w, 4);
    }
}

struct Inflater {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Inflater() {
        if (d) libdeflate_free_decompressor(d);
    }
};

}  // namespace

std::optional<PagePixels> DecodePagePng(const std::string& path, std::string& error) {
    auto fail = [&error](const char* why) -> std::optional<PagePixels> {
        error = why;
        return std::nullopt;
    };
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("cannot open the file");
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (png.size() < 8 + 25 || std::memcmp(png.data(), kSignature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0 || Be32(png.data() + 8) != 13)
        return fail("not a PNG file");
    const uint8_t* header = png.data() + 16;
    const uint32_t width = Be32(header), height = Be32(header + 4);
    // Bit depth 8, colour type 6 (RGBA), compression 0, filters 0, no interlace.
    if (header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0)
        return fail("not an 8-bit RGBA PNG without interlace");
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail("size out of range");

    // The rows' zlib stream, gathered from every IDAT chunk.
    std::vector<uint8_t> stream;
    bool ended = false;
    for (size_t at = 8; !ended && at + 12 <= png.size();) {
        const size_t length = Be32(png.data() + at);
        if (length > png.size() - at - 12) return fail("a chunk runs past the end");
        const uint8_t* type = png.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) stream.insert(stream.end(), type + 4, type + 4 + length);
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + length;
    }
    if (!ended || stream.empty()) return fail("no image data or no end");

    // Rows arrive as a filter byte and the filtered row. They are inflated into the pixels' own
    // buffer and undone in place, row by row: each row's final place lies before its filtered
    // bytes, which go through a scratch row first.
    const size_t stride = size_t(width) * kPixelBytes;
    PagePixels pixels{int(width), int(height), std::vector<uint8_t>(size_t(height) * (stride + 1))};
    Inflater inflater;
    if (!inflater.d) return fail("out of memory");
    if (libdeflate_zlib_decompress(inflater.d, stream.data(), stream.size(), pixels.bytes.data(),
                                   pixels.bytes.size(), nullptr) != LIBDEFLATE_SUCCESS)
        return fail("damaged image data");
    stream = {};
    uint8_t* base = pixels.bytes.data();
    const std::vector<uint8_t> zeros(stride);
    std::vector<uint8_t> scratch(stride);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* filtered = base + y * (stride + 1);
        uint8_t* row = base + y * stride;
        if (*filtered == 0) {
            std::memmove(row, filtered + 1, stride);
        } else {
            std::memcpy(scratch.data(), filtered + 1, stride);
            if (!UnfilterRow(*filtered, scratch.data(), y ? row - stride : zeros.data(), row, stride))
                return fail("unknown row filter");
        }
        if (y) SwapRedBlue(row - stride, stride);  // the row above is no longer read
    }
    SwapRedBlue(base + (height - 1) * stride, stride);
    pixels.bytes.resize(size_t(height) * stride);
    return pixels;
}

}  // namespace plat
