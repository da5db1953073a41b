// The machine's clock turns local civil times into UTC by the zone's rules for that date, so a
// daylight-saving change day has its own offsets on each side of the change.
#include <gtest/gtest.h>

#include "../support/ZonedClock.h"
#include "engine/Clock.h"
#include "platform/os/SystemClock.h"

namespace {

TEST(SystemClock, LocalMidnightAndNoonOnADaylightSavingChangeDay) {
    const TimeZone zone(kCentralEurope);
    const plat::SystemClock clock;
    struct Case {
        int month, day, hour;
        int64_t utc;
    };
    const Case cases[] = {
        {3, 29, 0, eng::UtcFromCivil(2026, 3, 28, 23, 0, 0)},   // still +1 at midnight
        {3, 29, 12, eng::UtcFromCivil(2026, 3, 29, 10, 0, 0)},  // +2 by noon
        {10, 25, 0, eng::UtcFromCivil(2026, 10, 24, 22, 0, 0)},
        {10, 25, 12, eng::UtcFromCivil(2026, 10, 25, 11, 0, 0)},
        {7, 1, 12, eng::UtcFromCivil(2026, 7, 1, 10, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clock.UtcFromLocal(2026, c.month, c.day, c.hour, 0, 0), c.utc)
            << c.month << "-" << c.day << " " << c.hour;
    // The period of that change day is 11 hours long before noon and 12 after it.
    EXPECT_EQ(clock.UtcFromLocal(2026, 3, 29, 12, 0, 0) - clock.UtcFromLocal(2026, 3, 29, 0, 0, 0),
              11 * 3600);
}

TEST(SystemClock, AFixedOffsetClockSubtractsItsOffset) {
    const eng::ManualClock clock(0, 3600);
    EXPECT_EQ(clock.UtcFromLocal(2026, 3, 29, 12, 0, 0), eng::UtcFromCivil(2026, 3, 29, 11, 0, 0));
}

}  // namespace
