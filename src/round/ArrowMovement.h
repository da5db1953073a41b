#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

// Bobs the lesson arrow's child up and down around its parent's position.
class ArrowMovement : public eng::Component {
  public:
    static eng::FieldTable<ArrowMovement> Fields();  // the scene fields
    float movementScale = 1;
    float movementSpeed = 1;
    void Update() override;

  private:
    float seconds_ = 0;
};
