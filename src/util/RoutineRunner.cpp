/*
 * Each call adds a new node to the permanent scene and returns its runner.
 */
#include "util/RoutineRunner.h"

#include "engine/Node.h"
#include "engine/World.h"

RoutineRunner& RoutineRunner::Create(eng::World& world) {
    eng::Node& node = world.CreateNode("RoutineRunner", nullptr, &world.PermanentScene());
    return node.Add<RoutineRunner>();
}
