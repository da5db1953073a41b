/*
 * Reads the system clock and converts between UTC seconds and the machine's zone. Going to local
 * time, the C library supplies the zone's offset and the engine works out the civil time; coming
 * back, mktime does the whole conversion.
 */
#include "platform/os/SystemClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace plat {

double SystemClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

eng::LocalTime LocalAt(double utcSeconds) {
    // Rounds down, not towards zero: -0.5 belongs to second -1, where a plain cast would give 0.
    std::time_t t = std::time_t(std::floor(utcSeconds));
    std::tm local{};
    localtime_r(&t, &local);
    return eng::CivilFromUtc(int64_t(t), int(local.tm_gmtoff));
}

eng::LocalTime SystemClock::Local() const {
    return LocalAt(UtcSeconds());
}

int64_t SystemClock::UtcFromLocal(int year, int month, int day, int hour, int minute, int second) const {
    std::tm local{};
    // A tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the zone decides whether daylight saving applies on that date
    return int64_t(std::mktime(&local));
}

}  // namespace plat
