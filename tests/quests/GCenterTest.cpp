// The leaderboard front over a games service: what it posts and what it keeps as confirmed.
#include "quests/GCenter.h"

#include <vector>

#include "../persistence/StoreFixture.h"
#include "engine/GamesService.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "social/Options.h"

namespace {

// A games service with a signed-in player that records every score it confirms.
class PostingService : public eng::GamesService {
  public:
    bool IsSignedIn() const override { return true; }
    std::string PlayerId() const override { return "player-7"; }
    // Calls done before returning, so a score is already confirmed when GCenter::ReportScore comes
    // back and the tests can check the kept best without waiting.
    void ReportScore(const std::string&, int64_t score, std::function<void(bool)> done) override {
        posted.push_back(score);
        done(true);
    }
    void ShowLeaderboard(const std::string&) override { ++screens; }
    std::vector<int64_t> posted;
    int screens = 0;
};

class GCenterTest : public StoreFixture {
  protected:
    // The base fixture is set up before the saved records are created. Options::Initialize is
    // passed as a start step because the sign-in test reads and writes Options::connected.
    void SetUp() override {
        StoreFixture::SetUp();
        Localization::Bind(nullptr, "English", nullptr);
        SaveCentral::StartSteps steps;
        steps.options = Options::Initialize;
        SaveCentral::Initialize(steps);
        GCenter::Bind(&service);
    }
    // GCenter is reset first, while the service it was bound to, a member of this fixture, still
    // exists.
    void TearDown() override {
        GCenter::Reset();
        Options::Reset();
        Localization::Reset();
        StoreFixture::TearDown();
    }
    PostingService service;
};

TEST_F(GCenterTest, SignedInScoresAbove1ArePostedAndTheConfirmedBestOnlyRises) {
    GCenter::logged = true;
    // 400 is posted although 900 is already confirmed: a score is held back for being 1 or less,
    // not for being below the best. The confirmed best goes 900, 900, 1200.
    for (int32_t score : {0, 1, 900, 400, 1200}) GCenter::ReportScore(score);
    EXPECT_EQ(service.posted, (std::vector<int64_t>{900, 400, 1200})) << "0 and 1 are never posted";
    EXPECT_EQ(GeneralStats::sub_record->content(), 1200);
    GCenter::ReportScore(300);
    EXPECT_EQ(GeneralStats::sub_record->content(), 1200) << "a lower score confirmed later keeps the best";
}

TEST_F(GCenterTest, SignedOutNothingIsPostedAndTheLeaderboardWaitsForASignIn) {
    // The flag logged is left false here while the service reports a signed-in player, so it is
    // GCenter's own flag that holds the post back.
    GCenter::ReportScore(900);
    EXPECT_TRUE(service.posted.empty());
    // Starts from false, so the true expected below can only come from ShowLeaderboard.
    Options::connected->SetValue(false, false);
    GCenter::ShowLeaderboard();
    EXPECT_TRUE(Options::connected->content()) << "a sign-in is asked for";
    EXPECT_EQ(service.screens, 0);
    ASSERT_EQ(GCenter::logAction.size(), 1u);
    // Once a sign-in succeeds, the queued request opens the screen.
    GCenter::logged = true;
    GCenter::logAction.front()();
    EXPECT_EQ(service.screens, 1);
}

TEST_F(GCenterTest, TheRecordIsPostedAgainOnlyWhileTheServiceHasNotConfirmedIt) {
    GCenter::logged = true;
    GeneralStats::record->SetValue(1500, false);
    GeneralStats::sub_record->SetValue(1500, false);
    GCenter::RecheckScores();
    EXPECT_TRUE(service.posted.empty());
    // The record is now 1800 against a confirmed 1500, so one post goes out and its confirmation
    // raises sub_record to 1800.
    GeneralStats::record->SetValue(1800, false);
    GCenter::RecheckScores();
    EXPECT_EQ(service.posted, (std::vector<int64_t>{1800}));
    EXPECT_EQ(GeneralStats::sub_record->content(), 1800);
}

}  // namespace
