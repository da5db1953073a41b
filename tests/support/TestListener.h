#pragma once
#include "engine/Component.h"
#include "engine/World.h"

// A component for a test to connect signals with: the connections end with its node, as a
// real listener's do.
struct TestListener : eng::Component {};

inline TestListener& MakeListener(eng::World& world, const std::string& name = "TestListener") {
    return world.CreateNode(name).Add<TestListener>();
}
