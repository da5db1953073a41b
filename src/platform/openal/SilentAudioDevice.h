#pragma once
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"

namespace plat {

// Plays nothing but keeps every voice's state and clock, so the game behaves as with sound:
// clips have their lengths, voices report playing until their clip has run out at their
// pitch, loops go on. Time moves only with Advance.
class SilentAudioDevice : public eng::AudioDevice {
  public:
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
    void Advance(float seconds) override;

  private:
    struct Voice {
        eng::VoiceSettings settings;
        float length = 0;               // of the clip started by Play; 0 when none plays
        double time = 0;                // position in that clip
        std::vector<double> shotsLeft;  // clip seconds each one-shot still has to play
        bool paused = false;
    };
    Voice* Find(eng::AudioVoiceId id);

    std::unordered_map<eng::AudioClipId, float> clipSeconds_;
    std::unordered_map<eng::AudioVoiceId, Voice> voices_;
    uint32_t nextClip_ = 1;
    uint32_t nextVoice_ = 1;
};

}  // namespace plat
