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
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::optional<Pcm> DecodeWav(std::span<const uint8_t> b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t avail = std::min<size_t>(size, b.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The extensible header names the real format in the first two bytes of its GUID.
            if (format == kFormatExtensible && avail >= 26) format = U16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) break;
            if (channels < 1 || channels > 2 || rate == 0) {
                error = "unsupported channel count or rate";
                return std::nullopt;
            }
            Pcm pcm;
            pcm.channels = channels;
            pcm.sampleRate = int(rate);
            const uint8_t* d = b.data() + body;
            if (format == kFormatPcm && bits == 16) {
                pcm.samples.resize(avail / 2 / channels * channels);
                for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(U16(d + 2 * i));
            } else if (format == kFormatFloat && bits == 32) {
                pcm.samples.resize(avail / 4 / channels * channels);
                for (size_t i = 0; i < pcm.samples.size(); ++i) {
                    const uint32_t raw = U32(d + 4 * i);
                    float f;
                    std::memcpy(&f, &raw, 4);
                    pcm.samples[i] = ToPcm16(f);
                }
            } else {
                error = "unsupported sample format (16-bit PCM or 32-bit float only)";
                return std::nullopt;
            }
            return pcm;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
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
    pcm.samples.assign(out, out + size_t(frames) * channels);
    std::free(out);
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

int16_t ToPcm16(float sample) {
    const float s = std::clamp(sample, -1.f, 1.f);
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

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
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
