#pragma once
#include "engine/Component.h"

// Bobs the lesson arrow's child up and down around its parent's position.
class ArrowMovement : public eng::Component {
  public:
    float movementScale = 1;
    float movementSpeed = 1;
    void Update() override;

  private:
    float seconds_ = 0;
};
