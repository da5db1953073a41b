#pragma once
#include <string>

#include "engine/AssetReader.h"

namespace plat {

// The game's data files as plain files under a folder: the desktop's asset reader. Paths
// must stay inside the folder (no absolute paths, no ".."), as they would inside a package.
class AssetFolder : public eng::AssetReader {
  public:
    explicit AssetFolder(std::string root) : root_(std::move(root)) {}

    std::optional<std::string> ReadAsset(const std::string& relative) const override;
    std::string AssetPath(const std::string& relative) const override { return root_ + "/" + relative; }

  private:
    std::string root_;
};

// The installed layout: the cooked assets in ../share/tuppino beside the folder of the running
// executable, in the build tree (bin/, share/tuppino/) as after `cmake --install`, wherever the
// tree has been moved.
std::string InstalledAssetFolder();

}  // namespace plat
