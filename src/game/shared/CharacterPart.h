#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace eng {
class SpriteRenderer;
}

// A piece of a chef that some skins cover (a hat under a hood, a tail under a costume).
class CharacterPart : public eng::Component {
  public:
    eng::SpriteRenderer* rend = nullptr;
    std::vector<int32_t> hideInSkins;  // skin ids that hide this part
};
