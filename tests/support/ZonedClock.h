#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "platform/os/SystemClock.h"

// Sets the process's time zone (TZ) for a test and puts the old one back.
struct TimeZone {
    std::optional<std::string> old;
    explicit TimeZone(const char* tz) {
        if (const char* o = std::getenv("TZ")) old = o;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (old)
            setenv("TZ", old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
};

// Central Europe: +1, and +2 from the last Sunday of March to the last Sunday of October.
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// A settable instant read under the machine's zone rules, as the platform clock reads them,
// so that a daylight-saving change day can be lived through second by second.
class ZonedClock : public eng::ManualClock {
  public:
    using eng::ManualClock::ManualClock;
    eng::LocalTime Local() const override { return plat::LocalAt(UtcSeconds()); }
    int64_t UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const override {
        return plat::SystemClock().UtcFromLocal(year, month, day, hour, minute, second);
    }
};
