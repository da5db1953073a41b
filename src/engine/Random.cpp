/*
 * Turns a seed into a repeatable stream of 32-bit draws and scales single draws into floats and
 * integers.
 */
#include "engine/Random.h"

namespace eng {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances `seed` by reference, so the two calls give different words.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    // The high half of draw times span: Range(10, 20) with draw 0x80000000 gives 10 + 5 = 15.
    return int(int64_t(minInclusive) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The highest draws round up to 2^32 as floats, which makes t exactly 1.
    float t = float(NextU32()) * (1.0f / 4294967295.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace eng
