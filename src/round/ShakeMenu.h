#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SpriteAtlas;
}  // namespace eng

// The pause panel's recipes page: every shake recipe the player has unlocked, its glass and
// the colour glyphs that make it, the same pictures as the colour buttons. Built each time
// the page opens, so a recipe unlocked since shows at once.
class ShakeMenu : public eng::Component {
  public:
    static eng::FieldTable<ShakeMenu> Fields();  // the scene fields
    eng::Node* list = nullptr;                   // the cells go here, left to right, top down
    int32_t columns = 4;
    const eng::SpriteAtlas* atlas = nullptr;

    void OnEnable() override;
    // The recipes shown, in the order of the page: recipe indexes of Cooking::milestonesShake.
    static std::vector<int32_t> Shown();

  private:
    void AddCell(int32_t recipe, int32_t slot);
};
