// The new-chef results panel: the client chefs, the bar's steps and hearts, the level-reward
// popups, the new-chef announcements, doubling with its replay, adverts and leaving.
#include "ResultsFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Text.h"
#include "game/shared/CoinsPool.h"
#include "round/HeartsController.h"

namespace {

using Steps = std::vector<ClienchefsGameOverController::AnimInfo>;

// EndRound, from the base fixture, prepares the panel for a finished round, and each test then
// calls EnterPanel and lets time pass. The panel waits at each popup, so PlayToTheEnd closes them
// as a player would and keeps their order for the checks.
class Clienchefs : public ResultsFixture {
  protected:
    // Plays the panel on, closing every reward popup that opens, until it offers its buttons.
    void PlayToTheEnd() {
        // The guard limits the run to 40 half seconds, so a panel that gets stuck fails the
        // assertion below instead of looping for good.
        for (int guard = 0; guard < 40 && !panel->finished; ++guard) {
            Seconds(0.5f);
            // Each popup is recorded before it is closed, because its text and amounts are read
            // from the popup itself.
            if (IngredientPopup::instance->popup->activeSelf()) {
                popups.push_back(IngredientPopup::instance->ingredientName->text);
                IngredientPopup::instance->Close();
            }
            if (CoinsPopup::instance->popup->activeSelf()) {
                popups.push_back(std::string(CoinsPopup::instance->softCoin ? "coins " : "gems ") +
                                 std::to_string(CoinsPopup::instance->qty));
                CoinsPopup::instance->Close();
            }
            // Announced chefs go into a list of their own, by index, so tests can tell them from
            // the level rewards.
            if (NewSkinPopupController::instance->Shown()) {
                announced.push_back(NewSkinPopupController::instance->actualIndex);
                NewSkinPopupController::instance->Close();
            }
        }
        ASSERT_TRUE(panel->finished);
    }
    std::vector<std::string> popups;
    std::vector<int32_t> announced;
};

std::array<int32_t, 3> Hearts(const ClienchefsGameOverController::AnimInfo& a) {
    return a.heartsQty;
}

TEST_F(Clienchefs, HeartsGoRoundRobinOverTheSlotBudgets) {
    struct Case {
        const char* name;
        std::array<int32_t, 3> budgets;
        int32_t initial, gained, level, current;
        std::vector<std::array<int32_t, 3>> hearts;
    };
    // In "two levels" the first bar lacks 5 of 10, dealt as 2, 2, 1 and leaving budgets of 8, 8,
    // 8. The second level takes 20, dealt as 7, 7, 6 and leaving 1, 1, 2, which the last 4 points
    // use up. In "budgets spent early" the bar gains 3 points but one heart is all there is, so
    // the step ends with one.
    const Case cases[] = {
        {"one partial bar", {2, 1, 1}, 3, 0, 0, 7, {{2, 1, 1}}},
        // Budgets carry over; a spent slot is skipped; each step starts again at slot 0.
        {"two levels", {10, 10, 9}, 5, 2, 2, 4, {{2, 2, 1}, {7, 7, 6}, {1, 1, 2}}},
        {"budgets spent early", {1, 0, 0}, 0, 0, 0, 3, {{1, 0, 0}}},
        {"nothing served", {0, 0, 0}, 4, 0, 0, 4, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps =
            ClienchefsGameOverController::BuildSteps(c.initial, c.gained, c.level, c.current, c.budgets, 1);
        ASSERT_EQ(steps.size(), c.hearts.size());
        for (size_t s = 0; s < steps.size(); ++s) {
            EXPECT_EQ(Hearts(steps[s]), c.hearts[s]) << "step " << s;
            const int32_t total = c.hearts[s][0] + c.hearts[s][1] + c.hearts[s][2];
            EXPECT_EQ(steps[s].heartsQtyTotal, total);
            // Each heart moves the bar by an equal part of the step's rise. A step without hearts
            // gets 1, since there is no count to divide by.
            if (total == 0)
                EXPECT_EQ(steps[s].heartPercentValue, 1);
            else
                EXPECT_FLOAT_EQ(steps[s].heartPercentValue,
                                (steps[s].finalPercent - steps[s].startPercent) / static_cast<float>(total));
        }
    }
    // Each heart counts heartsScale times.
    EXPECT_EQ(Hearts(ClienchefsGameOverController::BuildSteps(0, 0, 0, 3, {2, 1, 0}, 2)[0]),
              (std::array<int32_t, 3>{4, 2, 0}));
}

TEST_F(Clienchefs, PrepareForBuildsOneStepPerLevelGainedAndTheLast) {
    struct Case {
        const char* name;
        int32_t level, xp;
        std::vector<int32_t> served;  // chef slots 0..3; slot 0 cooks
        std::vector<std::pair<float, float>> bars;
        std::vector<std::array<int32_t, 3>> hearts;
        int32_t firstLevelShown;
    };
    // In "one level" 8 + 5 orders make 13. Two of them finish level 0, which takes 10, and three
    // go into level 1, which takes 20, so its bar ends at 3 / 20 = 0.15.
    const Case cases[] = {
        {"no level", 0, 3, {0, 2, 1, 1}, {{0.3f, 0.7f}}, {{2, 1, 1}}, 1},
        {"one level", 0, 8, {0, 3, 1, 1}, {{0.8f, 1}, {0, 0.15f}}, {{1, 1, 0}, {2, 0, 1}}, 1},
        {"two levels",
         0,
         5,
         {0, 10, 10, 9},
         {{0.5f, 1}, {0, 1}, {0, 4.f / 30}},
         {{2, 2, 1}, {7, 7, 6}, {1, 1, 2}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and points are set before EndRound, which adds the served orders to them and
        // prepares the panel from where they stood.
        Level().SetValue(c.level, false);
        Xp().SetValue(c.xp, false);
        EndRound(c.served);
        ASSERT_EQ(panel->lvlAnims.size(), c.bars.size());
        // Each level completed has a reward, while the last step only fills part of a bar and has
        // none.
        EXPECT_EQ(panel->rewards.size(), c.bars.size() - 1);
        EXPECT_EQ(panel->animIndex, 0);
        for (size_t s = 0; s < c.bars.size(); ++s) {
            EXPECT_FLOAT_EQ(panel->lvlAnims[s].startPercent, c.bars[s].first) << "step " << s;
            EXPECT_FLOAT_EQ(panel->lvlAnims[s].finalPercent, c.bars[s].second) << "step " << s;
            EXPECT_EQ(Hearts(panel->lvlAnims[s]), c.hearts[s]) << "step " << s;
        }
        EXPECT_FLOAT_EQ(panel->levelBar->fillAmount, c.bars[0].first);
        // The label counts from 1, so level 0 is shown as 1. It starts at the level before the
        // round, whatever was gained.
        EXPECT_EQ(panel->levelBarText->text,
                  Localization::GetText("clienchefs", 1) + " " + std::to_string(c.firstLevelShown));
        // Both buttons stay hidden until the steps have been played.
        EXPECT_FALSE(panel->videoButton->activeSelf());
        EXPECT_FALSE(panel->continueButton->activeSelf());
    }
}

TEST_F(Clienchefs, EachRewardOpensItsPopup) {
    using K = RewardPopup::Kind;
    // The reward's type picks the popup: 0 an ingredient, 1 an extra, 2 a shake with its milestone
    // and 3 money. An index without a popup, such as 7 for type 0 or 3 for type 1, gives None. In
    // the two money rows the reward's last flag comes out inverted: false turns into true for the
    // 50, and true into false for the 5.
    const std::pair<CookingReward, RewardPopup> cases[] = {
        {{0, 3}, {K::Ingredient, 6}},
        {{0, 4}, {K::Ingredient, 4}},
        {{0, 5}, {K::Ingredient, 3}},
        {{0, 24}, {K::Ingredient, 2}},
        {{0, 25}, {K::Ingredient, 5}},
        {{0, 26}, {K::Ingredient, 8}},
        {{0, 7}, {K::None}},
        {{1, 0}, {K::Extra, 0}},
        {{1, 2}, {K::Extra, 2}},
        {{1, 3}, {K::None}},
        {{2, 3}, {K::Shake, 3, Cooking::milestonesShake[3]}},
        {{2, 0, 0, false, true}, {K::Shake, 0, Cooking::milestonesShake[0], true, false}},
        {{2, 0, 0, true, false}, {K::Shake, 0, Cooking::milestonesShake[0], false, true}},
        {{3, 0, 50, false, false, false}, {K::Coins, -1, {}, false, false, true, 50}},
        {{3, 0, 5, false, false, true}, {K::Coins, -1, {}, false, false, false, 5}},
    };
    for (const auto& [reward, popup] : cases)
        EXPECT_EQ(ClienchefsGameOverController::PopupFor(reward), popup)
            << "type " << reward.type << " index " << reward.index;
}

TEST_F(Clienchefs, StepsPlayWithAPopupAfterEachLevelThenTheButtons) {
    // Level 0 at 5 of 10, 29 orders: tomato, lettuce, then 4 of 30 into level 2.
    Xp().SetValue(5, false);
    EndRound({0, 10, 10, 9});
    panel->EnterPanel();
    // Two frames are enough to start the first step but not to finish it, so a popup here would
    // have come too early.
    Frames(2);
    EXPECT_TRUE(popups.empty()) << "the first bar is still filling";
    PlayToTheEnd();
    EXPECT_EQ(popups, (std::vector<std::string>{IngredientPopup::IngredientTitle(6, 0),
                                                IngredientPopup::IngredientTitle(4, 0)}));
    // Three steps were played, at indexes 0 to 2, and the index ends one past the last.
    EXPECT_EQ(panel->animIndex, 3);
    EXPECT_FLOAT_EQ(panel->levelBar->fillAmount, 4.f / 30);
    EXPECT_EQ(panel->levelBarText->text, Localization::GetText("clienchefs", 1) + " 3");
    EXPECT_TRUE(panel->videoButton->activeSelf());
    EXPECT_TRUE(panel->continueButton->activeSelf());

    // A level whose item is already unlocked pays its alternate prize with the coins popup.
    Level().SetValue(0, false);
    // One served order is enough to complete level 0, 9 + 1 = 10, and so to reach its reward,
    // which the next line marks as already owned.
    Xp().SetValue(9, false);
    (*GeneralStats::unlockedZoneIngredients[0])[0].SetValue(1, false);
    EndRound({0, 1, 0, 0});
    // The names collected by the first part are cleared so that only the prize of this round is
    // compared.
    popups.clear();
    panel->EnterPanel();
    PlayToTheEnd();
    EXPECT_EQ(popups, (std::vector<std::string>{"coins 50"}));

    // A round without finished orders: one step without hearts, straight to the buttons.
    EndRound({0, 0, 0, 0});
    popups.clear();
    panel->EnterPanel();
    // With no hearts to wait for, the panel finishes inside EnterPanel, before any frame has run.
    EXPECT_TRUE(panel->finished);
    EXPECT_TRUE(popups.empty());
}

TEST_F(Clienchefs, HeartsFlyFromEachClientIntoTheBarAndTheFillFollowsThem) {
    // Level 0 at 2 of 10 and 5 orders: one step from 0.2 to 0.7, hearts from slots 0 and 1.
    Xp().SetValue(2, false);
    // The rise of 0.5 is shared by 5 hearts, three from slot 0 and two from slot 1, so each is
    // worth 0.1 of the bar.
    EndRound({0, 3, 2, 0});
    HeartsController& hearts = *panel->heartsController;
    ASSERT_EQ(hearts.lvlBar, panel->levelBar);
    panel->EnterPanel();
    Frames(1);
    ASSERT_EQ(hearts.coinsAnim.size(), 3u) << "slot 0 starts at once";
    for (Coin* heart : hearts.coinsAnim) {
        EXPECT_EQ(heart->type, HeartsController::kHeartType);
        // A heart must start at the text of the client who earned it, here the one in slot 0.
        EXPECT_NEAR(heart->origin.x, eng::WorldPointOf(panel->clientsExp[0]->GetNode()).x, 1e-3f);
    }
    Seconds(0.3f);
    // Some hearts may have landed by now. The offset grows by 0.1 with each landing, so dividing
    // it by 0.1, with 0.5 added for rounding, gives the number landed, and landed and flying
    // together must make 5.
    EXPECT_EQ(hearts.coinsAnim.size() + static_cast<size_t>(hearts.offset / 0.1f + 0.5f), 5u)
        << "slot 1's hearts follow after startAnimDelay";
    // The bar never runs ahead of what has landed, and ends where the landed hearts put it.
    float last = panel->levelBar->fillAmount;
    EXPECT_NEAR(last, 0.2f, 1e-4f);
    // At most 240 frames are allowed for the hearts to land, so one that never arrives fails the
    // test.
    for (int i = 0; i < 240 && !hearts.coinsAnim.empty(); ++i) {
        Frames(1);
        // The start of 0.2 plus the offset is where the landed hearts put the bar, and the fill
        // may lag behind that but not pass it. The check after it makes sure the bar never moves
        // back.
        EXPECT_LE(panel->levelBar->fillAmount, 0.2f + hearts.offset + 1e-4f);
        EXPECT_GE(panel->levelBar->fillAmount, last - 1e-5f);
        last = panel->levelBar->fillAmount;
    }
    ASSERT_TRUE(hearts.coinsAnim.empty());
    EXPECT_NEAR(hearts.offset, 0.5f, 1e-4f);
    // The fill trails the last landing, so it gets a few more frames to reach its end value.
    Frames(10);
    EXPECT_NEAR(panel->levelBar->fillAmount, 0.7f, 1e-3f);
    PlayToTheEnd();
}

TEST_F(Clienchefs, ANewChefIsAnnouncedOnceAndDoublingAnnouncesTheNextOne) {
    // Restaurant 0's chefs unlock at 200, 600 and 900 served.
    ChefAt(1).SetProgress(198);
    ChefAt(2).SetProgress(595);
    EndRound({0, 3, 3, 0});
    EXPECT_EQ(panel->chefsUnlocked, (std::vector<int32_t>{1}));
    EXPECT_TRUE(ChefAt(1).NewChef());
    panel->EnterPanel();
    PlayToTheEnd();
    EXPECT_EQ(announced, (std::vector<int32_t>{1}));
    EXPECT_EQ(NewSkinPopupController::instance->popupTitle->text, Localization::GetText("new_skin_popup", 1));
    ASSERT_TRUE(panel->videoButton->activeSelf());
    for (const eng::Image* icon : panel->clientsDoubleIcon) EXPECT_FALSE(icon->GetNode().activeSelf());

    EXPECT_EQ(Xp().content(), 6);
    EXPECT_TRUE(popups.empty());
    // Video only starts the advert. The round is doubled once the advert has been watched.
    panel->Video();
    WatchAdvert();
    EXPECT_TRUE(panel->doubleDone);
    // The second 6 points complete level 0 (10) and leave 2 in level 1.
    EXPECT_EQ(Level().content(), 1);
    EXPECT_EQ(Xp().content(), 2);
    // The replay covers only the added points: from 6 to 10 in level 0, then from 0 to 2 in level
    // 1.
    EXPECT_EQ(panel->lvlAnims.size(), 2u);
    EXPECT_EQ(ChefAt(1).progress->content(), 204);
    EXPECT_EQ(ChefAt(2).progress->content(), 601);
    // Chef 1 gains again but is already past the threshold, so only the chef who crosses it now is
    // listed.
    EXPECT_EQ(panel->chefsUnlocked, (std::vector<int32_t>{2}));
    for (const eng::Image* icon : panel->clientsDoubleIcon) EXPECT_TRUE(icon->GetNode().activeSelf());
    announced.clear();
    PlayToTheEnd();
    EXPECT_EQ(announced, (std::vector<int32_t>{2}));
    EXPECT_EQ(popups, (std::vector<std::string>{IngredientPopup::IngredientTitle(6, 0)}));
    EXPECT_FALSE(panel->videoButton->activeSelf()) << "the doubling is bought once";
    EXPECT_TRUE(panel->continueButton->activeSelf());
    // A second reward for the same round gives nothing more.
    panel->Video();
    WatchAdvert();
    EXPECT_EQ(Xp().content(), 2);
    EXPECT_EQ(ChefAt(1).progress->content(), 204);
}

TEST_F(Clienchefs, TheCookIsNeverAmongTheClients) {
    for (int32_t cook = 0; cook < 4; ++cook) {
        SCOPED_TRACE("cook " + std::to_string(cook));
        (*GeneralStats::chefsEquipped)[0].SetValue(cook, false);
        const std::vector<int32_t> served{4, 5, 6, 7};
        // PrepareFor is called without a round, so nothing but the equipped chef decides who the
        // clients are.
        panel->PrepareFor(0, {}, served, 0, false);
        // With cook 1, for example, the clients are 0, 2 and 3, and their texts read +4, +6 and
        // +7. The cook's own entry in `served` is skipped.
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < 4; ++i)
            if (i != cook) expected.push_back(i);
        EXPECT_EQ(panel->clientChefs, expected);
        for (size_t j = 0; j < 3; ++j)
            EXPECT_EQ(panel->clientsExp[j]->text,
                      "+" + std::to_string(served[static_cast<size_t>(expected[j])]));
        // The panel is prepared four times in this loop, so the figures of the previous clients
        // must be removed or the count would grow.
        EXPECT_EQ(panel->clients.size(), 3u) << "a figure per client";
    }
}

TEST_F(Clienchefs, AdvertsDisabledInterstitialsAndLeaving) {
    SetAdsEnabled(false);
    EndRound({0, 1, 0, 0});
    panel->EnterPanel();
    PlayToTheEnd();
    EXPECT_FALSE(panel->videoButton->activeSelf());
    // The call itself must do nothing with adverts disabled, not just the button be hidden.
    panel->Video();
    EXPECT_FALSE(PublisherSDK::GetInstance().AdvertShowing());

    SetAdsEnabled(true);
    PublisherSDK& sdk = PublisherSDK::GetInstance();
    // The two values lie on either side of the 30 seconds that must have passed before entering
    // the panel shows an advert.
    for (float timers : {29.f, 31.f}) {
        sdk.timers = timers;
        EndRound({0, 1, 0, 0});
        panel->EnterPanel();
        EXPECT_EQ(sdk.AdvertShowing(), timers >= 30) << timers;
        // Showing an advert restarts the timer, so it must be close to zero. Otherwise it keeps
        // running below 30.
        EXPECT_LT(sdk.timers, timers >= 30 ? 1 : 30);
        // An advert left open would still be showing in whatever follows, so it is closed before
        // the test goes on.
        if (sdk.AdvertShowing()) sdk.SkipAdvert();
        Frames(2);
    }

    EXPECT_FALSE(GeneralStats::firstGameDone->content());
    // Leaving the panel is what marks the first game as done, not reaching the results.
    panel->Back();
    EXPECT_TRUE(GeneralStats::firstGameDone->content());
    EXPECT_FALSE(panel->GetNode().activeSelf());
}

}  // namespace

TEST_F(Clienchefs, TheStateNamesEachRewardsSirupAndCream) {
    // Two shake rewards that differ only in these flags show that each entry of the state takes
    // its values from its own reward.
    CookingReward sirup, cream;
    sirup.type = cream.type = 2;
    sirup.sirup = true;
    cream.cream = true;
    // The level is set to 2 to agree with the two levels gained that PrepareFor is told about, one
    // for each reward.
    Level().SetValue(2, false);
    panel->PrepareFor(0, {sirup, cream}, {0, 1, 1, 0}, 2, false);
    const nlohmann::json rewards = panel->StateJson()["rewards"];
    // The size is asserted first, because the lines below index into the array.
    ASSERT_EQ(rewards.size(), 2u) << rewards;
    EXPECT_EQ(rewards[0]["sirup"], true);
    EXPECT_EQ(rewards[0]["cream"], false);
    EXPECT_EQ(rewards[1]["sirup"], false);
    EXPECT_EQ(rewards[1]["cream"], true);
}
