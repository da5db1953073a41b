/*
 * Plays rounds of Cooking on the fixture's headless world, from the first lesson to the payout.
 * The saved statistics are set first, because StartGame builds the round from them; then taps go
 * straight to Cooking's handlers and Frames moves time on in small steps. Results are read from
 * Cooking's fields, the saved statistics, the recorded sounds and the debug log. With
 * ordersCompleted at 10 the newcomer's lessons fall away, and only items in state 2, new, are
 * still taught.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "RoundFixture.h"
#include "persistence/Tabulizer.h"

namespace {

class Round : public RoundFixture {
  protected:
    // Taps the steps of the current lesson, in order.
    void TapLesson() {
        // Each right tap has to move the lesson on by itself. If a handler refused the step, this
        // loop would read the same step again without end.
        while (cooking->TutorialPending()) {
            const std::string step =
                cooking->tutorialSequence[static_cast<size_t>(cooking->tutorialSequenceIndex)];
            for (const char* word : {"ChooseIngredient", "Extra", "Color", "Sirope", "Topping"}) {
                const std::string w = word;
                // rfind from position 0 can only match at the start, so this asks whether the step
                // begins with the word.
                if (step.rfind(w, 0) != 0) continue;
                // The digits after the word are the item: "ChooseIngredient7" gives 7.
                const int32_t index = std::stoi(step.substr(w.size()));
                if (w == "ChooseIngredient") cooking->ChooseIngredient(index);
                if (w == "Extra") cooking->Extra(index);
                if (w == "Color") cooking->Color(index);
                if (w == "Sirope") cooking->Sirope(index);
                if (w == "Topping") cooking->Topping(index);
                break;
            }
        }
    }

};

// The store is fresh, so the round opens with the lessons of a player who has completed no order.
TEST_F(Round, ANewPlayersFirstRound) {
    cooking->StartGame();
    EXPECT_FLOAT_EQ(cooking->gameTime, 10);
    EXPECT_FLOAT_EQ(cooking->baseGameTimeFinal, 10);
    // One lesson for each part of an order, burger, extra and shake, then one that joins all
    // three.
    const std::vector<std::vector<std::string>> lessons{
        {"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient1"},
        {"Extra1"},
        {"Color0"},
        {"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient1", "Extra1", "Color0"},
    };
    for (size_t i = 0; i < lessons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cooking->tutorialSequence, lessons[i]);
        // The clock and the client's patience stand still during a lesson.
        const float clock = cooking->gameTime, patience = cooking->actualOrder->leftClientTime;
        // Three seconds would show clearly if either of the two clocks were running.
        Frames(3);
        EXPECT_FLOAT_EQ(cooking->gameTime, clock);
        EXPECT_FLOAT_EQ(cooking->actualOrder->leftClientTime, patience);
        TapLesson();
        EXPECT_TRUE(cooking->actualOrder->finished);
        EXPECT_EQ(GeneralStats::ordersCompleted->content(), static_cast<int32_t>(i + 1));
        // Outlasts the 1.5 s pause between orders, so the next lesson is at the counter when the
        // loop comes round.
        Frames(1.6f);
    }
    // The fifth order is generated; the clock ran only in the pauses between the lessons.
    EXPECT_FALSE(cooking->TutorialPending());
    EXPECT_EQ(cooking->orders.size(), 5u);
    // Four pauses of 1.5 s take 6 of the 10 seconds. The last 1.6 s wait also runs 0.1 s into the
    // fifth order, which leaves 3.9. After the earlier waits a lesson held the clock. The
    // tolerance is just over one 0.05 s frame.
    EXPECT_NEAR(cooking->gameTime, 10 - 4 * 1.5f - 0.1f, 0.06f);
    EXPECT_FALSE(cooking->closed);
    // Runs the clock out, which closes the restaurant but does not yet end the round.
    Frames(cooking->gameTime + 0.2f, 0.1f);
    EXPECT_TRUE(cooking->closed);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "closed"), sounds.end());
    // The order at the counter can still be finished and is paid.
    const int32_t paid = cooking->GetCoinsTotalPool();
    ServeAll();
    EXPECT_TRUE(cooking->actualOrder->finished);
    EXPECT_GT(cooking->GetCoinsTotalPool(), paid);
    // The round ends 1.5 s later.
    Frames(1.4f, 0.1f);
    // 1.4 s after the last order the round is still on; the next 0.2 s carry it past 1.5.
    EXPECT_TRUE(cooking->Playing());
    Frames(0.2f, 0.1f);
    EXPECT_FALSE(cooking->Playing());
    EXPECT_EQ(sounds.back(), "endgame");
    // The player began with no coins, so the saved total is exactly what this round's pools hold.
    EXPECT_EQ(GeneralStats::coins->content(), cooking->GetCoinsTotalPool());
    // One experience point per finished order.
    EXPECT_EQ((*GeneralStats::zonesActualXP)[0].content(), 5);
    EXPECT_EQ(Tabulizer::records.size(), 1u);
}

TEST_F(Round, RoundLengthWithTheTimeUpgrade) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    GeneralStats::timeUpgradeLvl->SetValue(3, false);
    cooking->StartGame();
    EXPECT_FLOAT_EQ(cooking->gameTime, 66);
    // The line is matched to the letter, with its two line breaks and 66 written without decimals.
    EXPECT_NE(log.find("%%%%%% tiempo base de la partida: 66\n\n"), std::string::npos);
}

TEST_F(Round, PatienceRunningOutWhileOpenKeepsTheClient) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    cooking->StartGame();
    // A shared pointer of its own keeps this order readable after Cooking has moved on to the
    // next.
    auto order = cooking->actualOrder;
    Frames(order->totalClientTime + 0.5f, 0.1f);
    // Patience stops at zero although the frames ran half a second longer.
    EXPECT_FLOAT_EQ(order->leftClientTime, 0);
    EXPECT_FALSE(cooking->endedOrder);
    EXPECT_TRUE(cooking->forceEasyOrder);
    EXPECT_EQ(cooking->actualOrder, order);
    // Still servable; the next order is easy.
    ServeAll();
    EXPECT_TRUE(order->finished);
    Frames(1.6f, 0.1f);
    EXPECT_NE(cooking->actualOrder, order);
    // The new order has used up the request for an easy one, so it does not carry over to later
    // orders.
    EXPECT_FALSE(cooking->forceEasyOrder);
    EXPECT_EQ(cooking->normalOrdersRow, 0);
}

TEST_F(Round, AfterClosingAnOrderWithoutPatienceFailsAndEndsTheRound) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    cooking->StartGame();
    // Less than one 0.1 s frame, so the restaurant closes at once while the client still has
    // nearly all its patience.
    cooking->gameTime = 0.05f;
    Frames(cooking->actualOrder->totalClientTime + 0.2f, 0.1f);
    EXPECT_TRUE(cooking->closed);
    EXPECT_TRUE(cooking->endedOrder);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "order_failed"), sounds.end());
    Frames(1.6f, 0.1f);
    EXPECT_FALSE(cooking->Playing());
    // A failed order earns no experience, so there is no level to reward.
    EXPECT_TRUE(cooking->lastRewards.empty());
    EXPECT_EQ((*GeneralStats::zonesActualXP)[0].content(), 0);
}

TEST_F(Round, AnOrderServedWithNoPatienceLeftIsNotFailedByTheClosing) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    cooking->StartGame();
    cooking->gameTime = 0.05f;
    auto order = cooking->actualOrder;
    ServeAll();
    ASSERT_TRUE(order->finished);
    // Sets up the case by hand: finished, yet with no patience left when the restaurant closes
    // during the pause.
    order->leftClientTime = 0;  // served as the patience ran out
    sounds.clear();
    Frames(0.5f);
    EXPECT_TRUE(cooking->closed);
    EXPECT_FALSE(cooking->endedOrder);
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "order_failed"), sounds.end());
    // With the 0.5 s before it this makes 1.7 s, past the pause that ends the round.
    Frames(1.2f);
    EXPECT_FALSE(cooking->Playing());
}

TEST_F(Round, ATapOffTheLessonStepChangesNothing) {
    cooking->StartGame();
    const auto before = cooking->StateJson();
    sounds.clear();
    // Item 7 is the lesson's second step, so even a right item is refused before its turn. No
    // penalty, sound or pause comes of it.
    cooking->ChooseIngredient(7);
    cooking->Extra(1);
    cooking->Color(0);
    cooking->Topping(0);
    cooking->Pause();
    EXPECT_EQ(cooking->StateJson(), before);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Round, LeavingPaysNothingAndKeepsNewItemsNew) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    // Sets only the first state, to new; the other items keep theirs.
    SetZone({2});
    cooking->StartGame();
    EXPECT_EQ(cooking->tutorialSequence.size(), 4u);
    TapLesson();
    // Proves that there was something to lose; otherwise the zero coins below would show nothing.
    ASSERT_GT(cooking->GetCoinsTotalPool(), 0);
    cooking->Leave();
    EXPECT_FALSE(cooking->Playing());
    EXPECT_TRUE(cooking->orders.empty());
    EXPECT_FALSE(cooking->TutorialPending());
    EXPECT_EQ(GeneralStats::coins->content(), 0);
    EXPECT_EQ((*GeneralStats::unlockedZoneIngredients[0])[0].content(), 2);
    EXPECT_EQ((*GeneralStats::zonesActualXP)[0].content(), 0);
}

// Experience beyond the level's need carries over. Level 9 needs 100: 95 + 25 = 120 leaves 20 at
// level 10. Level 0 needs 10: 5 + 17 leaves 12. Level 30 needs 200, and reaching it exactly is
// enough.
TEST_F(Round, ExperienceAcrossALevelUp) {
    struct Case {
        int32_t level, xp, given;
        int32_t endLevel, endXp;
        std::vector<Cooking::Reward> rewards;
    };
    // The first number is the kind of reward and the third the coins it pays, 0 for an item.
    Cooking::Reward orange{2, 3, 0, false, false, false};
    Cooking::Reward fifty{3, 0, 50, false, false, false};
    Cooking::Reward tomato{0, 3, 0, false, false, false};
    const Case cases[] = {
        {9, 95, 25, 10, 20, {orange}},
        {0, 0, 0, 0, 0, {}},
        {0, 5, 17, 1, 12, {tomato}},
        {30, 0, 200, 31, 0, {Cooking::Reward{3, 0, 250, false, false, false}}},
    };
    for (const Case& c : cases) {
        (*GeneralStats::zonesLevel)[0].SetValue(c.level, false);
        (*GeneralStats::zonesActualXP)[0].SetValue(c.xp, false);
        // Locks everything again, since an item already unlocked is paid in coins instead.
        SetZone({0, 0, 0, 0, 0, 0, 0});
        SetShakes(std::vector<int32_t>(14, 0));
        std::vector<Cooking::Reward> rewards;
        cooking->ManageXP(c.given, rewards);
        EXPECT_EQ(rewards, c.rewards) << c.level;
        EXPECT_EQ((*GeneralStats::zonesLevel)[0].content(), c.endLevel);
        EXPECT_EQ((*GeneralStats::zonesActualXP)[0].content(), c.endXp);
    }
    // Orange already unlocked: the level pays 50 coins instead.
    (*GeneralStats::zonesLevel)[0].SetValue(9, false);
    (*GeneralStats::zonesActualXP)[0].SetValue(95, false);
    SetShakes({0, 1});
    std::vector<Cooking::Reward> rewards;
    const int32_t coins = GeneralStats::coins->content();
    cooking->ManageXP(25, rewards);
    EXPECT_EQ(rewards, std::vector<Cooking::Reward>{fifty});
    EXPECT_EQ(GeneralStats::coins->content(), coins + 50);
    // An item the player already has stays at 1 and is not marked new again.
    EXPECT_EQ((*GeneralStats::unlockedShakeState)[1].content(), 1);
}

TEST_F(Round, TheUnlockRepairSetsReachedLevelsToUnlockedNeverNew) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    (*GeneralStats::zonesLevel)[0].SetValue(4, false);
    SetShakes(std::vector<int32_t>(14, 0));
    // Lettuce starts as new, so the repair must raise only states that are 0.
    SetZone({0, 2, 0, 0, 0, 0, 0});
    cooking->StartGame();
    // Levels 0-3: tomato, lettuce (new stays new), nuggets, sirup.
    EXPECT_EQ((*GeneralStats::unlockedZoneIngredients[0])[0].content(), 1);
    EXPECT_EQ((*GeneralStats::unlockedZoneIngredients[0])[1].content(), 2);
    EXPECT_EQ((*GeneralStats::unlockedZoneIngredients[0])[5].content(), 1);
    EXPECT_EQ((*GeneralStats::unlockedShakeState)[13].content(), 1);
    // Onion belongs to none of the four levels reached, so it stays locked.
    EXPECT_EQ((*GeneralStats::unlockedZoneIngredients[0])[2].content(), 0);
}

TEST_F(Round, NewItemsAreTaughtLowerElementFirstIngredientsBeforeShakes) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    SetZone({0, 0, 2, 2});  // onion and bacon new
    SetShakes({0, 2});      // orange new
    cooking->StartGame();
    // The taught items are 8 and 5, while their states sit at 2 and 3 above: a tap's item number
    // is not an index into the unlock states.
    const std::vector<std::vector<std::string>> lessons{
        {"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient8", "ChooseIngredient1"},
        {"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient5", "ChooseIngredient1"},
        {"Color0", "Color2"},
    };
    for (const auto& steps : lessons) {
        EXPECT_EQ(cooking->tutorialSequence, steps);
        TapLesson();
        EXPECT_TRUE(cooking->actualOrder->finished);
        Frames(1.6f, 0.1f);
    }
    // Each is taught once a round.
    EXPECT_FALSE(cooking->TutorialPending());
}

TEST_F(Round, ShakeLessonsPutTheSirupFirstAndTheToppingLast) {
    GeneralStats::ordersCompleted->SetValue(10, false);
    // Entry 12 is the topping and 13 the sirup, and they are taught in that order. Within each
    // lesson the serving order rules: sirup, colour, topping.
    SetShakes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2});
    cooking->StartGame();
    EXPECT_EQ(cooking->tutorialSequence, (std::vector<std::string>{"Color0", "Topping0"}));
    TapLesson();
    Frames(1.6f, 0.1f);
    EXPECT_EQ(cooking->tutorialSequence, (std::vector<std::string>{"Sirope0", "Color0"}));
}

}  // namespace
