#pragma once
#include <cstdint>
#include <string>

namespace eng {
class Node;
class SpriteAtlas;
}  // namespace eng

// A chef figure for the results panels: a still portrait put together from the chef's parts in
// the atlas (UI images at the parts' anchors, arms down, the happy face when asked). Null
// without an atlas.
eng::Node* CreateChefFigure(int32_t chef, eng::Node& parent, const std::string& layer, bool happy,
                            const eng::SpriteAtlas* atlas, float scale);
