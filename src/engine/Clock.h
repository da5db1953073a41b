#pragma once
#include <cstdint>
#include <optional>

namespace eng {

// Civil time as the device shows it: fields of the local calendar plus the offset from UTC.
struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;                      // 0 = Sunday
    int utcOffsetSeconds = 0;
};

// The one source of "now". The platform's clock reads the machine; tests and the harness
// set a fixed instant (and a fixed UTC offset) which then advances only when they say so.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC, with fractions.
    virtual double UtcSeconds() const = 0;
    // The local calendar time at UtcSeconds().
    virtual LocalTime Local() const = 0;
    // Seconds since the epoch of a local civil time, under the zone's rules for that date (a
    // daylight-saving change day has its own offset, not today's).
    virtual int64_t UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const = 0;
};

// A clock that stands still at a chosen instant until told to move. Used by tests and by
// the harness's --clock option (which then advances it by the game's unscaled frame time).
class ManualClock : public Clock {
public:
    ManualClock(double utcSeconds = 0, int utcOffsetSeconds = 0) : now_(utcSeconds), offset_(utcOffsetSeconds) {}
    double UtcSeconds() const override { return now_; }
    LocalTime Local() const override;
    // A fixed offset has no rules: civil time minus the offset.
    int64_t UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const override;
    void Set(double utcSeconds) { now_ = utcSeconds; }
    void SetOffset(int utcOffsetSeconds) { offset_ = utcOffsetSeconds; }
    void Advance(double seconds) { now_ += seconds; }
    // Parses "2026-12-23T10:30:00+01:00" (offset optional, "Z" allowed) into this clock.
    static std::optional<ManualClock> Parse(const char* iso);

private:
    double now_;
    int offset_;
};

// Converts seconds since the epoch plus an offset to calendar fields (proleptic Gregorian).
LocalTime CivilFromUtc(int64_t utcSeconds, int utcOffsetSeconds);
// Seconds since the epoch of a UTC calendar date and time.
int64_t UtcFromCivil(int year, int month, int day, int hour, int minute, int second);

}  // namespace eng
