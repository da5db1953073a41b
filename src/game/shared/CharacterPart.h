#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class SpriteRenderer;
}

// A piece of a chef that some skins cover (a hat under a hood, a tail under a costume).
class CharacterPart : public eng::Component {
  public:
    static eng::FieldTable<CharacterPart> Fields();  // the scene fields
    eng::SpriteRenderer* rend = nullptr;
    std::vector<int32_t> hideInSkins;  // skin ids that hide this part
};
