#pragma once
#include <cstdint>
#include <vector>

namespace eng {
class Image;
class SpriteAtlas;
}  // namespace eng

// A skin drawn flat in a popup: the costume's layers over a mannequin, by image, each image
// standing at its layer's anchor in the chefs' frame.
struct SkinLook {
    eng::Image *body, *back, *front, *behindEyes;
    std::vector<eng::Image*> hands;
};

// Shows skin `id`'s sprites in `look`; a layer the skin leaves empty is hidden.
void DressSkinLook(const SkinLook& look, int32_t id, const eng::SpriteAtlas& atlas);
