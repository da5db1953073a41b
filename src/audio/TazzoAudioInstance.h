#pragma once
#include <memory>
#include <string>

#include "audio/TazzoAudioData.h"
#include "engine/Component.h"

namespace eng {
class AudioSource;
}
class TazzoAudio;

// A playing object: one pooled "TazzoSound" child of the TazzoAudio node playing one sound
// that needs control (a loop, fades, a delay, a pitch, cancel or end events). Its source is
// enabled from set-up until it is returned to the pool; fade times and `delay` are seconds
// still to run.
class TazzoAudioInstance : public eng::Component {
  public:
    std::shared_ptr<const TazzoAudioSound> template_;  // "template" is a keyword
    eng::AudioSource* source = nullptr;
    float receivedPan = 0, receivedVolume = 1, receivedPitch = 1;
    float fadeout = 0, fadeoutMax = 0;
    float fadein = 0, fadeinMax = 0;
    float delay = 0;
    bool canceled = false;
    int semaphore = 0;  // starts still outstanding
    bool paused = false;

    // Starts `sound` for the event `trigger` with the event's values.
    void SetUp(TazzoAudio& owner, std::shared_ptr<const TazzoAudioSound> sound, const std::string& trigger,
               float pan, float volume, float pitch);
    // A looping sound started again while it plays: one more start to cancel, and a fade-out
    // in progress turns into a fade-in from the level it reached.
    void Replay(const std::string& trigger);
    // One cancel; the last outstanding one stops the sound (fading out if the event says so).
    void Cancel(const std::string& trigger);
    // Stops at once and goes back to the pool; nothing for an object already returned.
    void Return();
    // The per-frame step with the frame time: delay, fades, natural end, volume.
    void Step(float dt);
    void Pause();
    void Resume();

    bool Active() const;
    bool DelayPending() const;
    // The volume the source plays at now: the sound volume through the fades.
    float PlayingVolume() const;

  private:
    TazzoAudio* owner_ = nullptr;
};
