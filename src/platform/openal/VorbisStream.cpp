/*
 * Wraps one stb_vorbis decoder that reads from shared compressed bytes and keeps its own position.
 * Open checks the stream before handing it out, and successive Read calls continue where the last
 * one ended.
 */
#include "platform/openal/VorbisStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace plat {

std::unique_ptr<VorbisStream> VorbisStream::Open(Bytes bytes, std::string& error) {
    int failure = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(bytes->data(), int(bytes->size()), &failure, nullptr);
    if (!decoder) {
        error = "Ogg Vorbis stream does not decode";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream);
    // Moving the shared pointer leaves the bytes where they are, so the decoder's pointer into
    // them stays valid for as long as this object holds them.
    s->bytes_ = std::move(bytes);
    // From here the destructor closes the decoder, also on the failing returns below.
    s->decoder_ = decoder;
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    s->channels_ = info.channels;
    s->rate_ = int(info.sample_rate);
    s->frames_ = stb_vorbis_stream_length_in_samples(decoder);
    if (s->channels_ < 1 || s->channels_ > 2) {
        error = "unsupported channel count";
        return nullptr;
    }
    if (s->frames_ == 0) {
        error = "Ogg Vorbis stream holds no samples";
        return nullptr;
    }
    return s;
}

VorbisStream::~VorbisStream() {
    if (decoder_) stb_vorbis_close(decoder_);
}

int VorbisStream::Read(int16_t* out, int frames, bool loop) {
    int written = 0;
    bool wrapped = false;
    while (written < frames) {
        const int got = stb_vorbis_get_samples_short_interleaved(
            decoder_, channels_, out + written * channels_, (frames - written) * channels_);
        written += got;
        if (got > 0) {
            wrapped = false;
            // One call may return fewer frames than asked, so the loop continues until the block
            // is full.
            continue;
        }
        if (!loop || wrapped) break;  // a stream that yields nothing after a wrap has nothing to give
        stb_vorbis_seek_start(decoder_);
        wrapped = true;
    }
    return written;
}

}  // namespace plat
