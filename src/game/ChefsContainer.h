#pragma once
#include "engine/Component.h"

// Holder of the main screen's chefs; the end of their intro animation lets the player in.
class ChefsContainer : public eng::Component {
  public:
    void AllowInteraction();
};
