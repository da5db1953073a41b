#include "platform/os/SystemClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace plat {

double SystemClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

eng::LocalTime SystemClock::Local() const {
    double now = UtcSeconds();
    std::time_t t = std::time_t(std::floor(now));
    std::tm local{};
    localtime_r(&t, &local);
    return eng::CivilFromUtc(int64_t(t), int(local.tm_gmtoff));
}

}  // namespace plat
