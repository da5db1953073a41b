// The compact duration texts of the quest timer and the special event.
#include "quests/QuestController.h"

namespace {
// Splits a duration into days and the remainders below them, keeping the total in t for the
// one-day tests. For 90061 seconds d, h, m and s are each 1.
struct Parts {
    int64_t t, d, h, m, s;
    explicit Parts(int64_t seconds)
        : t(seconds),
          d(seconds / 86400),
          h(seconds % 86400 / 3600),
          m(seconds % 3600 / 60),
          s(seconds % 60) {}
};
}  // namespace

// Seconds drop out from one hour on, minutes from one day on. 3661 gives "1h 1m " with its
// trailing space, 90061 gives "1d 1h ", and 0 gives an empty text.
std::string QuestController::TimeLeftToString(int64_t timeLeft) {
    const Parts p(timeLeft);
    std::string out;
    if (p.t >= 86400) out += std::to_string(p.d) + "d ";
    if (p.h >= 1) out += std::to_string(p.h) + "h ";
    if (p.t < 86400 && p.m >= 1) out += std::to_string(p.m) + "m ";
    if (p.t < 86400 && p.h == 0 && p.s >= 1) out += std::to_string(p.s) + "s";
    return out;
}

std::string QuestController::TimeLeftToStringLong(int64_t timeLeft) {
    const Parts p(timeLeft);
    std::string out;
    if (p.t >= 86400) out += std::to_string(p.d) + (p.h == 0 ? "d" : "d:");
    if (p.h >= 1) out += std::to_string(p.h) + (p.m == 0 ? "h" : "h:");
    if (p.m >= 1) out += std::to_string(p.m) + (p.t < 86400 && p.s >= 1 ? "m:" : "m");
    if (p.t < 86400 && p.s >= 1) out += std::to_string(p.s) + "s";
    return out;
}
