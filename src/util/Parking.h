#pragma once
#include "engine/Math.h"

namespace eng {
class Node;
}

// Off-screen spots, in world units, where things not in use wait instead of being destroyed
// (the portrait camera sees about six units around the origin).
// Screens: HUDs and panels.
inline constexpr eng::Vec3 kScreenParking{20, 20, 0};
// Figures and sprites: chefs, coin sprites, the lesson arrow.
inline constexpr eng::Vec3 kSpriteParking{30, 30, 0};
// Canvas units per world unit at the reference resolution (1920 units over a size-5 camera), so
// a parked UI screen sits where a parked world object would.
inline constexpr float kCanvasUnitsPerWorldUnit = 192;

// Puts a screen at its parking spot (a UI node by its anchored position), or back on screen.
void Park(eng::Node& node);
void Unpark(eng::Node& node);
