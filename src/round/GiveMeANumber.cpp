/*
 * Gathers the allowed values with their weights, then walks the running total until it reaches a
 * single random draw.
 */
#include "round/GiveMeANumber.h"

#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"

int32_t GiveMeANumber(eng::Random& random, int32_t from, int32_t to, const std::set<int32_t>& excluded,
                      const std::vector<float>* probs) {
    constexpr int32_t none = std::numeric_limits<int32_t>::min();
    // Widened to 64 bits so that the size of a very wide range does not overflow.
    if (probs && static_cast<int64_t>(probs->size()) != int64_t{to} - from + 1) {
        eng::Log::Write("mismatch between pobabilities and numbers qty");
        return none;
    }
    std::vector<std::pair<int32_t, float>> candidates;
    float sum = 0;
    for (int32_t n = from; n <= to; ++n) {
        if (excluded.count(n)) continue;
        // Weights are looked up by the value itself (callers start at 0).
        float w = probs ? (*probs)[static_cast<size_t>(n - from)] : 1.f;
        candidates.emplace_back(n, w);
        sum += w;
    }
    if (candidates.empty()) return none;
    // With weights 1, 3 and 2 the sum is 6, and a draw of 3.5 passes the first total, 1, and stops
    // at the second, 4.
    float r = random.Range(0.f, sum);
    float running = 0;
    for (auto& [n, w] : candidates) {
        running += w;
        if (r <= running) return n;
    }
    return candidates.back().first;  // rounding at the top end
}
