/*
 * Writes 16-bit PCM to a WAV file as it arrives, without knowing the final length in advance. The
 * constructor reserves the header with a data size of 0, Append adds samples and counts their
 * bytes, and Close goes back to write the real sizes. The float overload converts its samples and
 * passes them to the 16-bit one.
 */
#include "platform/openal/WavWriter.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "platform/openal/SoundFile.h"

namespace plat {
namespace {

void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

constexpr int kHeaderBytes = 44;

void FillHeader(uint8_t* h, int sampleRate, int channels, uint32_t dataBytes) {
    std::copy_n("RIFF", 4, h);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header contributes 36.
    Put32(h + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, uint16_t(channels));
    Put32(h + 24, uint32_t(sampleRate));
    // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
    Put32(h + 28, uint32_t(sampleRate * channels * 2));
    Put16(h + 32, uint16_t(channels * 2));
    Put16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate, int channels)
    : path_(path), channels_(channels), sampleRate_(sampleRate) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Fail("cannot create");
        return;
    }
    uint8_t header[kHeaderBytes];
    FillHeader(header, sampleRate_, channels_, 0);
    if (std::fwrite(header, 1, kHeaderBytes, file_) != kHeaderBytes) Fail("cannot write");
}

WavWriter::~WavWriter() {
    Close();
}

// Logs only the first failure. The flag is never cleared here, so Close reports an earlier error
// too.
void WavWriter::Fail(const char* what) {
    if (!failed_) eng::Log::Write(std::string("[AUDIO] WAV writer: ") + what + " " + path_);
    failed_ = true;
}

void WavWriter::Append(const int16_t* interleaved, int frames) {
    if (!ok() || frames <= 0) return;
    const size_t count = size_t(frames) * channels_;
    std::vector<uint8_t> bytes(count * 2);
    // Samples are written byte by byte in little-endian order, whatever the machine's own order.
    for (size_t i = 0; i < count; ++i) Put16(&bytes[2 * i], uint16_t(interleaved[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail("cannot write");
    dataBytes_ += bytes.size();
}

void WavWriter::Append(const float* interleaved, int frames) {
    if (!ok() || frames <= 0) return;
    std::vector<int16_t> pcm(size_t(frames) * channels_);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = ToPcm16(interleaved[i]);
    Append(pcm.data(), frames);
}

// Returns true only if no step has failed since the file was created. With no file open, as on a
// second call, it returns false.
bool WavWriter::Close() {
    if (!file_) return false;
    // A RIFF size is 32-bit: a longer recording keeps its samples but a saturated header.
    const uint32_t size =
        dataBytes_ > 0xFFFFFFFFull - 36 ? uint32_t(0xFFFFFFFFull - 36) : uint32_t(dataBytes_);
    uint8_t header[kHeaderBytes];
    FillHeader(header, sampleRate_, channels_, size);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, kHeaderBytes, file_) != kHeaderBytes)
        Fail("cannot finish");
    // Buffered data may reach the disk only now, so a failing close counts as a failed recording.
    if (std::fclose(file_) != 0) Fail("cannot close");
    file_ = nullptr;
    return !failed_;
}

}  // namespace plat
