#include "engine/Curve.h"

#include <gtest/gtest.h>

#include <limits>

using eng::AnimationCurve;
using eng::Keyframe;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& c, std::initializer_list<Sample> samples) {
    for (auto s : samples) EXPECT_NEAR(c.Evaluate(s.time), s.value, 1e-5) << "at " << s.time;
}
}  // namespace

TEST(AnimationCurve, LinearKeysGiveAStraightLineClampedOutsideTheKeys) {
    SCOPED_TRACE("linear");
    ExpectSamples(AnimationCurve::Linear(1, 2, 3, 6),
                  {{-5, 2}, {1, 2}, {1.5f, 3}, {2, 4}, {2.75f, 5.5f}, {3, 6}, {10, 6}});
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
    // 3s^2 - 2s^3 of the way: 0.15625 at a quarter, half at the middle.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 10), {{0.5f, 1.5625f}, {1, 5}, {1.5f, 8.4375f}});
}

TEST(AnimationCurve, TangentsAreSlopesPerSecondOfCurveTime) {
    // A two-second segment from 0 to 0: the slope 2 leaving the first key lifts the middle
    // to (s^3 - 2s^2 + s) * slope * span = 0.125 * 2 * 2; the same slope arriving at the
    // second key lowers it by as much.
    ExpectSamples(AnimationCurve({{0, 0, 0, 2}, {2, 0}}), {{1, 0.5f}});
    ExpectSamples(AnimationCurve({{0, 0}, {2, 0, 2, 0}}), {{1, -0.5f}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    const AnimationCurve outStep({{0, 1, 0, kInf}, {1, 5}, {2, 9}});
    ExpectSamples(outStep, {{0.5f, 1}, {0.999f, 1}, {1, 5}});
    ExpectSamples(outStep, {{1.5f, 7}});  // only that segment steps
    ExpectSamples(AnimationCurve({{0, 1}, {1, 5, -kInf, 0}}), {{0.5f, 1}, {1, 5}});
}

TEST(AnimationCurve, KeysAreSortedAndDegenerateCurvesAreConstant) {
    const AnimationCurve c({{2, 20}, {0, 0}, {1, 10}});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[2].time, 2);
    ExpectSamples(c, {{0.5f, 5}, {1, 10}, {1.5f, 15}});

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    ExpectSamples(AnimationCurve({{4, 7, 1, 1}}), {{0, 7}, {4, 7}, {9, 7}});
}
