#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "audio/TazzoAudioData.h"
#include "engine/Component.h"

namespace eng {
class AudioSource;
}
class TazzoAudioInstance;

// The sound event system: game code sends named events (WEvent) and the sound data decides
// which sounds start, stop or fade. One instance lives in the permanent scene. Sounds that
// need no control play as one-shots on the component's own source; the others get a pooled
// playing object (TazzoAudioInstance). Fades, delays and natural ends run on the unscaled
// frame time, so a paused game (time scale 0) does not freeze the music's cross-fades.
class TazzoAudio : public eng::Component {
  public:
    // The sounds one definition is playing.
    struct TazzoAudioSoundEntry {
        std::shared_ptr<const TazzoAudioSound> template_;  // "template" is a keyword
        std::vector<TazzoAudioInstance*> instances;

        void Subscribe(TazzoAudio& audio);
        void Unsubscribe(TazzoAudio& audio);
        void ReceiveEvent(TazzoAudio& audio, const std::string& trigger, float pan, float volume,
                          float pitch);
        void Update(float dt);
        // The first object still playing (source enabled), or null.
        TazzoAudioInstance* FirstPlaying() const;

      private:
        void StartSound(TazzoAudio& audio, const std::string& trigger, float pan, float volume, float pitch);
        bool NeedsOwnObject(float pitch) const;
        std::vector<std::string> ListenedNames() const;
    };

    static inline TazzoAudio* instance = nullptr;
    static inline float sfxVolume = 1;
    static inline float musicVolume = 1;
    // Every sound event sent, known or not, as it is sent (tests and the harness listen).
    static inline eng::Signal<const std::string&> sent{"audio.sent"};

    std::shared_ptr<TazzoAudioData> data;
    std::map<std::string, std::vector<TazzoAudioSoundEntry*>> subscription;
    std::vector<std::unique_ptr<TazzoAudioSoundEntry>> sounds;  // in data order
    std::deque<TazzoAudioInstance*> freeInstances;              // reused first in, first out
    eng::AudioSource* source = nullptr;                         // plays the one-shots

    // The one entry point for game code; ignored while no TazzoAudio exists.
    static void WEvent(const std::string& trigger, float pan = 0, float volume = 1, float pitch = 1);
    void ReceiveEvent(const std::string& trigger, float pan, float volume, float pitch);
    // Loads "TazzoAudio/data" and applies it. Throws eng::DataError for a bad asset.
    void Reload();
    void LoadData(std::shared_ptr<TazzoAudioData> newData);

    void Pause();
    void Resume();
    // Cancels, with the event "none", every playing object of every sound that is not music.
    void DestroyAllSounds();
    // Sends the sound's first start event to its own entry only.
    void PlaySound(const TazzoAudioSound& sound);
    // Sends the sound's first cancel event (if it listens to cancels) to its own entry only.
    void CancelSound(const TazzoAudioSound& sound);

    // The round's pause panel: pauses the first playing object of the second sound of the
    // data (the round's music), and resumes that same entry's first object afterwards.
    void PauseSecondSound();
    void ResumePausedEntry();

    // Volume of a sound for an event volume: the sound's own volume unless volumeAuto, and
    // the music or effects volume.
    static float SoundVolume(const TazzoAudioSound& sound, float eventVolume);
    // A pitch drawn from the sound's range, through the world's one random source.
    float RandomPitch(const TazzoAudioSound& sound);
    // The clip to play: the main clip, or one of it and its variations drawn uniformly.
    eng::AudioClipId ChooseClip(const TazzoAudioSound& sound);
    // A pooled playing object: the oldest idle one, or a new "TazzoSound" child.
    TazzoAudioInstance& TakeInstance();

    // Resets the static volumes (the instance clears itself when destroyed).
    static void Reset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    TazzoAudioSoundEntry* EntryOf(const TazzoAudioSound& sound) const;
    TazzoAudioSoundEntry* pausedEntry_ = nullptr;
};
