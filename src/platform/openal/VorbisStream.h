#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace plat {

// An Ogg Vorbis file decoded as it plays: the compressed bytes stay in memory (shared by every
// stream of one clip) and each stream decodes only the block it is asked for.
class VorbisStream {
  public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    // Nullptr, with the reason in `error`, when the bytes are not a mono or stereo Vorbis stream.
    static std::unique_ptr<VorbisStream> Open(Bytes bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    size_t frames() const { return frames_; }

    // Decodes up to `frames` interleaved 16-bit frames into `out`; with `loop`, the end wraps to
    // the start. Returns the frames written: fewer only at the end of a stream that does not loop.
    int Read(int16_t* out, int frames, bool loop);

  private:
    VorbisStream() = default;
    Bytes bytes_;
    stb_vorbis* decoder_ = nullptr;
    int channels_ = 0, rate_ = 0;
    size_t frames_ = 0;
};

}  // namespace plat
