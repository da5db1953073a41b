#include "platform/os/SignedOutGamesService.h"

#include "engine/Log.h"

namespace plat {

namespace {
void NoteSignedOut() {
    eng::Log::Once("games-service",
                   "[GAMES] signed out on the desktop: scores and leaderboards are not available");
}
}  // namespace

void SignedOutGamesService::ReportScore(const std::string&, int64_t) {
    NoteSignedOut();
}

void SignedOutGamesService::ShowLeaderboard(const std::string&) {
    NoteSignedOut();
}

}  // namespace plat
