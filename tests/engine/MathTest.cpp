// The whole-number helpers the drawing rounds with agree with the standard library's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Math.h"

using namespace eng;

TEST(WholeNumbers, RoundFloorAndCeilAgreeWithTheLibrary) {
    const float cases[] = {0.f,    -0.f,    0.5f,      -0.5f,      1.5f,       -1.5f,     2.5f,       -2.5f,
                           0.49999997f, -0.49999997f, 3.7f, -3.7f, 195.0f, 1079.5f, -8.25f, 8388607.5f,
                           16777216.f, 999999936.f, -999999936.f, 2e9f, -2e9f, std::nextafter(1.f, 0.f)};
    for (float v : cases) {
        EXPECT_EQ(RoundToInt(v), int(std::lround(v))) << v;
        EXPECT_EQ(RoundWhole(v), std::round(v)) << v;
        if (std::fabs(v) < 2e9f) {  // an int holds the library's answer
            EXPECT_EQ(FloorToInt(v), int(std::floor(v))) << v;
            EXPECT_EQ(CeilToInt(v), int(std::ceil(v))) << v;
        }
    }
}
