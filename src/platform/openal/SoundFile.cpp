/*
 * Turns the bytes of a sound file into 16-bit samples, or only into a length. Both DecodeSound and
 * SoundSeconds pick the format by the first four bytes and share the same WAV header parser, so
 * they accept and reject the same WAV files. Ogg data goes to stb_vorbis, which either decodes it
 * whole or just reports its length. Failures travel up as an empty optional, with the reason left
 * in the error string.
 */
#include "platform/openal/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace plat {
namespace {

uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// What a WAV file's header says: the sample format and where its samples lie.
struct WavData {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* samples = nullptr;
    size_t bytes = 0;
    // Whole frames in the data (16-bit PCM or 32-bit float only; 0 for any other format).
    size_t Frames() const {
        const bool known = (format == kFormatPcm && bits == 16) || (format == kFormatFloat && bits == 32);
        // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo are 5
        // samples, hence 2 frames. The channel count must not be 0 here, which ReadWavHeader
        // ensures before it returns.
        return known ? bytes / (bits / 8) / channels : 0;
    }
};

// Walks the chunks from offset 12, after the RIFF header, until it meets the data chunk. The
// result points into b rather than copying, so b must outlive it. The leading "RIFF" is not
// checked here, because the callers have already matched it.
std::optional<WavData> ReadWavHeader(std::span<const uint8_t> b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    WavData w;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        // A chunk may claim more bytes than the file has left, as in a truncated recording. Only
        // the bytes present are used.
        const size_t avail = std::min<size_t>(size, b.size() - body);
        // Field offsets count from the chunk's start, including its 8-byte header, so the last
        // basic field at 22 ends 16 bytes into the body. A shorter fmt chunk is passed over like
        // an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            w.format = U16(chunk + 8);
            w.channels = U16(chunk + 10);
            w.rate = U32(chunk + 12);
            w.bits = U16(chunk + 22);
            // The extensible header names the real format in the first two bytes of its GUID.
            if (w.format == kFormatExtensible && avail >= 26) w.format = U16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Samples cannot be interpreted before their format is known, so a data chunk that
            // comes first ends the search with "no fmt chunk".
            if (!haveFormat) break;
            if (w.channels < 1 || w.channels > 2 || w.rate == 0) {
                error = "unsupported channel count or rate";
                return std::nullopt;
            }
            if (!(w.format == kFormatPcm && w.bits == 16) && !(w.format == kFormatFloat && w.bits == 32)) {
                error = "unsupported sample format (16-bit PCM or 32-bit float only)";
                return std::nullopt;
            }
            w.samples = b.data() + body;
            w.bytes = avail;
            return w;
        }
        // Steps by the claimed size, so an overlong chunk moves past the end and stops the loop. A
        // 5-byte body at offset 44 puts the next chunk at 50.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

std::optional<Pcm> DecodeWav(std::span<const uint8_t> b, std::string& error) {
    const std::optional<WavData> w = ReadWavHeader(b, error);
    if (!w) return std::nullopt;
    Pcm pcm;
    pcm.channels = w->channels;
    pcm.sampleRate = int(w->rate);
    // Sized from whole frames, which keeps both loops below within the data chunk.
    pcm.samples.resize(w->Frames() * w->channels);
    const uint8_t* d = w->samples;
    if (w->format == kFormatPcm) {
        // The cast reads the 16 bits as two's complement, so 0xFFFF becomes -1.
        for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(U16(d + 2 * i));
    } else {
        for (size_t i = 0; i < pcm.samples.size(); ++i) {
            const uint32_t raw = U32(d + 4 * i);
            float f;
            // Copying the bits avoids reading a float through a pointer that may be misaligned.
            std::memcpy(&f, &raw, 4);
            pcm.samples[i] = ToPcm16(f);
        }
    }
    return pcm;
}

std::optional<Pcm> DecodeVorbis(std::span<const uint8_t> b, std::string& error) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(b.data(), int(b.size()), &channels, &rate, &out);
    if (frames < 0 || !out) {
        error = "Ogg Vorbis stream does not decode";
        return std::nullopt;
    }
    Pcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = rate;
    // The decoder counts frames per channel, so the buffer holds frames times channels samples.
    pcm.samples.assign(out, out + size_t(frames) * channels);
    // The decoder allocated this buffer with malloc. Freeing it before the channel check keeps the
    // failing return from leaking it.
    std::free(out);
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count";
        return std::nullopt;
    }
    return pcm;
}

// An Ogg Vorbis stream's length from its last page, as decoding it whole would give it.
std::optional<float> VorbisSeconds(std::span<const uint8_t> b, std::string& error) {
    int failure = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), int(b.size()), &failure, nullptr);
    if (!v) {
        error = "Ogg Vorbis stream does not decode";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    // Closed before the checks, so that both returns below leave no decoder open.
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
        error = "unsupported channel count";
        return std::nullopt;
    }
    return float(frames) / float(info.sample_rate);
}

}  // namespace

int16_t ToPcm16(float sample) {
    const float s = std::clamp(sample, -1.f, 1.f);
    // Scaling by 32767 on both sides keeps the range symmetric: -1 gives -32767, never -32768, and
    // 0.5 gives 16383.5, which rounds to 16384.
    return int16_t(std::lround(s * 32767.f));
}

Pcm PcmFromFloat(std::span<const float> samples, int channels, int sampleRate) {
    Pcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    pcm.samples.reserve(samples.size());
    for (float s : samples) pcm.samples.push_back(ToPcm16(s));
    return pcm;
}

std::optional<Pcm> DecodeSound(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeVorbis(bytes, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

std::optional<float> SoundSeconds(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        const std::optional<WavData> w = ReadWavHeader(bytes, error);
        if (!w) return std::nullopt;
        return float(w->Frames()) / float(w->rate);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return VorbisSeconds(bytes, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
    // Opened at the end so that the position gives the file's size, which is why the read must
    // first seek back to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    // One read of the whole file: music runs to megabytes.
    std::vector<uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "cannot read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<Pcm> ReadSoundFile(const std::string& path, std::string& error) {
    auto bytes = ReadWholeFile(path, error);
    if (!bytes) return std::nullopt;
    return DecodeSound(*bytes, error);
}

}  // namespace plat
