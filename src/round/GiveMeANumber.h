#pragma once
#include <cstdint>
#include <set>
#include <vector>

namespace eng {
class Random;
}

// The weighted pick: a value of from..to not in `excluded`, with chance proportional to
// probs[value] (every value weighs 1 when probs is null). Returns INT32_MIN when nothing is
// left, and also, with the log line "mismatch between pobabilities and numbers qty", when
// probs does not have one weight per value.
int32_t GiveMeANumber(eng::Random& random, int32_t from, int32_t to, const std::set<int32_t>& excluded,
                      const std::vector<float>* probs);
