// The quest rules on a headless world with a real round's order list: counting, caps,
// thresholds, the chest's odds and the favoured colour of an open colour quest.
#include <gtest/gtest.h>

#include "../round/RoundFixture.h"
#include "../support/ZonedClock.h"
#include "quests/QuestController.h"
#include "util/Tools.h"

namespace {

using Objective = QuestController::Objective;

// Each test gets its own set of quests on the headless world, and Draw puts a known template and
// progress into a slot so that the expected numbers can be worked out by hand. Finished adds
// orders to the cooking controller's list, which the counting reads.
class QuestRules : public RoundFixture {
  protected:
    // The base fixture comes first because AddQuests creates its node in that world.
    void SetUp() override {
        RoundFixture::SetUp();
        Tools::Bind(&clock, nullptr);
        AddQuests();
    }
    // The world goes first, while the clock and the static quest state are still in place. The
    // `quests` pointer belongs to a node of that world and must not be used after this.
    void TearDown() override {
        world.reset();
        QuestController::Reset();
        Tools::Reset();
        RoundFixture::TearDown();
    }
    void AddQuests() {
        quests = &world->CreateNode("Quests").Add<QuestController>();
        quests->Initialize();
    }
    // Puts tier `slot`'s template at `position` into its slot, open, with `progress`.
    void Draw(int32_t slot, int32_t position, int32_t progress, int32_t recipe = -1) {
        // LoadQuests runs once the index is set, and progress, claimed and recipe are written
        // after it, so the values a test asks for are the ones that stay whatever the loading did.
        // The default recipe of -1 is for quests that are not about a colour.
        auto& q = quests->activeQuests[size_t(slot)];
        q.index->SetValue(position, false);
        q.readyToChange->SetValue(false, false);
        quests->LoadQuests();
        q.progress->SetValue(progress, false);
        q.claimed->SetValue(false, false);
        q.extraInfo->SetValue(recipe, false);
    }
    // An empty burger with a colour makes an order of a shake only, and a colour of -1 means none.
    // The returned pointer is shared with the order list, so a change made through it is seen by
    // the counting too.
    std::shared_ptr<Cooking::Order> Finished(std::vector<int32_t> burger, int32_t c1 = -1, int32_t c2 = -1) {
        Cooking::Order o;
        o.burguerSequence = std::move(burger);
        o.color1 = c1;
        o.color2 = c2;
        o.finished = true;
        o.totalClientTime = 10;
        o.leftClientTime = 8;
        auto p = std::make_shared<Cooking::Order>(o);
        cooking->orders.push_back(p);
        return p;
    }
    // The id must be in the table, because the result of the search is dereferenced without a
    // check.
    QuestController::Achievement& ById(int32_t id) {
        return *std::ranges::find(QuestController::achievements, id, &QuestController::Achievement::id);
    }

