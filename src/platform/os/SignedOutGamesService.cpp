/*
 * Score and leaderboard calls only share one log line, written under a single key by whichever
 * comes first.
 */
#include "platform/os/SignedOutGamesService.h"

#include "engine/Log.h"

namespace plat {

namespace {
void NoteSignedOut() {
    eng::Log::Once("games-service",
                   "[GAMES] signed out on the desktop: scores and leaderboards are not available");
}
}  // namespace

void SignedOutGamesService::ReportScore(const std::string&, int64_t, std::function<void(bool)> done) {
    NoteSignedOut();
    // The callback may be empty; otherwise it runs before ReportScore returns.
    if (done) done(false);
}

void SignedOutGamesService::ShowLeaderboard(const std::string&) {
    NoteSignedOut();
}

}  // namespace plat
