#pragma once
#include <cstdint>

namespace eng {

// The one seedable source every random draw in the game goes through. The generator
// (xoshiro128**) and the conversions are our own so that a seed gives the same game on
// every compiler and platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform float in [0, 1).
    float Value();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    uint32_t s_[4];
};

}  // namespace eng
