/*
 * Checks that ManualClock::Parse turns ISO text into the right instant and local calendar fields,
 * and refuses malformed text.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

using eng::ManualClock;

TEST(Clock, ParsesIsoWithOffsetAndCivilRoundTrips) {
    auto c = ManualClock::Parse("2026-12-23T10:30:00+01:00");
    ASSERT_TRUE(c);
    // 10:30 at an offset of +01:00 is 09:30 UTC.
    EXPECT_EQ(int64_t(c->UtcSeconds()), eng::UtcFromCivil(2026, 12, 23, 9, 30, 0));
    auto lt = c->Local();
    EXPECT_EQ(lt.year, 2026);
    EXPECT_EQ(lt.month, 12);
    EXPECT_EQ(lt.day, 23);
    EXPECT_EQ(lt.hour, 10);
    EXPECT_EQ(lt.weekday, 3);  // a Wednesday
    EXPECT_EQ(lt.utcOffsetSeconds, 3600);
}

TEST(Clock, RejectsMalformedInstants) {
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-12-23 10:30:00", "2026-12-23T10:30:00+1", "x"})
        EXPECT_FALSE(ManualClock::Parse(bad)) << bad;
    EXPECT_TRUE(ManualClock::Parse("1969-12-31T23:59:59Z"));
    // A second before 1970 must still give a Wednesday.
    EXPECT_EQ(ManualClock::Parse("1969-12-31T23:59:59Z")->Local().weekday, 3);
}
