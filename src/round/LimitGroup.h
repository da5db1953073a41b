#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng

// A screen area a lesson step points at: the arrow goes to its top edge, the spotlight to
// the group's own position.
class LimitGroup : public eng::Component {
  public:
    static eng::FieldTable<LimitGroup> Fields();  // the scene fields
    eng::Node* top = nullptr;
    eng::Node* bottom = nullptr;
    eng::Node* left = nullptr;
    eng::Node* right = nullptr;
};