    QuestController* quests = nullptr;
};

TEST_F(QuestRules, ARoundCountsIntoOpenQuestsUpToTheirQuantityAndThenIsErased) {
    Draw(0, 0, 13);    // burgers, 13 of 15
    Draw(1, 0, 0, 1);  // recipe 1: yellow shakes
    Draw(2, 2, 3);     // three shifts, already complete
    // Four burgers on top of 13 would make 17, so this round runs past the 15 the quest asks for.
    for (int i = 0; i < 4; ++i) Finished({0, 7, 1});
    Finished({}, 2);
    Finished({}, 2, 0);  // orange is not yellow
    // This order has a burger but is not marked finished, so it must add to no quest and no
    // achievement.
    Cooking::Order unfinished;
    unfinished.burguerSequence = {0, 1};
    cooking->orders.push_back(std::make_shared<Cooking::Order>(unfinished));
    quests->EndGame(0, 0);
    const auto& s = quests->activeQuests;
    EXPECT_EQ(s[0].progress->content(), 15) << "capped at the quantity";
    EXPECT_EQ(s[1].progress->content(), 1);
    EXPECT_EQ(s[2].progress->content(), 3);
    EXPECT_EQ(s[0].questAttempts->content(), 1);
    // The amount to animate is what the quest really gained, 15 - 13 = 2, and not the four burgers
    // of the round.
    EXPECT_EQ(quests->questsAnimProgressTotal[0], 2.f);
    EXPECT_FALSE(quests->questsAnimPrepared[2]) << "a complete quest gains nothing to show";
    EXPECT_TRUE(cooking->orders.empty()) << "the round's orders are erased once counted";
    EXPECT_EQ(ById(1).progression->content(), 4);
    // Achievement 28 takes burgers and shakes alike, 4 + 2 = 6, where achievement 1 above takes
    // only the four burgers.
    EXPECT_EQ(ById(28).progression->content(), 6);
}

TEST_F(QuestRules, AnAchievementStopsAtItsNextThresholdAndStandingTotalsNeverDrop) {
    ById(1).progression->SetValue(40, false);
    // With 40 already counted, 20 burgers would give 60, which is past the threshold at 50.
    for (int i = 0; i < 20; ++i) Finished({0, 1});
    quests->EvaluateAchievements();
    EXPECT_EQ(ById(1).progression->content(), 50) << "the excess of the round is lost";
    // EvaluateAchievements leaves the orders in the list, so the same 20 burgers count again from
    // 50. EndGame is what erases them.
    quests->EvaluateAchievements();
    EXPECT_EQ(ById(1).progression->content(), 70) << "the next round goes on towards 500";

    GeneralStats::totalCoins->SetValue(30000, false);
    quests->EvaluateAchievements();
    EXPECT_EQ(ById(26).progression->content(), 30000);
    // The total falls below what was already recorded. The achievement keeps the highest value
    // seen instead of following it down.
    GeneralStats::totalCoins->SetValue(100, false);
    quests->EvaluateAchievements();
    EXPECT_EQ(ById(26).progression->content(), 30000);
}

TEST_F(QuestRules, ClaimingAQuestPaysOnceAndAnAchievementTierPaysItsGems) {
    Draw(0, 0, 15);
    const int32_t coins = GeneralStats::coins->content();
    quests->MissionButton(0);
    // The second press finds the quest claimed, so the 50 coins are paid once.
    quests->MissionButton(0);
    EXPECT_EQ(GeneralStats::coins->content(), coins + 50);
    EXPECT_TRUE(quests->activeQuests[0].claimed->content());

    ById(4).progression->SetValue(100, false);
    const int32_t gems = GeneralStats::hardCoins->content();
    // Each call claims one tier and returns the gems it paid. A progress of 100 covers two tiers,
    // 1 + 3 = 4 gems, and claimedStatus counts the tiers taken.
    EXPECT_EQ(quests->DoAchievement(4), 1);
    EXPECT_EQ(quests->DoAchievement(4), 3);
    EXPECT_EQ(quests->DoAchievement(4), 0) << "1000 not reached";
    EXPECT_EQ(GeneralStats::hardCoins->content(), gems + 4);
    EXPECT_EQ(ById(4).claimedStatus->content(), 2);
}

TEST_F(QuestRules, AChestWithNoSkinsLeftPaysCoinsOrGemsAtEvenOdds) {
    int coinChests = 0, chests = 0;
    // Seeds 1 to 400 make the run repeatable, so the share checked at the end cannot vary from one
    // run to the next.
    for (uint64_t seed = 1; seed <= 400; ++seed, ++chests) {
        random.Seed(seed);
        // The chest opens only when all the quests are claimed and it has not been claimed itself,
        // so both conditions are set again for each seed.
        for (auto& q : quests->activeQuests) q.claimed->SetValue(true, false);
        GeneralStats::chestClaimed->SetValue(false, false);
        const int32_t coins = GeneralStats::coins->content(), gems = GeneralStats::hardCoins->content();
        quests->ClaimChest();
        const int32_t wonCoins = GeneralStats::coins->content() - coins,
                      wonGems = GeneralStats::hardCoins->content() - gems;
        ASSERT_TRUE((wonCoins == 250 && wonGems == 0) || (wonCoins == 0 && wonGems == 3))
            << wonCoins << " " << wonGems;
        coinChests += wonCoins > 0;
        ASSERT_TRUE(GeneralStats::chestClaimed->content());
    }
    EXPECT_EQ(GeneralStats::claimedChests->content(), chests);
    // The tolerance allows 172 to 228 coin chests out of 400, a little under three standard
    // deviations of a fair coin.
    EXPECT_NEAR(double(coinChests) / chests, 0.5, 0.07);
    // A closed chest or one claimed already opens nothing.
    quests->activeQuests[0].claimed->SetValue(false, false);
    // The chest's own flag is cleared so that the unclaimed quest is the one thing keeping it
    // shut.
    GeneralStats::chestClaimed->SetValue(false, false);
    quests->ClaimChest();
    EXPECT_EQ(GeneralStats::claimedChests->content(), chests);
}

TEST_F(QuestRules, AnOpenColourQuestRaisesThatColoursShareInGeneratedOrders) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    UnlockEverything();
    // Order generation learns of the colour quest through this event, so without the connection
    // the quest could not influence the orders.
    RoundEvents::activeShakeQuest.Connect(*quests, [this] { return quests->ActiveShakeQuest(); });
    // Recipe numbers are not colour numbers: recipe 2 is matched by colour 1 in the count below,
    // as recipe 1 was by colour 2 in the round test.
    Draw(1, 0, 0, 2);  // recipe 2: blue
    // Gives the part of the generated shakes whose first colour is blue. Orders without a shake
    // are left out of both counts, and the max avoids a division by zero if no shake came up.
    auto blueShare = [&] {
        int blue = 0, shakes = 0;
        for (int i = 0; i < 600; ++i) {
            cooking->CreatePedido();
            const auto& o = *cooking->actualOrder;
            if (o.color1 == -1) continue;
            ++shakes;
            blue += o.color1 == 1;
        }
        return double(blue) / std::max(shakes, 1);
    };
    ASSERT_EQ(quests->ActiveShakeQuest(), 2);
    const double open = blueShare();
    quests->activeQuests[1].claimed->SetValue(true, false);
    ASSERT_EQ(quests->ActiveShakeQuest(), -1) << "a claimed colour quest favours nothing";
    const double claimed = blueShare();
    // The margin of 0.2 is there to keep chance differences between two samples of 600 orders from
    // passing as the quest's effect.
    EXPECT_GT(open, claimed + 0.2) << open << " vs " << claimed;
}

