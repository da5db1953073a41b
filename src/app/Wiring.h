#pragma once

namespace eng {
class World;
}

// The one place where the subsystems are connected: what a lower subsystem tells (its
// signals) reaches the listeners above it, each connection made when its listener wakes up
// and ending with the listener's node. Lists every connection the game needs, so that the
// game controller's start fails loudly when one is missing.
void WireGame(eng::World& world);
