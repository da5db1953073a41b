/*
 * Drives one device voice from the source's public fields. Play and PlayOneShot create the voice
 * if needed and push the settings before starting sound; Update repeats the push while a voice
 * exists. The remaining calls act on an existing voice only, so a source that never played costs
 * the device nothing. A nonzero voice_ implies that device_ is set.
 */
#include "engine/AudioSource.h"

#include "engine/Fields.h"

#include <algorithm>

#include "engine/World.h"

namespace eng {

FieldTable<AudioSource> AudioSource::Fields() {
    return {{"clip", [](AudioSource& a, const FieldReader& r) { r.ReadClip(a.clip); }},
            {"loop", &AudioSource::loop},
            {"pitch", &AudioSource::pitch},
            {"volume", &AudioSource::volume},
            {"pan", &AudioSource::panStereo},
            {"priority", &AudioSource::priority}};
}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

AudioVoiceId AudioSource::Voice() {
    if (!voice_) {
        device_ = GetWorld().services().audio;
        if (!device_) return 0;
        voice_ = device_->CreateVoice();
        // Records what the new voice was configured with, so the next PushSettings compares
        // against its real state and not that of a voice released earlier.
        pushed_ = {};
        device_->Configure(voice_, pushed_);
    }
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (voice_) device_->DestroyVoice(voice_);
    // Clearing the handle lets OnDestroy and the destructor both call this without destroying the
    // voice twice.
    voice_ = 0;
}

void AudioSource::PushSettings() {
    // Clamping touches only the copy sent: a pitch field of 4 stays 4 but reaches the device as 3.
    const VoiceSettings want{.clip = clip,
                             .loop = loop,
                             .gain = std::clamp(volume, 0.f, 1.f),
                             .pitch = std::clamp(pitch, 0.f, 3.f),
                             .pan = std::clamp(panStereo, -1.f, 1.f),
                             .priority = std::clamp(priority, 0, 256)};
    if (want.clip == pushed_.clip && want.loop == pushed_.loop && want.gain == pushed_.gain &&
        want.pitch == pushed_.pitch && want.pan == pushed_.pan && want.priority == pushed_.priority)
        return;
    device_->Configure(voice_, want);
    pushed_ = want;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !Voice()) return;
    // Must precede Play, which starts whichever clip was last configured.
    PushSettings();
    device_->Play(voice_);
}

void AudioSource::PlayOneShot(AudioClipId oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled() || !Voice()) return;
    PushSettings();
    device_->PlayOneShot(voice_, oneShotClip, std::max(0.f, volumeScale));
}

void AudioSource::Stop() {
    if (voice_) device_->Stop(voice_);
}

void AudioSource::Pause() {
    if (voice_) device_->Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_ && IsActiveAndEnabled()) device_->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ && device_->IsPlaying(voice_);
}

float AudioSource::time() const {
    return voice_ ? device_->PlaybackTime(voice_) : 0.f;
}

void AudioSource::Update() {
    if (voice_) PushSettings();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

}  // namespace eng
