#pragma once
#include "engine/Component.h"

namespace eng {
class Node;
}

// A screen area a lesson step points at: the arrow goes to its top edge, the spotlight to
// the group's own position.
class LimitGroup : public eng::Component {
  public:
    eng::Node* top = nullptr;
    eng::Node* bottom = nullptr;
    eng::Node* left = nullptr;
    eng::Node* right = nullptr;
};
