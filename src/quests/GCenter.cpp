/*
 * Passes scores and leaderboard requests to a games service that is bound from outside. Scores go
 * out only while logged is set, and sub_record remembers the best one the service has confirmed.
 * RecheckScores compares it with the player's record and posts again what did not get through. A
 * request to see the leaderboard before sign-in is put in logAction instead, with its argument
 * kept in a shared static.
 */
#include "quests/GCenter.h"

#include <nlohmann/json.hpp>

#include "engine/GamesService.h"
#include "engine/Log.h"
#include "engine/StateReport.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"

namespace {

// Not owned: whoever binds the service must keep it alive until Reset or another Bind.
eng::GamesService* service = nullptr;

// The game's one leaderboard: the best round's coins.
constexpr const char* kLeaderboardId = "tuppino_best_round";

eng::GamesService* Service() {
    if (!service) eng::Log::Write("[GAMES] no games service bound");
    return service;
}

void PostScore(int32_t points) {
    eng::GamesService* s = Service();
    if (!s) return;
    // The answer may come after this function has returned, so points is copied into the callback
    // and sub_record is checked there, not before the call. An unconfirmed score leaves sub_record
    // alone, which lets RecheckScores try again.
    s->ReportScore(kLeaderboardId, points, [points](bool posted) {
        if (!posted || !GeneralStats::sub_record) return;
        // A lower score confirmed later must not take the place of a better one.
        if (points > GeneralStats::sub_record->content()) GeneralStats::sub_record->SetValue(points, false);
    });
}

}  // namespace

void GCenter::Bind(eng::GamesService* s) {
    service = s;
    // The values are read each time the report is asked for, not at binding.
    eng::StateReport::Register("leaderboard", [] {
        return nlohmann::json{{"ready", ready},
                              {"logged", logged},
                              {"waitingForSignIn", logAction.size()},
                              {"delayedCharacterLeaderborad", delayedCharacterLeaderborad}};
    });
}

void GCenter::Reset() {
    service = nullptr;
    ready = logged = false;
    logAction.clear();
    delayedCharacterLeaderborad = 0;
    eng::StateReport::Unregister("leaderboard");
}

std::string GCenter::Id() {
    return service ? service->PlayerId() : std::string();
}

void GCenter::Toggle() {
    // Works in one direction only: it clears the flag and does not set it.
    if (logged) logged = false;
}

void GCenter::ShowLeaderboard() {
    ShowLeaderboard(delayedCharacterLeaderborad);
}

void GCenter::ShowLeaderboard(int32_t characer) {
    if (logged) {
        if (eng::GamesService* s = Service()) s->ShowLeaderboard(kLeaderboardId);
        return;
    }
    SaveCentral::SetBool("options_connected", true, false);
    // The queued action takes no argument and reads this value when it runs, so after two requests
    // both actions use the later one.
    delayedCharacterLeaderborad = characer;
    logAction.push_back([] { ShowLeaderboard(); });
}

void GCenter::ReportScore(int32_t points) {
    // Scores of 0 and 1 are not posted.
    if (points <= 1 || !logged) return;
    PostScore(points);
}

void GCenter::RecheckScores() {
    if (!logged || !GeneralStats::record || !GeneralStats::sub_record) return;
    // With 300 confirmed and a record of 500, 500 is posted; once that is confirmed the two are
    // equal and later calls do nothing.
    if (GeneralStats::sub_record->content() >= GeneralStats::record->content()) return;
    PostScore(GeneralStats::record->content());
}
