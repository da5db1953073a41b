#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

// Decoded sound: interleaved 16-bit samples, the form every mixer channel takes.
struct Pcm {
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 48000;

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float Seconds() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.f; }
};

// Reads a WAV (PCM 16-bit or 32-bit float, plain or extensible header) or an Ogg Vorbis
// file, told apart by the file's first bytes. Mono and stereo only. On failure returns
// nothing and says why in `error`.
std::optional<Pcm> ReadSoundFile(const std::string& path, std::string& error);
// The file's bytes in one read; nothing (the reason in `error`) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& error);
std::optional<Pcm> DecodeSound(std::span<const uint8_t> bytes, std::string& error);
// The length DecodeSound would give, read without decoding (from a WAV's header, from an Ogg
// stream's last page); nothing, with the reason in `error`, when DecodeSound would fail.
std::optional<float> SoundSeconds(std::span<const uint8_t> bytes, std::string& error);

// Converts samples in -1..1 (clamped) to 16-bit, rounding to nearest.
int16_t ToPcm16(float sample);
Pcm PcmFromFloat(std::span<const float> samples, int channels, int sampleRate);

}  // namespace plat
