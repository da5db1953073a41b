#pragma once
#include <cstdint>
#include <string>

// The games service's leaderboard as the game uses it. A static registry. Not built yet: the
// player is signed out, there is no id and scores are not reported.
class GCenter {
  public:
    static std::string Id() { return {}; }
    static void ReportScore(int32_t score) {}
    static void ShowLeaderboard() {}
};
