/*
 * Reads the time from one bound clock and formats durations. NowSeconds keeps its value while the
 * frame number stays the same; the other readers ask the clock on every call. Without a clock,
 * times in seconds and days read as 0.
 */
#include "util/Tools.h"

#include "engine/Clock.h"
#include "engine/Log.h"

int64_t Tools::nowSeconds_tick = -1;
int64_t Tools::nowSeconds_cache = 0;
const eng::Clock* Tools::clock_ = nullptr;
const int64_t* Tools::frameCounter_ = nullptr;

namespace {

double UtcNow(const eng::Clock* clock) {
    if (clock) return clock->UtcSeconds();
    eng::Log::Once("tools-no-clock", "[TOOLS] No clock bound; the time reads as 1970-01-01");
    return 0;
}

// Two digits at least, like the "00" number format (a sign stays in front).
std::string TwoDigits(int64_t v) {
    if (v < 0) return "-" + TwoDigits(-v);
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void Tools::Bind(const eng::Clock* clock, const int64_t* frameCounter) {
    clock_ = clock;
    frameCounter_ = frameCounter;
    // Drops the cached second: it came from the previous clock, and the new counter could show the
    // same frame number.
    nowSeconds_tick = -1;
}

void Tools::Reset() {
    Bind(nullptr, nullptr);
}

eng::LocalTime Tools::NowLocal() {
    if (clock_) return clock_->Local();
    // Called only for its log message; the result is dropped.
    UtcNow(clock_);
    return {};
}

int64_t Tools::NowSeconds() {
    if (frameCounter_ && *frameCounter_ == nowSeconds_tick) return nowSeconds_cache;
    nowSeconds_cache = int64_t(UtcNow(clock_));
    nowSeconds_tick = frameCounter_ ? *frameCounter_ : -1;
    return nowSeconds_cache;
}

int64_t Tools::NowDays() {
    return int64_t(UtcNow(clock_) / 86400);
}

// 3605 gives "01:00:05"; with both flags off, 65 gives "01:05" and 5 gives "05".
std::string Tools::SecondsToText(int64_t seconds, bool hours, bool minutes) {
    std::string text;
    bool showHours = seconds >= 3600 || hours;
    if (showHours) text += TwoDigits(seconds / 3600) + ":";
    int64_t m = seconds % 3600 / 60;
    // Minutes always follow shown hours: "01:05" for an hour and five seconds would read as
    // a minute and five seconds.
    if (m > 0 || minutes || showHours) text += TwoDigits(m) + ":";
    return text + TwoDigits(seconds % 60);
}

int32_t Tools::Power2(int32_t power) {
    // The mask keeps the shift count within 0 to 31 (-1 becomes 31), and the unsigned 1 can be
    // shifted into the top bit.
    return int32_t(uint32_t(1) << (power & 31));
}
