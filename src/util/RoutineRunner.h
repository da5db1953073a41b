#pragma once
#include "engine/Component.h"

namespace eng {
class World;
}

// A permanent object to run timed routines on when no other object is at hand (web reads
// that outlive the screen that asked for them). Start them with the world's scheduler and
// the runner's node as owner.
class RoutineRunner : public eng::Component {
  public:
    // Creates the object in the permanent scene, which survives every scene change.
    static RoutineRunner& Create(eng::World& world);
};
