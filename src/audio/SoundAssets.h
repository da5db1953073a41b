#pragma once
#include <map>
#include <string>

#include "engine/AudioDevice.h"

// Where the sound system finds its assets, and the clips loaded so far: clip NAME is the
// cooked file "sound/NAME.wav" under the asset folder, loaded once and kept until Reset.
// Bound by the Game object to the world's audio device; scene files name clips the same way.
class SoundAssets {
  public:
    static void Bind(eng::AudioDevice* device, std::string assetFolder);
    // The clip, loading it on first use; 0 (logged once) when it cannot be loaded or nothing is bound.
    static eng::AudioClipId Clip(const std::string& name);
    // Path of a cooked asset ("TazzoAudio/data.json").
    static std::string Path(const std::string& relative);
    // Destroys the loaded clips and forgets the binding. The device must still exist.
    static void Reset();

  private:
    static inline eng::AudioDevice* device_ = nullptr;
    static inline std::string folder_;
    static inline std::map<std::string, eng::AudioClipId> clips_;
};
