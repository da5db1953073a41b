#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace eng {

// Handles into an AudioDevice. 0 is "none"; a handle stays valid until destroyed.
using AudioClipId = uint32_t;
using AudioVoiceId = uint32_t;

// How a voice plays its clip. Applied as a whole with AudioDevice::Configure; a change takes
// effect at once on what the voice is playing, its one-shots included (except the clip,
// which is used by the next Play).
struct VoiceSettings {
    AudioClipId clip = 0;
    bool loop = false;
    float gain = 1;      // linear, 0 = silent
    float pitch = 1;     // playback rate: 2 plays an octave higher and twice as fast
    float pan = 0;       // -1 left .. 1 right; mono clips only, stereo clips play as they are
    int priority = 128;  // 0 most important .. 256 least; decides who keeps a mixer channel
};

// The sound output. Clips are decoded sounds; a voice plays one clip at a time with Play and
// any number of overlapping one-shots besides. All calls come from the main thread.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Loads a WAV (PCM 16-bit or float, mono or stereo) or Ogg Vorbis file, told apart by
    // its content. Returns 0 and logs the reason when the file cannot be read or decoded.
    virtual AudioClipId LoadClip(const std::string& path) = 0;
    // A clip from interleaved samples in -1..1.
    virtual AudioClipId CreateClip(std::span<const float> samples, int channels, int sampleRate) = 0;
    // Stops every voice still using the clip.
    virtual void DestroyClip(AudioClipId clip) = 0;
    // Seconds at pitch 1; 0 for an unknown clip.
    virtual float ClipLength(AudioClipId clip) const = 0;

    virtual AudioVoiceId CreateVoice() = 0;
    virtual void DestroyVoice(AudioVoiceId voice) = 0;
    virtual void Configure(AudioVoiceId voice, const VoiceSettings& settings) = 0;

    // Starts the configured clip from its beginning (restarting it if it plays).
    virtual void Play(AudioVoiceId voice) = 0;
    // Plays `clip` once on top of whatever the voice plays, at the voice's gain times
    // volumeScale and with its pitch and pan; earlier one-shots keep playing.
    virtual void PlayOneShot(AudioVoiceId voice, AudioClipId clip, float volumeScale) = 0;
    // Stop ends the clip and the one-shots; Pause holds them where they are until Resume.
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void Pause(AudioVoiceId voice) = 0;
    virtual void Resume(AudioVoiceId voice) = 0;
    // True while the clip or a one-shot sounds; false once paused, stopped or ended.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    // Position of the clip started by Play, in seconds of the clip (0 when not started).
    virtual float PlaybackTime(AudioVoiceId voice) const = 0;

    // Called once a frame with the unscaled frame time. Devices that mix in real time ignore
    // it; the silent device moves its voices on, and the loopback device mixes that much.
    virtual void Advance(float seconds) = 0;
};

}  // namespace eng
