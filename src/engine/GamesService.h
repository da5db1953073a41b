#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// The platform's games service: the signed-in player and leaderboards.
class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual bool IsSignedIn() const = 0;
    // Empty while signed out.
    virtual std::string PlayerId() const = 0;
    // `done` runs with true once the service has recorded the score, false when it did not.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace eng
