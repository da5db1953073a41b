#pragma once
#include "engine/GamesService.h"

namespace plat {

// The desktop has no games service: the player is always signed out and nothing is
// reported. The first use says so in the log.
class SignedOutGamesService : public eng::GamesService {
  public:
    bool IsSignedIn() const override { return false; }
    std::string PlayerId() const override { return ""; }
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     std::function<void(bool)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
};

}  // namespace plat
