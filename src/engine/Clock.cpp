/*
 * Converts between seconds since 1970 and calendar dates, and builds a ManualClock from ISO text.
 * Parse and UtcFromLocal subtract the offset to reach UTC; Local adds it back through
 * CivilFromUtc.
 */
#include "engine/Clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

int64_t UtcFromCivil(int y, int m, int d, int hh, int mm, int ss) {
    // Days from civil, after Howard Hinnant's algorithm.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Counts days from 1 March, which puts the leap day at the end of the year.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + hh * 3600 + mm * 60 + ss;
}

LocalTime CivilFromUtc(int64_t utcSeconds, int offset) {
    int64_t t = utcSeconds + offset;
    // Rounds down too: t = -1 gives day -1 and 86399 seconds, 23:59:59.
    int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    int64_t secs = t - days * 86400;
    LocalTime lt;
    lt.utcOffsetSeconds = offset;
    lt.hour = int(secs / 3600);
    lt.minute = int(secs % 3600 / 60);
    lt.second = int(secs % 60);
    // Adding 11 keeps the sum positive for days before 1970; day 0 gives 4, with Sunday as 0.
    lt.weekday = int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    lt.day = int(doy - (153 * mp + 2) / 5 + 1);
    lt.month = int(mp < 10 ? mp + 3 : mp - 9);
    lt.year = int(yoe + era * 400 + (lt.month <= 2));
    return lt;
}

LocalTime ManualClock::Local() const { return CivilFromUtc(int64_t(std::floor(now_)), offset_); }

int64_t ManualClock::UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const {
    return UtcFromCivil(year, month, day, hour, minute, second) - offset_;
}

std::optional<ManualClock> ManualClock::Parse(const char* iso) {
    int y, mo, d, h, mi, s, n = 0;
    // %n stores the characters consumed and does not count towards the 6.
    if (std::sscanf(iso, "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const char* rest = iso + n;
    int offset = 0;
    if (*rest == 'Z') {
        ++rest;
    } else if (*rest == '+' || *rest == '-') {
        int oh, om, m = 0;
        if (std::sscanf(rest + 1, "%2d:%2d%n", &oh, &om, &m) != 2) return std::nullopt;
        // The sign covers the minutes as well: -03:30 is -12600.
        offset = (oh * 3600 + om * 60) * (*rest == '-' ? -1 : 1);
        rest += 1 + m;
    }
    // Text without a suffix counts as UTC; trailing characters are rejected.
    if (*rest != '\0') return std::nullopt;
    return ManualClock(double(UtcFromCivil(y, mo, d, h, mi, s) - offset), offset);
}

}  // namespace eng
