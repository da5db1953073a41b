// The event's countdown: the seconds to the month's end and the long duration text.
#include <gtest/gtest.h>

#include "quests/QuestController.h"
#include "skins/SpecialEventController.h"

namespace {
constexpr int64_t kDec31_2026_2300 = 1798758000;  // 2026-12-31 23:00:00 UTC
}

TEST(SpecialEventTime, TheLongTextShowsOnlyThePiecesThatCount) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{3600 + 60 + 1, "1h:1m:1s"},
                 {86400 + 3600 + 60 + 1, "1d:1h:1m"},
                 {86400 + 60, "1d1m"},
                 {59, "59s"},
                 {3600, "1h"},
                 {86400, "1d"},
                 {120, "2m"},
                 {0, ""},
                 {-5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(QuestController::TimeLeftToStringLong(c.seconds), c.text) << c.seconds;
}

TEST(SpecialEventTime, TheMonthEndsAtUtcMidnightOrElseAtTheLocalOne) {
    // December 31 at 23:00 UTC on a UTC device: one hour, to January 1 of the next year.
    EXPECT_EQ(SpecialEventController::SecondsLeft(kDec31_2026_2300, 2026, 12, 0), 3600);
    // Mid-month: to the first of the next month, 00:00 UTC.
    EXPECT_EQ(SpecialEventController::SecondsLeft(kDec31_2026_2300 - 30 * 86400, 2026, 12, 0),
              30 * 86400 + 3600);
    // At 20:00 on December 31 five hours west of UTC, January has begun in UTC: the local
    // month's end (05:00 UTC) counts, four hours away, never a negative count.
    EXPECT_EQ(SpecialEventController::SecondsLeft(kDec31_2026_2300 + 2 * 3600, 2026, 12, -5 * 3600),
              4 * 3600);
    // At 23:00 on December 31 three hours east, UTC midnight is four hours away and counts.
    EXPECT_EQ(SpecialEventController::SecondsLeft(kDec31_2026_2300 - 3 * 3600, 2026, 12, 3 * 3600), 4 * 3600);
}
