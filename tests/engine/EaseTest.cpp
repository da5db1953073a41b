/*
 * Compares easing curves with values worked out by hand. One table feeds two tests: the first
 * samples its curves at both ends, at the quarter points and outside the range, and the second
 * looks up their names. A third test covers the overshoot and the bounce arcs that the quarter
 * points miss.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <string_view>

using eng::Ease;

namespace {

struct EaseCase {
    std::string_view name;
    Ease ease;
    float at25, at50, at75;  // worked out by hand from the textbook formulas
};

// In and out curves mirror each other, in(t) = 1 - out(1 - t), which helps when checking a row:
// easeInBack at 0.25 is 1 - 1.0641366 = -0.0641366.
constexpr EaseCase kCases[] = {
    {"linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
    {"easeInOutCubic", Ease::EaseInOutCubic, 0.0625f, 0.5f, 0.9375f},      // 4t^3 | 1 - 4(1-t)^3
    {"easeOutExpo", Ease::EaseOutExpo, 0.8232233f, 0.96875f, 0.9944757f},  // 1 - 2^(-10t)
    {"easeOutBack", Ease::EaseOutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {"easeInBack", Ease::EaseInBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {"bounceOut", Ease::BounceOut, 0.47265625f, 0.765625f, 0.97265625f},
    {"easeOutCubic", Ease::EaseOutCubic, 0.578125f, 0.875f, 0.984375f},
    {"easeInCubic", Ease::EaseInCubic, 0.015625f, 0.125f, 0.421875f},
    {"easeOutQuad", Ease::EaseOutQuad, 0.4375f, 0.75f, 0.9375f},
    {"easeInOutSine", Ease::EaseInOutSine, 0.1464466f, 0.5f, 0.8535534f},  // (1 - cos(pi t)) / 2
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsFormulaAndRunsFromZeroToOne) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 0), 0);
        EXPECT_NEAR(eng::Evaluate(c.ease, 0.25f), c.at25, 1e-6);
        EXPECT_NEAR(eng::Evaluate(c.ease, 0.5f), c.at50, 1e-6);
        EXPECT_NEAR(eng::Evaluate(c.ease, 0.75f), c.at75, 1e-6);
        // The formula of easeOutExpo alone gives 1 - 2^(-10) = 0.99902 here, so the end must be
        // exact by other means.
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 1), 1);
        // Outside 0..1 the fraction is clamped, never extrapolated.
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, -0.5f), 0);
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 1.5f), 1);
    }
}

TEST(Ease, BackCurvesOvershootAndBounceLandsOnEveryArc) {
    // Land past the target and come back (the client's walk-in relies on exceeding 1.05).
    EXPECT_NEAR(eng::Evaluate(Ease::EaseOutBack, 0.6f), 1.0993517f, 1e-6);
    EXPECT_NEAR(eng::Evaluate(Ease::EaseInBack, 0.6f), -0.0290275f, 1e-6);
    // Third and fourth arcs of the bounce, and the touch-downs between arcs.
    EXPECT_NEAR(eng::Evaluate(Ease::BounceOut, 0.9f), 0.988125f, 1e-6);
    // The third arc ends at 2.5 / 2.75 = 0.909, so 0.9 lies in it and 0.95 in the fourth.
    EXPECT_NEAR(eng::Evaluate(Ease::BounceOut, 0.95f), 0.98453125f, 1e-6);
    for (float landing : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(eng::Evaluate(Ease::BounceOut, landing), 1, 1e-5) << landing;
}

TEST(Ease, NamesFromSceneDataMapToCurves) {
    for (const auto& c : kCases) EXPECT_EQ(eng::EaseFromName(c.name), c.ease) << c.name;
    // Names match exactly: other capitals or a trailing space give no curve.
    for (std::string_view bad : {"", "EaseOutBack", "easeoutback", "easeOutBounce", "linear "})
        EXPECT_FALSE(eng::EaseFromName(bad)) << '"' << bad << '"';
}
