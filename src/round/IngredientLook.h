#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace eng {
class Node;
class SpriteAtlas;
struct Sprite;
}  // namespace eng

// The pictures of the round's items: the restaurant's kitchen art when the atlas has it
// ("kitchen/<r>/ingredient_<i>", "icon_<i>", "extra_<i>", "cream"), otherwise a tinted
// square with the item's name, so a round reads without its art.
class IngredientLook {
  public:
    enum class Kind { Layer, Icon, Extra, Cream, Sirup, Milk };

    const eng::SpriteAtlas* atlas = nullptr;
    const eng::Sprite* fallback = nullptr;
    int32_t restaurant = 0;

    // A new UI node under `parent` showing the item, `scale` times its design size.
    eng::Node& Make(eng::Node& parent, Kind kind, int32_t index, float scale) const;
    // Height from a burger layer's foot to where the next layer stands, canvas units.
    static float NextPivot(int32_t ingredient);

  private:
    const eng::Sprite* Find(const std::string& name) const;
};
