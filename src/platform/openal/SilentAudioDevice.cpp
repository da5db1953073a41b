/*
 * Tracks sound purely as numbers: clips are reduced to their length in seconds, and each voice
 * holds a position in its clip plus a countdown for each one-shot. Play copies the clip's length
 * into the voice, and from then on Advance alone moves the clock, ending or wrapping the clip. A
 * voice length of 0 means that no main clip is playing. Calls with an unknown voice id do nothing
 * or return a neutral value.
 */
#include "platform/openal/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/openal/SoundFile.h"

namespace plat {

eng::AudioClipId SilentAudioDevice::LoadClip(const std::string& path) {
    // Only the length is needed: nothing is decoded.
    std::string error;
    const auto bytes = ReadWholeFile(path, error);
    const std::optional<float> seconds = bytes ? SoundSeconds(*bytes, error) : std::nullopt;
    if (!seconds) {
        eng::Log::Write("[AUDIO] cannot load " + path + ": " + error);
        return 0;
    }
    // Ids start at 1, which leaves 0 free to report a failed load.
    clipSeconds_[nextClip_] = *seconds;
    return nextClip_++;
}

eng::AudioClipId SilentAudioDevice::CreateClip(std::span<const float> samples, int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return 0;
    // The span counts single samples, so it is divided by channels first: 96000 stereo samples at
    // 48000 Hz are 48000 frames, or 1 second.
    clipSeconds_[nextClip_] = float(samples.size() / channels) / float(sampleRate);
    return nextClip_++;
}

void SilentAudioDevice::DestroyClip(eng::AudioClipId clip) {
    // Voices playing it stop, as on the mixer.
    if (!clipSeconds_.erase(clip)) return;
    for (auto& [id, v] : voices_)
        if (v.settings.clip == clip) v.length = 0;
}

float SilentAudioDevice::ClipLength(eng::AudioClipId clip) const {
    auto it = clipSeconds_.find(clip);
    return it == clipSeconds_.end() ? 0.f : it->second;
}

eng::AudioVoiceId SilentAudioDevice::CreateVoice() {
    voices_[nextVoice_] = Voice{};
    return nextVoice_++;
}

void SilentAudioDevice::DestroyVoice(eng::AudioVoiceId voice) {
    voices_.erase(voice);
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(eng::AudioVoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Pitch and loop take effect at the next Advance, but a changed clip is not picked up until Play
// reads its length.
void SilentAudioDevice::Configure(eng::AudioVoiceId voice, const eng::VoiceSettings& settings) {
    if (Voice* v = Find(voice)) v->settings = settings;
}

// Starts the clip from the beginning even if it is already playing. An unknown clip has length 0,
// so the voice then counts as not playing. One-shots keep running, and clearing the pause lets
// them go on too.
void SilentAudioDevice::Play(eng::AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->length = ClipLength(v->settings.clip);
    v->time = 0;
    v->paused = false;
}

void SilentAudioDevice::PlayOneShot(eng::AudioVoiceId voice, eng::AudioClipId clip, float volumeScale) {
    Voice* v = Find(voice);
    if (v && clipSeconds_.contains(clip)) v->shotsLeft.push_back(ClipLength(clip));
}

void SilentAudioDevice::Stop(eng::AudioVoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->length = 0;
        v->time = 0;
        v->shotsLeft.clear();
        v->paused = false;
    }
}

void SilentAudioDevice::Pause(eng::AudioVoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void SilentAudioDevice::Resume(eng::AudioVoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

bool SilentAudioDevice::IsPlaying(eng::AudioVoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    return !v.paused && (v.length > 0 || !v.shotsLeft.empty());
}

float SilentAudioDevice::PlaybackTime(eng::AudioVoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : float(it->second.time);
}

void SilentAudioDevice::Advance(float seconds) {
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        // Time is counted in clip seconds: at pitch 2, a step of 0.5 s uses up 1 s of the clip. A
        // negative pitch counts as 0 and holds the voice still.
        const double step = double(seconds) * std::max(0.f, v.settings.pitch);
        if (v.length > 0) {
            v.time += step;
            if (v.time >= v.length) {
                if (v.settings.loop) {
                    // Keeps the overshoot so that loops do not drift: a 2 s clip at 1.75 s,
                    // advanced by 0.5 s, lands at 0.25 s. The remainder also covers a step
                    // spanning several loops.
                    v.time = std::fmod(v.time, double(v.length));
                } else {
                    v.length = 0;
                    v.time = 0;
                }
            }
        }
        for (double& left : v.shotsLeft) left -= step;
        std::erase_if(v.shotsLeft, [](double left) { return left <= 0; });
    }
}

}  // namespace plat
