/*
 * Writes a duration with colons between its units and leaves out seconds from one day on: 3661
 * gives "1h:1m:1s", 90061 gives "1d:1h:1m", and zero gives an empty text.
 */
#include <string>

#include "quests/QuestController.h"

std::string QuestController::TimeLeftToStringLong(int64_t t) {
    const int64_t d = t / 86400, h = (t % 86400) / 3600, m = (t % 3600) / 60, s = t % 60;
    std::string text;
    if (t >= 86400) text += std::to_string(d) + (h == 0 ? "d" : "d:");
    if (h >= 1) text += std::to_string(h) + (m == 0 ? "h" : "h:");
    if (m >= 1) text += std::to_string(m) + (t < 86400 && s >= 1 ? "m:" : "m");
    if (t < 86400 && s >= 1) text += std::to_string(s) + "s";
    return text;
}
