#pragma once
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng
class SkinPanel;

// One page of the skins panel: up to eight tiles and, on the first page, the tile for wearing
// no skin.
class SkinMenuPage : public eng::Component {
  public:
    static eng::FieldTable<SkinMenuPage> Fields();  // the scene fields
    std::vector<SkinPanel*> panels;
    eng::Node* nullPanel = nullptr;
};
