/*
 * Turns a time fraction into an eased one with a closed formula per curve, and looks curves up by
 * their scene data names. The two halves share only the enum, so a new curve needs both a case in
 * Evaluate and a row in kNames.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolic arcs, each bounce a quarter as high as the last, landing at 1 / 2.75,
// 2 / 2.75, 2.5 / 2.75 and 1.
float BounceOutAt(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d. The later arcs join there
    // too: the second starts half a unit from its centre, giving 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float centre, float top) { return n * (t - centre / d) * (t - centre / d) + top; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

constexpr std::pair<std::string_view, Ease> kNames[] = {
    {"linear", Ease::Linear},
    {"easeInOutCubic", Ease::EaseInOutCubic},
    {"easeOutExpo", Ease::EaseOutExpo},
    {"easeOutBack", Ease::EaseOutBack},
    {"easeInBack", Ease::EaseInBack},
    {"bounceOut", Ease::BounceOut},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeInCubic", Ease::EaseInCubic},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeInOutSine", Ease::EaseInOutSine},
};

}  // namespace

float Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;  // time left
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::EaseInOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::EaseOutExpo:
            // The formula alone would end at 1 - 2^-10, about 0.999, so the end is returned as
            // exactly 1.
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::EaseOutBack:
            return 1 - (kBack + 1) * u * u * u + kBack * u * u;
        case Ease::EaseInBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::BounceOut:
            return BounceOutAt(t);
        case Ease::EaseOutCubic:
            return 1 - u * u * u;
        case Ease::EaseInCubic:
            return t * t * t;
        case Ease::EaseOutQuad:
            return 1 - u * u;
        case Ease::EaseInOutSine:
            return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace eng
