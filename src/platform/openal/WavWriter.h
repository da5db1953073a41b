#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// Writes a 16-bit PCM WAV file as samples arrive: the header is written first and its
// sizes are filled in by Close (or the destructor), so a long recording needs no buffer.
//   plat::WavWriter w(path, 48000, 2);  w.Append(samples, frames);  w.Close();
class WavWriter {
  public:
    WavWriter(const std::string& path, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False when the file could not be created or a write failed (logged once).
    bool ok() const { return file_ != nullptr && !failed_; }
    // `frames` frames of interleaved samples in -1..1; values outside are clamped.
    void Append(const float* interleaved, int frames);
    void Append(const int16_t* interleaved, int frames);
    // Finishes the header and closes the file; later calls do nothing.
    bool Close();

  private:
    void Fail(const char* what);

    std::FILE* file_ = nullptr;
    std::string path_;
    int channels_;
    int sampleRate_;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace plat
