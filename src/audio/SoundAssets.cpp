#include "audio/SoundAssets.h"

#include "engine/Log.h"

void SoundAssets::Bind(eng::AudioDevice* device, std::string assetFolder) {
    Reset();
    device_ = device;
    folder_ = std::move(assetFolder);
    if (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
}

eng::AudioClipId SoundAssets::Clip(const std::string& name) {
    if (!device_) return 0;
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    const eng::AudioClipId id = device_->LoadClip(Path("sound/" + name + ".wav"));
    if (!id) {
        eng::Log::Once("clip:" + name, "No sound clip named " + name);
        return 0;
    }
    clips_.emplace(name, id);
    return id;
}

std::string SoundAssets::Path(const std::string& relative) {
    return folder_ + "/" + relative;
}

void SoundAssets::Reset() {
    if (device_)
        for (auto& [name, id] : clips_) device_->DestroyClip(id);
    clips_.clear();
    device_ = nullptr;
    folder_.clear();
}
