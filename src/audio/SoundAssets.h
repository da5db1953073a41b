#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/AudioDevice.h"

namespace eng {
class AssetReader;
}

// Where the sound system finds its assets, and the clips loaded so far: clip NAME is the
// cooked asset "sound/NAME.ogg", loaded once and kept until Reset. Bound by the Game object
// to the world's audio device and the platform's assets; scene files name clips the same way.
class SoundAssets {
  public:
    static void Bind(eng::AudioDevice* device, const eng::AssetReader* assets);
    // The clip, loading it on first use; 0 (logged once) when it cannot be loaded or nothing is bound.
    static eng::AudioClipId Clip(const std::string& name);
    // A sound data file ("TazzoAudio/data.json"); DataError when it cannot be read or no
    // assets are bound.
    static nlohmann::json ReadData(const std::string& relative);
    // Destroys the loaded clips and forgets the binding. The device must still exist.
    static void Reset();

  private:
    static inline eng::AudioDevice* device_ = nullptr;
    static inline const eng::AssetReader* assets_ = nullptr;
    static inline std::map<std::string, eng::AudioClipId> clips_;
};
