#pragma once
#include <vector>

namespace eng {

// A key of an animation curve. Tangents are slopes (value per second of curve time); an
// infinite tangent on either side of a segment turns it into a step.
struct Keyframe {
    float time, value, inTangent = 0, outTangent = 0;
};

// A curve drawn in a curve editor, set in scene data: cubic Hermite segments between keys,
// each using the left key's outTangent and the right key's inTangent. Outside the key range
// the value holds at the first or last key; an empty curve is 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here (stable for equal times)

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat at both ends

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
