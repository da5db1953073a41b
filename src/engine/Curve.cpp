/*
 * Evaluates keyframed curves: the constructor puts the keys in time order, which Evaluate's binary
 * search relies on, and the two factories build two-key curves through it.
 */
#include "engine/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b] with a.time <= time < b.time; b.time > a.time, so span > 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = next[-1];
    const Keyframe& b = *next;
    // An infinite slope would turn the cubic into infinity or NaN, so the segment holds a's value
    // until time reaches b.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span, s2 = s * s, s3 = s2 * s;
    // Slopes are per second, so span scales them to the segment's 0..1. EaseInOut(0, 0, 1, 1) at
    // 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
           (3 * s2 - 2 * s3) * b.value + (s3 - s2) * b.inTangent * span;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // t0 and t1 must differ, as their distance is the divisor.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

}  // namespace eng