// A period runs to the next local 00:00 or 12:00, so the time left on a change day counts the
// 11 or 13 hours that period really has.
TEST_F(QuestRules, TheTimeLeftRunsToTheNextLocalMidnightOrNoonAcrossADaylightSavingChange) {
    const TimeZone zone(kCentralEurope);
    ZonedClock zoned;
    Tools::Bind(&zoned, nullptr);
    struct Case {
        int64_t now, start, left;
        const char* what;
    };
    // Times are given in UTC so that each instant is unambiguous, and the text of each case tells
    // the local time it stands for.
    const auto utc = [](int month, int day, int hour, int minute) {
        return eng::UtcFromCivil(2026, month, day, hour, minute, 0);
    };
    // In the second row the period began at 23:00 UTC, local midnight at +1. The clocks go forward
    // in the night, so noon at +2 is 10:00 UTC, 11 hours after the start, and 09:00 UTC leaves
    // 3600 seconds. In the fourth row midnight was 22:00 UTC at +2 and noon is 11:00 UTC at +1, 13
    // hours later, so 10:30 leaves 1800. The third and fifth rows stand exactly on noon, which
    // already belongs to the new period.
    const Case cases[] = {
        {utc(3, 28, 18, 0), utc(3, 28, 11, 0), 5 * 3600, "19:00 the day before, +1"},
        {utc(3, 29, 9, 0), utc(3, 28, 23, 0), 3600, "11:00 +2, in a morning of 11 hours"},
        {utc(3, 29, 10, 0), utc(3, 29, 10, 0), 12 * 3600, "12:00 +2"},
        {utc(10, 25, 10, 30), utc(10, 24, 22, 0), 1800, "11:30 +1, in a morning of 13 hours"},
        {utc(10, 25, 11, 0), utc(10, 25, 11, 0), 12 * 3600, "12:00 +1"},
    };
    for (const Case& c : cases) {
        zoned.Set(double(c.now));
        // The start time has to be brought up to the new clock before SecondsLeft is asked.
        quests->SetNewStartTimeAndCheckIfMustUpdateQuests(false);
        EXPECT_EQ(QuestController::startTime->content(), c.start) << c.what;
        EXPECT_EQ(quests->SecondsLeft(), c.left) << c.what;
    }
}

TEST_F(QuestRules, DurationTexts) {
    // The short form keeps the two largest units, so the first case drops its minute and second.
    // Units of zero are left out, days, hours and minutes carry a trailing space, and zero or
    // negative times give an empty text.
    const std::pair<int64_t, const char*> shortCases[] = {{86400 + 3600 + 61, "1d 1h "},
                                                          {3600 + 61, "1h 1m "},
                                                          {61, "1m 1s"},
                                                          {3600, "1h "},
                                                          {60, "1m "},
                                                          {0, ""},
                                                          {-5, ""}};
    for (auto [t, text] : shortCases) EXPECT_EQ(QuestController::TimeLeftToString(t), text) << t;
    // The long form keeps up to three units, so a day, an hour, a minute and a second lose the
    // second. With no hours between them, days and minutes stand together without a colon.
    const std::pair<int64_t, const char*> longCases[] = {
        {3661, "1h:1m:1s"}, {86400 + 3661, "1d:1h:1m"}, {86400 + 60, "1d1m"}, {59, "59s"}};
    for (auto [t, text] : longCases) EXPECT_EQ(QuestController::TimeLeftToStringLong(t), text) << t;
}

}  // namespace
