/*
 * Turns sound names into loaded clips and reads sound data through one static binding. Bind has to
 * come first: without it Clip gives 0 and ReadData throws. The clip map belongs to the bound
 * device, so the two are dropped together.
 */
#include "audio/SoundAssets.h"

#include "engine/AssetReader.h"
#include "engine/DataReader.h"
#include "engine/Log.h"

void SoundAssets::Bind(eng::AudioDevice* device, const eng::AssetReader* assets) {
    // Destroys the old clips while device_ still points to the device that loaded them.
    Reset();
    device_ = device;
    assets_ = assets;
}

eng::AudioClipId SoundAssets::Clip(const std::string& name) {
    if (!device_) return 0;
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // Every sound is cooked to Ogg Vorbis (assets/sound/CMakeLists.txt).
    const std::string file = "sound/" + name + ".ogg";
    const eng::AudioClipId id = assets_ ? device_->LoadClip(assets_->AssetPath(file)) : 0;
    if (!id) {
        eng::Log::Once("clip:" + name, "No sound clip named " + name);
        // The failure is not stored, so a later request tries to load the clip again.
        return 0;
    }
    clips_.emplace(name, id);
    return id;
}

nlohmann::json SoundAssets::ReadData(const std::string& relative) {
    if (!assets_) throw eng::DataError(relative + ": cannot be read (no assets are bound)");
    return eng::DataNode::ReadAsset(*assets_, relative, relative);
}

void SoundAssets::Reset() {
    if (device_)
        for (auto& [name, id] : clips_) device_->DestroyClip(id);
    clips_.clear();
    device_ = nullptr;
    assets_ = nullptr;
}
