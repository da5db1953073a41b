/*
 * Checks the time reads of Tools against a clock moved by hand, and its text and power helpers
 * against tables. The fixture lends Tools the addresses of its own clock and frame counter, so a
 * test changes either and simply reads again. Tools holds that binding between calls, so it is
 * reset before the fixture's members go away.
 */
#include "util/Tools.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/Clock.h"

namespace {

class ToolsTest : public ::testing::Test {
  protected:
    void SetUp() override { Tools::Bind(&clock, &frame); }
    void TearDown() override { Tools::Reset(); }

    eng::ManualClock clock{0};
    int64_t frame = 1;
};

TEST_F(ToolsTest, NowSecondsIsReadOncePerFrame) {
    clock.Set(1000.9);
    EXPECT_EQ(Tools::NowSeconds(), 1000);
    clock.Set(1001.2);  // a second boundary passes within the frame
    EXPECT_EQ(Tools::NowSeconds(), 1000);
    ++frame;
    EXPECT_EQ(Tools::NowSeconds(), 1001);
}

TEST_F(ToolsTest, TheFirstReadIsRealEvenBeforeTheFirstFrame) {
    frame = 0;
    clock.Set(1766485800.5);
    // Frame 0 must not be mistaken for a frame already cached, or this would return a stale value
    // in place of the clock's.
    EXPECT_EQ(Tools::NowSeconds(), 1766485800);
    Tools::Bind(&clock, &frame);  // a new world forgets the old cache
    clock.Set(5);
    EXPECT_EQ(Tools::NowSeconds(), 5);
}

TEST_F(ToolsTest, WithoutFrameCounterEveryReadIsFresh) {
    Tools::Bind(&clock, nullptr);
    clock.Set(10.5);
    EXPECT_EQ(Tools::NowSeconds(), 10);
    clock.Set(11.5);
    EXPECT_EQ(Tools::NowSeconds(), 11);
}

TEST_F(ToolsTest, NowDaysCountsWholeUtcDaysOnEveryCall) {
    // The fraction is dropped: 86399.9 s is still day 0, and 86400 starts day 1.
    clock.Set(86399.9);
    EXPECT_EQ(Tools::NowDays(), 0);
    clock.Set(86400);
    EXPECT_EQ(Tools::NowDays(), 1);  // same frame, fresh read
    clock.Set(double(eng::UtcFromCivil(2026, 12, 23, 23, 59, 59)));
    EXPECT_EQ(Tools::NowDays(), eng::UtcFromCivil(2026, 12, 23, 0, 0, 0) / 86400);
}

TEST(ToolsText, SecondsToText) {
    struct Case {
        int64_t seconds;
        bool hours, minutes;
        const char* expected;
    };
    // Larger units appear when the value needs them or a flag asks: 3725 is 1 h, 2 min and 5 s.
    // Asking for hours brings the minutes too.
    const Case cases[] = {
        {3725, false, false, "01:02:05"},
        {65, false, false, "01:05"},
        {5, false, true, "00:05"},
        {5, true, true, "00:00:05"},
        {5, false, false, "05"},
        {0, false, false, "00"},
        {59, false, false, "59"},
        {3600, false, false, "01:00:00"},
        {3605, false, false, "01:00:05"},
        {5, true, false, "00:00:05"},
        {360000, false, false, "100:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tools::SecondsToText(c.seconds, c.hours, c.minutes), c.expected)
            << c.seconds << " " << c.hours << " " << c.minutes;
}

TEST(ToolsText, Power2TakesTheShiftModulo32) {
    // Only the low five bits count, so 33 acts as 1 and -1 as 31. A plain C++ shift by such
    // amounts would be undefined.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},          {1, 2},  {10, 1024}, {30, 1 << 30},
                                                 {31, INT32_MIN}, {32, 1}, {33, 2},    {-1, INT32_MIN}};
    for (const auto& [power, expected] : cases) EXPECT_EQ(Tools::Power2(power), expected) << power;
}

}  // namespace
