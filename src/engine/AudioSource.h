#pragma once
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace eng {

template <class C>
class FieldTable;

// Plays clips through the world's audio device (services().audio; without one it stays
// silent and never reports playing). The fields may be changed at any time: Play and
// PlayOneShot use them at once, and a sound already playing follows them from the next
// frame's Update. A source that is disabled, or whose node is inactive, does not play:
// disabling stops it (enabling again does not resume), and Play is ignored while disabled.
// The audio device must outlive the source.
class AudioSource : public Component {
  public:
      static FieldTable<AudioSource> Fields();  // the scene fields
    ~AudioSource() override;

    AudioClipId clip = 0;
    bool loop = false;
    float pitch = 1;      // playback rate, 0 .. 3
    float volume = 1;     // 0 .. 1
    float panStereo = 0;  // -1 left .. 1 right
    int priority = 128;   // 0 most important .. 256 least

    // Starts `clip` from its beginning, restarting it if it plays.
    void Play();
    // Plays a clip once over whatever this source plays, at volume × volumeScale; several
    // one-shots may sound together. Stop ends them too.
    void PlayOneShot(AudioClipId oneShotClip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot sounds; false when paused, stopped or ended.
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The device voice, made on first use; 0 when the world has no audio device.
    AudioVoiceId Voice();
    void PushSettings();
    void ReleaseVoice();

    AudioDevice* device_ = nullptr;
    AudioVoiceId voice_ = 0;
    VoiceSettings pushed_;
};

}  // namespace eng
