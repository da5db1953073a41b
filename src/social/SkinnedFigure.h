#pragma once
#include <cstdint>
#include <string>

namespace eng {
class Node;
class SceneLoader;
}  // namespace eng

// A happy chef figure for the social screens, inside the UI node `parent`, dressed in skin
// `skin` from the skin catalogue (-1: none).
eng::Node* CreateSkinnedFigure(int32_t chef, eng::Node& parent, const std::string& layer,
                               eng::SceneLoader& loader, float scale, int32_t skin);
