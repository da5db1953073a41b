#pragma once
#include <AL/alc.h>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"
#include "platform/openal/VorbisStream.h"

namespace plat {

struct Pcm;

// The audio device over OpenAL Soft. Each voice takes a mixer channel (an AL source) while
// it plays and one more per sounding one-shot (OpenAL Soft mixes 256 channels unless its
// configuration says otherwise). When the mixer has no channel left, a new
// sound takes one from the least important sound playing whose priority number is greater
// than its own, or is dropped.
//
// An Ogg Vorbis file longer than a few seconds (music) is not decoded when it loads: each
// channel playing it decodes it block by block into a short queue of mixer buffers, refilled
// once a frame (and between the loopback's mixing steps).
//
// Pan: a mono clip is placed on a unit circle in front of the listener, relative to it
// (x = pan), so OpenAL Soft's panner gives the left/right balance; stereo clips are sent
// straight to the output channels and ignore pan.
class OpenAlDevice : public eng::AudioDevice {
  public:
    enum class Mode {
        Output,    // the default sound card, mixed in real time
        Loopback,  // no sound card: mixed on demand by Render/Advance, 48 kHz stereo float
    };
    static constexpr int kLoopbackRate = 48000;

    // Nullptr (logged) when the device or its context cannot be opened.
    static std::unique_ptr<OpenAlDevice> Open(Mode mode);
    ~OpenAlDevice() override;

    Mode mode() const { return mode_; }
    // A streamed clip is decoded whole the first time it plays, and kept: for runs far faster
    // than real time (headless), where decoding the same music again on every loop would cost
    // more than all the rest. Off by default.
    void DecodeStreamsWhenFirstPlayed(bool on) { decodeWhole_ = on; }

    eng::AudioClipId LoadClip(const std::string& path) override;
    eng::AudioClipId CreateClip(std::span<const float> samples, int channels, int sampleRate) override;
    void DestroyClip(eng::AudioClipId clip) override;
    float ClipLength(eng::AudioClipId clip) const override;

    eng::AudioVoiceId CreateVoice() override;
    void DestroyVoice(eng::AudioVoiceId voice) override;
    void Configure(eng::AudioVoiceId voice, const eng::VoiceSettings& settings) override;

    void Play(eng::AudioVoiceId voice) override;
    void PlayOneShot(eng::AudioVoiceId voice, eng::AudioClipId clip, float volumeScale) override;
    void Stop(eng::AudioVoiceId voice) override;
    void Pause(eng::AudioVoiceId voice) override;
    void Resume(eng::AudioVoiceId voice) override;
    bool IsPlaying(eng::AudioVoiceId voice) const override;
    float PlaybackTime(eng::AudioVoiceId voice) const override;

    // Output: frees the channels of ended sounds. Loopback: also mixes `seconds` worth of
    // frames (carrying the fraction over) and hands them to the sink.
    void Advance(float seconds) override;

    // Loopback only: mixes the next `frames` frames into out (interleaved left, right).
    void Render(float* interleavedStereo, int frames);
    // Loopback only: receives what Advance mixes (for example a WavWriter); none discards it.
    using Sink = std::function<void(const float* interleavedStereo, int frames)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

  private:
    struct Clip {
        unsigned buffer = 0;  // none for a streamed clip
        int channels = 1;
        float seconds = 0;
        VorbisStream::Bytes stream;  // the compressed file of a streamed clip
    };
    // A channel playing a streamed clip: its decoder and its buffers, each queued on the
    // channel's source or free. The buffers go with it, so its source must let go of them first.
    struct Streaming {
        std::unique_ptr<VorbisStream> decoder;
        std::vector<unsigned> buffers, free;  // all of them; those not queued
        std::deque<int> queued;     // frames in each queued buffer, oldest first
        uint64_t playedFrames = 0;  // frames of the buffers played through
        bool ended = false;         // the decoder gave its last frame
        ~Streaming();
    };
    struct Channel {
        unsigned source = 0;
        float volumeScale = 1;  // one-shots only
        eng::AudioClipId clip = 0;
        std::unique_ptr<Streaming> stream;
    };
    struct Voice {
        eng::VoiceSettings settings;
        Channel main;  // source 0 while the voice holds no channel for its clip
        std::vector<Channel> shots;
        bool paused = false;
    };

    OpenAlDevice(Mode mode, ALCdevice* device, ALCcontext* context);
    void MakeCurrent() const;
    eng::AudioClipId AddClip(const Pcm& pcm);
    unsigned AcquireSource(int priority);
    void ReleaseSource(unsigned source);
    void ReleaseEnded();
    // Queues freshly decoded blocks where a streamed channel played some through, and starts a
    // channel again that ran dry before its end.
    void RefillStreams();
    void Refill(Channel& channel, bool loop);
    void DecodeWhole(Clip& clip);
    // Stops a source and takes every buffer off it, so that its channel may go.
    static void Detach(unsigned source);
    void Apply(const Voice& voice, const Channel& channel) const;
    void Bind(Channel& channel, eng::AudioClipId clip);
    Voice* Find(eng::AudioVoiceId id);
    const Voice* Find(eng::AudioVoiceId id) const;

    Mode mode_;
    ALCdevice* device_;
    ALCcontext* context_;
    void (*renderSamples_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    Sink sink_;
    double pendingFrames_ = 0;
    std::vector<float> scratch_;
    std::vector<int16_t> decoded_;
    bool decodeWhole_ = false;
    std::unordered_map<eng::AudioClipId, Clip> clips_;
    std::unordered_map<eng::AudioVoiceId, Voice> voices_;
    std::vector<unsigned> freeSources_;
    uint32_t nextClip_ = 1;
    uint32_t nextVoice_ = 1;
};

// The sound card if one opens, otherwise the silent device (logged).
std::unique_ptr<eng::AudioDevice> OpenAudioOutput();

}  // namespace plat
