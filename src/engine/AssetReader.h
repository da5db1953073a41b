#pragma once
#include <optional>
#include <string>

namespace eng {

// The game's data files by their path under the asset root ("scenes/main.json"). A desktop
// reads them from a folder; Android reads them from inside the package, so game and engine
// code never open asset files themselves.
class AssetReader {
  public:
    virtual ~AssetReader() = default;
    // The file's bytes; nullopt when there is no such file or it cannot be read.
    virtual std::optional<std::string> ReadAsset(const std::string& relative) const = 0;
    // Where that file is: for messages, and for backends that load by path (fonts, images, clips).
    virtual std::string AssetPath(const std::string& relative) const = 0;
};

}  // namespace eng
