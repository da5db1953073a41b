#pragma once
#include <cstdint>
#include <string>

namespace eng {

// The platform's games service: the signed-in player and leaderboards.
class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual bool IsSignedIn() const = 0;
    // Empty while signed out.
    virtual std::string PlayerId() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace eng
