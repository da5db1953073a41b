#pragma once
#include <string>

namespace eng {
class World;
}

// Where the studio's web service is: its host (scheme and address, no trailing slash), read
// from <assets>/services/studio.json and replaceable from the command line, and the world
// whose HTTP client reaches it. While no host is configured nothing is ever requested.
//
// Binding: Game binds the world when it builds it; the host (GameHost) may then SetHost.
class StudioService {
  public:
    static constexpr const char* kConfigFile = "services/studio.json";

    static void Bind(eng::World& world);
    static void SetHost(std::string host);
    static void Reset();

    static bool Configured() { return !host_.empty(); }
    // Where the host serves the game's remote configuration document ("remoteConfigPath").
    static const std::string& RemoteConfigPath() { return remoteConfigPath_; }
    static const std::string& Host() { return host_; }
    // The host followed by `path` ("/activeG_ANDROID").
    static std::string Url(const std::string& path) { return host_ + path; }
    // The bound world; asking while unbound is a programming error (std::logic_error).
    static eng::World& World();

  private:
    static inline eng::World* world_ = nullptr;
    static inline std::string host_;
    static constexpr const char* kDefaultRemoteConfigPath = "/tuppino_config.json";
    static inline std::string remoteConfigPath_ = kDefaultRemoteConfigPath;
};
