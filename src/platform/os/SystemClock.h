#pragma once
#include "engine/Clock.h"

namespace plat {

// The machine's time zone's civil time at an instant (seconds since the epoch).
eng::LocalTime LocalAt(double utcSeconds);

// The machine's clock and time zone.
class SystemClock : public eng::Clock {
public:
    double UtcSeconds() const override;
    eng::LocalTime Local() const override;
    int64_t UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const override;
};

}  // namespace plat
