#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace eng {
class Node;
struct Sprite;
}  // namespace eng

// The results panels' calls into the subsystems around them (leaderboard, chef figures, the
// hearts, rate-us, sharing, the main coin display):
// one hook each, set by its owner when it wakes up. An unset hook does the least
// that keeps the panels' flow whole (noted on each); the panels never wait on a hook that
// is not there.
struct ResultsLinks {
    // The main screen's coin display, hidden while the new-chef popup shows.
    static inline std::function<void(bool shown)> showMainCoins;
    // Leaderboard: GCenter.ReportScore.
    static inline std::function<void(int32_t score)> reportScore;
    // A figure of chef template `chef` under `parent` at position 0, scale 1: fire off,
    // unlocked look, on `layer`, with the happy face when asked. Unset: no figure.
    static inline std::function<eng::Node*(int32_t chef, eng::Node& parent, const std::string& layer,
                                           bool happy)>
        createChef;
    // The restaurant's experience icon (from its scene). Unset: the icon keeps its picture.
    static inline std::function<const eng::Sprite*(int32_t restaurant)> levelIcon;
    // The hearts controller: StartAnim(origin, qty, value, delay) and ResetBar; it calls
    // ClienchefsGameOverController::NextAnim once a step's hearts have landed. Unset: the
    // panel fills the bar itself and moves on.
    static inline std::function<void(eng::Vec3 origin, int32_t qty, float value, float delay)>
        heartsStartAnim;
    static inline std::function<void()> heartsResetBar;
    // The rate-us popup with its origin ("newChef").
    static inline std::function<void(const std::string& origin)> rateUs;
    // Shares a picture of chef `chef` (AlternateShare.PrepareForChef); `done` when shared.
    static inline std::function<void(int32_t chef, std::function<void()> done)> shareChef;

    static void Reset();

    template <class F, class... A>
    static void Call(const F& f, A&&... a) {
        if (f) f(std::forward<A>(a)...);
    }
};
