#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class GamesService;
}

// The games service's leaderboard as the game uses it: a static front over the platform's
// games service, bound when the game builds the world. Nothing starts a sign-in, so on the
// desktop every operation takes its signed-out branch; a sign-in, once attached, sets
// `ready` and `logged` and runs `logAction`.
class GCenter {
  public:
    static inline bool ready = false;   // the service answered
    static inline bool logged = false;  // a player is signed in
    // Run once a sign-in succeeds (a leaderboard asked for while signed out).
    static inline std::vector<std::function<void()>> logAction;
    static inline int32_t delayedCharacterLeaderborad = 0;

    static void Bind(eng::GamesService* service);
    static void Reset();

    // The signed-in player's id on the service, empty while signed out.
    static std::string Id();
    // The sign-in switch: signs out when signed in.
    static void Toggle();
    static void ShowLeaderboard();
    // Signed in: the service's leaderboard screen. Signed out: asks for sign-in
    // ("options_connected" on) and opens the screen once it succeeds.
    static void ShowLeaderboard(int32_t characer);
    // Posts a round's total when signed in and above 1; the confirmed best ("sub_record")
    // only ever rises.
    static void ReportScore(int32_t points);
    // Posts "record" again when the service has not confirmed it.
    static void RecheckScores();
};
