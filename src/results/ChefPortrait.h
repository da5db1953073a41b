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
//
// A skin adds its layers where the world figure has them (back behind everything, the body
// over the chef's, behind-eyes under the eyes, a sleeve on each arm, front over everything);
// a kigurumi hides the tail, body, ears, headgear and accessory. Empty names are no layer.
struct FigureSkin {
    std::string body, arms, back, front, behindEyes;
    bool kigurumi = false;
};
eng::Node* CreateChefFigure(int32_t chef, eng::Node& parent, const std::string& layer, bool happy,
                            const eng::SpriteAtlas* atlas, float scale, const FigureSkin* skin = nullptr);
