#pragma once
#include "engine/Math.h"

// Off-screen spots, in world units, where things not in use wait instead of being destroyed
// (the portrait camera sees about six units around the origin).
// Screens: HUDs and panels.
inline constexpr eng::Vec3 kScreenParking{20, 20, 0};
// Figures and sprites: chefs, coin sprites, the lesson arrow.
inline constexpr eng::Vec3 kSpriteParking{30, 30, 0};
