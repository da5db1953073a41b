/*
 * Recompresses a PNG's image data without decoding its pixels. Redeflate walks the chunks, joins
 * the IDAT bodies, inflates them with zlib, compresses the result with libdeflate and writes it as
 * a single IDAT between the chunks that stood before and after. Each failure on the way gives
 * nullopt, and the input string is left unchanged.
 */
#include "PngDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// Big-endian, as PNG stores its numbers. The uint8_t step stops bytes from 0x80 up being
// sign-extended where char is signed.
uint32_t ReadU32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

void AppendU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendU32(out, uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here.
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    AppendU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                  uInt(out.size() - start))));
}

}  // namespace

std::optional<std::string> Redeflate(const std::string& png, int level) {
    if (png.size() < 8 || png.compare(0, 8, kSignature, 8) != 0) return std::nullopt;
    // The chunks as written, with every IDAT gathered into one stream.
    std::string idat, before, after;
    bool seenData = false;
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each. Other chunks are copied
    // whole, so their checksums stay valid.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = ReadU32(png, at);
        if (at + 12 + length > png.size()) return std::nullopt;
        const std::string type = png.substr(at + 4, 4);
        const std::string chunk = png.substr(at, 12 + length);
        if (type == "IDAT") {
            idat.append(png, at + 8, length);
            seenData = true;
        } else {
            (seenData ? after : before) += chunk;
        }
        at += 12 + length;
    }
    if (idat.empty()) return std::nullopt;

    // Inflate the filtered rows.
    std::string raw;
    z_stream in{};
    if (inflateInit(&in) != Z_OK) return std::nullopt;
    in.next_in = reinterpret_cast<Bytef*>(idat.data());
    in.avail_in = uInt(idat.size());
    char buffer[1 << 16];
    int status = Z_OK;
    // Each pass drains up to one buffer of output. Input that is cut short ends the loop with
    // Z_BUF_ERROR, so only Z_STREAM_END proves the data complete.
    while (status == Z_OK) {
        in.next_out = reinterpret_cast<Bytef*>(buffer);
        in.avail_out = sizeof buffer;
        status = inflate(&in, Z_NO_FLUSH);
        raw.append(buffer, sizeof buffer - in.avail_out);
    }
    inflateEnd(&in);
    if (status != Z_STREAM_END) return std::nullopt;

    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    if (!compressor) return std::nullopt;
    std::string deflated(libdeflate_zlib_compress_bound(compressor, raw.size()), '\0');
    const size_t size =
        libdeflate_zlib_compress(compressor, raw.data(), raw.size(), deflated.data(), deflated.size());
    libdeflate_free_compressor(compressor);
    if (size == 0) return std::nullopt;
    deflated.resize(size);

    std::string out(kSignature, 8);
    out += before;
    AppendChunk(out, "IDAT", deflated);
    out += after;
    return out;
}
