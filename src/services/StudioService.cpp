/*
 * Holds the service's location in static state filled by Bind from the settings file. A SetHost
 * call must follow Bind, which clears the host.
 */
#include "services/StudioService.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"

void StudioService::Bind(eng::World& world) {
    world_ = &world;
    // Defaults come first, so a missing platform or unreadable file leaves nothing from an earlier
    // bind.
    host_.clear();
    remoteConfigPath_ = kDefaultRemoteConfigPath;
    eng::Platform* platform = world.services().platform;
    if (!platform) return;
    try {
        nlohmann::json file = eng::DataNode::ReadAsset(*platform, kConfigFile, kConfigFile);
        const eng::DataNode settings(file, kConfigFile, "");
        SetHost(settings.String("host", ""));
        remoteConfigPath_ = settings.String("remoteConfigPath", kDefaultRemoteConfigPath);
    } catch (const eng::DataError& e) {
        eng::Log::Write(std::string("[STUDIO] ") + e.what());
    }
}

// Url joins host and path directly, so trailing slashes go; a host of slashes alone ends up empty,
// meaning not configured.
void StudioService::SetHost(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    host_ = std::move(host);
}

void StudioService::Reset() {
    world_ = nullptr;
    host_.clear();
    remoteConfigPath_ = kDefaultRemoteConfigPath;
}

eng::World& StudioService::World() {
    if (!world_) throw std::logic_error("the studio's web service is used before Game binds a world");
    return *world_;
}
