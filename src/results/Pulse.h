#pragma once
#include "engine/Math.h"

// The scale of an offered button: lerp(0.9, 1.1, pingpong(2 s, 1)), s the seconds since the
// scene loaded.
// With reduced motion (`still`) the button stays at its size.
inline eng::Vec3 Pulse(float s, bool still) {
    if (still) return {1, 1, 1};
    const float k = eng::Lerp(0.9f, 1.1f, eng::PingPong(2 * s, 1));
    return {k, k, 1};
}
