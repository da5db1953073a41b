/*
 * Runs one pooled sound from start to return. SetUp prepares the source, Step advances delay and
 * fades each frame, and Return disables the source and hands the object back to its owner. The
 * semaphore counts the starts still holding the sound: SetUp and Replay raise it, Cancel and a
 * natural end lower it. A disabled source marks the object as idle, and template_ must be set
 * before Step or PlayingVolume runs.
 */
#include "audio/TazzoAudioInstance.h"

#include "audio/TazzoAudio.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"

void TazzoAudioInstance::SetUp(TazzoAudio& owner, std::shared_ptr<const TazzoAudioSound> sound,
                               const std::string& trigger, float pan, float volume, float pitch) {
    owner_ = &owner;
    if (!source) source = &GetNode().Add<eng::AudioSource>();
    template_ = std::move(sound);
    const TazzoAudioSound& s = *template_;
    fadeout = fadein = 0;
    canceled = false;
    paused = false;  // a pooled object may have been returned while paused
    // Return left the count at 0, so a reused object starts again at 1.
    ++semaphore;
    for (const TazzoAudioSoundTrigger* t : s.ActiveTriggers())
        if (t->trigger == trigger && t->fade) fadein = fadeinMax = t->fadeTime;
    receivedPan = pan;
    receivedVolume = volume;
    receivedPitch = pitch;
    source->priority = s.music ? 0 : 128;
    delay = s.useDelay ? s.delay : 0;
    source->clip = owner.ChooseClip(s);
    source->loop = s.loop;
    source->pitch = s.pitchAuto ? pitch : s.pitchRandom ? owner.RandomPitch(s) : s.pitch;
    source->volume = PlayingVolume();
    source->panStereo = s.panAuto ? pan : s.pan;
    source->SetEnabled(true);
    // With a delay, Step starts the source once the time has run out.
    if (!DelayPending()) source->Play();
}

void TazzoAudioInstance::Replay(const std::string& trigger) {
    ++semaphore;
    if (fadeout <= 0) return;
    for (const TazzoAudioSoundTrigger* t : template_->ActiveTriggers())
        if (t->trigger == trigger && t->fade) {
            fadein = fadeinMax = t->fadeTime;
            // With 0.5 of a 2 second fade-out left, the level is 0.25. A 4 second fade-in then
            // starts with 3 seconds to go, which is also 0.25, so the volume does not jump.
            fadein *= 1 - fadeout / fadeoutMax;  // start from the level the fade-out reached
        }
    // Cleared only after the loop, which still needs the time left.
    fadeout = 0;
}

void TazzoAudioInstance::Cancel(const std::string& trigger) {
    if (!Active()) return;
    // A further cancel of a sound already fading out lets that fade run on.
    if (semaphore <= 0 && fadeout > 0) return;
    // A loop started twice needs two cancels: the first takes the count from 2 to 1 and it plays
    // on.
    if (--semaphore > 0) return;
    semaphore = 0;
    canceled = true;
    float time = 0;
    for (const TazzoAudioSoundTrigger& t : template_->triggerCancels)
        if (t.trigger == trigger && t.fade) time = t.fadeTime;
    // A sound still waiting for its delay has nothing to fade out, so it is returned at once.
    if (time > 0 && !DelayPending())
        fadeout = fadeoutMax = time;
    else
        Return();
}

void TazzoAudioInstance::Return() {
    // Keeps an idle object from entering the pool a second time.
    if (!Active()) return;
    semaphore = 0;
    source->SetEnabled(false);
    owner_->freeInstances.push_back(this);
}

void TazzoAudioInstance::Step(float dt) {
    const TazzoAudioSound& s = *template_;
    if (DelayPending()) {
        if (!paused) {
            delay -= dt;
            if (delay <= 0 && !source->isPlaying() && fadeout <= 0) source->Play();
        }
        // Fades do not advance during the delay, so a fade-in begins with the sound.
        return;
    }
    if (fadeout > 0) {
        fadeout -= dt;
        if (fadeout <= 0) {
            Return();
            return;
        }
    }
    if (fadein > 0) fadein -= dt;
    // A clip that ran out gives up its own start, taking the count from 1 to 0. The paused check
    // keeps a paused sound from being taken for a finished one.
    if (!s.loop && source->enabled() && !source->isPlaying() && !paused) --semaphore;
    if (semaphore <= 0 && !source->isPlaying()) {
        Return();
        // The object is already pooled here, so the event may set it up for another sound. Nothing
        // after this call may touch it.
        if (!canceled && s.hasTriggerEnd) owner_->ReceiveEvent(s.endedTrig, 0, 1, 1);
        return;
    }
    source->volume = PlayingVolume();
}

void TazzoAudioInstance::Pause() {
    paused = true;
    source->Pause();
}

void TazzoAudioInstance::Resume() {
    paused = false;
    source->UnPause();
}

bool TazzoAudioInstance::Active() const {
    return source && source->enabled();
}

bool TazzoAudioInstance::DelayPending() const {
    return template_ && template_->useDelay && delay > 0;
}

float TazzoAudioInstance::PlayingVolume() const {
    const float v = TazzoAudio::SoundVolume(*template_, receivedVolume);
    // The times count down: with 0.5 of a 2 second fade left, a fade-in is at 0.75 of the volume
    // and a fade-out at 0.25. The checks for more than 0 also avoid dividing by a zero fade time.
    if (fadein > 0) return v * (1 - fadein / fadeinMax);
    if (fadeout > 0) return v * fadeout / fadeoutMax;
    return v;
}
