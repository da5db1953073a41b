// The game-over panel: counts, stars, records and their badges, the digits, the ticket with
// its sounds and the perfect seal, doubling the soft coins after a rewarded video.
#include "ResultsFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Text.h"

namespace {

// Plays the end-of-round panel on the headless engine and reads its state back from public fields,
// node activity, positions and the list of sent sounds. A test builds finished orders with Order,
// hands them to PreparePanel with the earnings, then moves time on with Seconds or RunTicket,
// because the stars, the seal and the buttons depend on the ticket's progress. The advert setting
// is changed before PreparePanel, and the doubling tests finish or skip the video through the
// publisher layer. Digits turns the number pictures back into figures, so a total can be compared
// as the player sees it.
class GameOver : public ResultsFixture {
  protected:
    // Digits shown, thousands first (inactive places left out), and their pictures' alpha.
    std::vector<int32_t> Digits() const {
        // Place 0 holds the units, so walking down from the last place gives reading order: 600
        // comes out as 6, 0, 0 with the thousands picture inactive.
        std::vector<int32_t> out;
        // The decrement sits in the condition because k is unsigned; the loop still visits place 0
        // and ends without wrapping round.
        for (size_t k = gameOver->numbers.size(); k-- > 0;) {
            const eng::Image* image = gameOver->numbers[k];
            if (!image->GetNode().activeSelf()) continue;
            auto it =
                std::find(gameOver->numberSprites.begin(), gameOver->numberSprites.end(), image->sprite);
            // A digit is the position of its sprite in numberSprites. A sprite that is not in the
            // list yields the list's size, which shows up as a wrong figure.
            out.push_back(static_cast<int32_t>(it - gameOver->numberSprites.begin()));
        }
        return out;
    }
    static bool Shown(const eng::Image* image) { return image->GetNode().activeSelf(); }
    // The whole ticket: four steps of 0.6 s with 0.2 s between them.
    void RunTicket() { Seconds(3.2f); }
};

TEST_F(GameOver, StarsCountsAndRecords) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CookingOrder>> orders;
        int32_t prize, onFire, hard;
        std::array<bool, 3> zones;
        std::vector<std::string> counts;  // happy, angry, ingredients, mistakes
        std::array<bool, 3> badges;       // coins, on fire, gems
        bool best;
    };
    // The order of the rows matters, as the records carry over from one to the next: the second
    // sets 120, 30 and 2, and the third stays below each with 100, 20 and 1. The first row shows
    // that zero earnings win no badge. In the third, 2.4 of 10 seconds left is 0.24, just under
    // the quarter, so that client counts as angry.
    const Case cases[] = {
        {"a round without orders",
         {},
         0,
         0,
         0,
         {false, true, true},
         {"0", "0", "0", "0"},
         {false, false, false},
         false},
        // Exactly a quarter of the patience left is still a happy client.
        {"records beaten",
         {Order(10, 2.5f, 0, 4), Order(10, 9, 0, 6)},
         120,
         30,
         2,
         {true, true, true},
         {"2", "0", "10", "0"},
         {true, true, true},
         true},
        {"no record beaten",
         {Order(10, 2.4f, 2, 5), Order(10, 8, 1, 3)},
         100,
         20,
         1,
         {true, false, false},
         {"1", "1", "8", "3"},
         {false, false, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameOver->PreparePanel(c.orders, c.prize, c.onFire, c.hard, 7);
        EXPECT_EQ(gameOver->starsEarnedZone, c.zones);
        EXPECT_EQ(gameOver->starsEarned, std::count(c.zones.begin(), c.zones.end(), true));
        // The star pictures follow the zones by index, so a star earned in the wrong slot fails
        // even when the number of stars is right.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(gameOver->stars[i]->sprite,
                      c.zones[i] ? gameOver->starsSpriteComplete : gameOver->starsSpriteEmpty);
        EXPECT_EQ(gameOver->matchTime->text, c.counts[0]);
        EXPECT_EQ(gameOver->recordTime->text, c.counts[1]);
        EXPECT_EQ(gameOver->ordersServed->text, c.counts[2]);
        EXPECT_EQ(gameOver->ordersMissed->text, c.counts[3]);
        EXPECT_EQ(gameOver->coinsWonNormal->text, "+" + std::to_string(c.prize));
        EXPECT_EQ(gameOver->coinsWonOnFire->text, "+" + std::to_string(c.onFire));
        EXPECT_EQ(gameOver->hardCoinsWon->text, "+" + std::to_string(c.hard));
        EXPECT_EQ(Shown(gameOver->coinsWonRecord), c.badges[0]);
        EXPECT_EQ(Shown(gameOver->onFireWonRecord), c.badges[1]);
        EXPECT_EQ(Shown(gameOver->hardCoinsWonRecord), c.badges[2]);
        // Entry 12 is the title for a new best total and entry 11 the one for any other round.
        EXPECT_EQ(gameOver->scoreTitle->text, Localization::GetText("gameover", c.best ? 12 : 11));
        // Only the prize and the on-fire coins add up to the soft total; the gems are kept apart.
        EXPECT_EQ(gameOver->totalSoft, c.prize + c.onFire);
        EXPECT_EQ(gameOver->totalHard, c.hard);
    }
    // The records hold the best round, not the last one.
    EXPECT_EQ(GeneralStats::totalRecord->content(), 150);
    // The last row earned 100 + 20 = 120, so the 150 in the score text is the best total, from the
    // second row.
    EXPECT_EQ(gameOver->score->text, "150");
    EXPECT_EQ(GeneralStats::coinsRecord->content(), 120);
    EXPECT_EQ(GeneralStats::hardCoinsRecord->content(), 2);
    EXPECT_EQ(GeneralStats::happyClientsRecord->content(), 2);
    EXPECT_EQ(GeneralStats::record->content(), 150);
}

TEST_F(GameOver, TheSealShowsOnlyWithThreeStarsAfterTheLastTicketStep) {
    // The passes differ only in the on-fire coins, 10 against 0, and that alone separates three
    // stars from two.
    for (bool perfect : {true, false}) {
        SCOPED_TRACE(perfect ? "three stars" : "two stars");
        // Without this the second pass would also count the ticket sounds and the seal of the
        // first.
        sounds.clear();
        gameOver->PreparePanel({Order(10, 9, 0, 3)}, 50, perfect ? 10 : 0, 0, 7);
        EXPECT_EQ(gameOver->perfectIcon->color.a, 0);
        // The steps run 0 to 0.6, 0.8 to 1.4, 1.6 to 2.2 and 2.4 to 3.0 s, so 2.9 s falls inside
        // the last one.
        Seconds(2.9f);  // the fourth step is still under way
        EXPECT_EQ(gameOver->perfectIcon->color.a, 0);
        EXPECT_FALSE(gameOver->continueButton->activeSelf());
        // The fourth sound is already in the list here, so it does not wait for the last step to
        // end.
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"ticket_1", "ticket_1", "ticket_1", "ticket_2"}));
        // This brings the time to 3.4 s, which leaves 0.4 s after the last step for the seal to
        // reach full alpha.
        Seconds(0.5f);
        EXPECT_TRUE(gameOver->ticketDone);
        EXPECT_TRUE(gameOver->continueButton->activeSelf());
        EXPECT_EQ(gameOver->perfectIcon->color.a, perfect ? 1.f : 0.f);
        EXPECT_EQ(Count(Sounds(), "perfect_seal"), perfect ? 1 : 0);
        // Position 4 is where the ticket rests after its four steps.
        EXPECT_FLOAT_EQ(gameOver->ticket->rect()->anchoredPosition.y,
                        gameOver->animPositions[4]->rect()->anchoredPosition.y);
    }
}

TEST_F(GameOver, TheStarsPopInOneByOneWithTheTicketsFirstThreeStops) {
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 50, 10, 0, 7);
    auto scale = [&](size_t i) { return gameOver->stars[i]->GetNode().localScale.x; };
    // Stops are reached at 0.6, 1.4 and 2.2 s; each star takes 0.35 s to grow in.
    const struct {
        float at;
        // Adding 0.35 s to the stops gives full size at 0.95, 1.75 and 2.55 s. At 1.55 s the
        // second star has been growing for 0.15 s, and at 2 s it is done while the third has not
        // begun.
        std::array<float, 3> scales;  // -1: growing, neither hidden nor done
    } checks[] = {{0.f, {0, 0, 0}}, {0.5f, {0, 0, 0}}, {1.f, {1, 0, 0}},
                  {1.55f, {1, -1, 0}}, {2.f, {1, 1, 0}}, {3.3f, {1, 1, 1}}};
    float now = 0;
    for (const auto& c : checks) {
        // The times in the table count from PreparePanel, so only the difference to the previous
        // check is run; the first check runs no frame at all.
        Seconds(c.at - now);
        now = c.at;
        for (size_t i = 0; i < 3; ++i) {
            if (c.scales[i] < 0) {
                EXPECT_GT(scale(i), 0.f) << "star " << i << " at " << c.at;
                // The test is for "not 1" rather than "below 1", so a star may grow past its final
                // size on the way.
                EXPECT_NE(scale(i), 1.f) << "star " << i << " at " << c.at;
            } else {
                EXPECT_FLOAT_EQ(scale(i), c.scales[i]) << "star " << i << " at " << c.at;
            }
        }
    }
    // The next round's panel hides them again until its own ticket brings them.
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 50, 10, 0, 7);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(scale(i), 0.f);
}

TEST_F(GameOver, DigitsShowEachPlaceOfTheTotal) {
    // Zero still shows one digit. There are four places, so 12345 loses its ten-thousands and
    // reads 2345.
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {0, {0}},
        {1, {1}},
        {2, {2}},
        {3, {3}},
        {4, {4}},
        {5, {5}},
        {6, {6}},
        {7, {7}},
        {8, {8}},
        {9, {9}},
        {10, {1, 0}},
        {99, {9, 9}},
        {100, {1, 0, 0}},
        {1000, {1, 0, 0, 0}},
        {12345, {2, 3, 4, 5}},
    };
    for (const auto& [total, digits] : cases) {
        gameOver->RefreshNumber(total);
        EXPECT_EQ(Digits(), digits) << total;
    }
}

TEST_F(GameOver, DoublingPaysTheSoftCoinsOnceAndCountsTo1200) {
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 500, 100, 3, 7);
    EXPECT_EQ(Digits(), (std::vector<int32_t>{6, 0, 0}));
    RunTicket();
    ASSERT_TRUE(gameOver->multiplyButton->activeSelf());
    // While the offer is open the total stands at its upper position; it moves to the centre once
    // the doubling is paid.
    EXPECT_EQ(gameOver->total->rect()->anchoredPosition.y,
              gameOver->totalUpPosition->rect()->anchoredPosition.y);
    // The balances are read after the ticket has run, so the later differences come from the
    // videos alone.
    const int32_t coins = GeneralStats::coins->content(), gems = GeneralStats::hardCoins->content();

    // A video closed early pays nothing and leaves the offer.
    gameOver->MultiplyButton();
    ASSERT_TRUE(PublisherSDK::GetInstance().SkipAdvert());
    // These frames give a wrongly granted reward time to arrive before the balance is checked.
    Frames(3);
    EXPECT_EQ(GeneralStats::coins->content(), coins);
    EXPECT_TRUE(gameOver->multiplyButton->activeSelf());

    gameOver->MultiplyButton();
    WatchAdvert();
    // The round earned 500 + 100 = 600, and doubling adds that same amount once more. The gems are
    // not doubled.
    EXPECT_EQ(GeneralStats::coins->content(), coins + 600);
    EXPECT_EQ(GeneralStats::hardCoins->content(), gems);
    EXPECT_FALSE(gameOver->multiplyButton->activeSelf());
    EXPECT_TRUE(gameOver->x2Icon->GetNode().activeSelf());
    EXPECT_EQ(gameOver->total->rect()->anchoredPosition.y,
              gameOver->totalCenterPosition->rect()->anchoredPosition.y);
    // The thousands place comes in transparent and pops in with the others.
    const eng::Image* thousands = gameOver->numbers[3];
    EXPECT_TRUE(thousands->GetNode().activeSelf());
    EXPECT_LT(thousands->color.a, 1);
    Seconds(1);
    EXPECT_EQ(thousands->color.a, 1);
    EXPECT_EQ(gameOver->actualQty, 1200);
    EXPECT_EQ(Digits(), (std::vector<int32_t>{1, 2, 0, 0}));

    // The offer does not come back, and a second reward for the same showing pays nothing.
    Seconds(1);
    EXPECT_FALSE(gameOver->multiplyButton->activeSelf());
    // The method is called directly, as the button is hidden. WatchAdvert still requires a video
    // to finish, so the unchanged balance shows that the reward itself is refused.
    gameOver->MultiplyButton();
    WatchAdvert();
    EXPECT_EQ(GeneralStats::coins->content(), coins + 600);
}

TEST_F(GameOver, WithAdvertsDisabledThereIsNoDoubling) {
    SetAdsEnabled(false);
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 40, 0, 0, 7);
    RunTicket();
    EXPECT_FALSE(gameOver->multiplyButton->activeSelf());
    EXPECT_TRUE(gameOver->continueButton->activeSelf());
    EXPECT_EQ(gameOver->total->rect()->anchoredPosition.y,
              gameOver->totalCenterPosition->rect()->anchoredPosition.y);
    // With adverts off, even a direct call must not open a video.
    gameOver->MultiplyButton();
    EXPECT_FALSE(PublisherSDK::GetInstance().AdvertShowing());
}

TEST_F(GameOver, ContinueTakesTheDoubleButtonsPlaceWhenThatIsGone) {
    // Both spots are read before the first PreparePanel, because the panel moves the continue
    // button later on.
    const eng::Vec2 home = gameOver->continueButton->rect()->anchoredPosition;
    const eng::Vec2 doubleSpot = gameOver->multiplyButton->rect()->anchoredPosition;
    // If the two spots were equal, the comparisons below could not tell a moved button from one
    // left in place.
    ASSERT_NE(home, doubleSpot);
    auto continueAt = [&] { return gameOver->continueButton->rect()->anchoredPosition; };
    SetAdsEnabled(true);
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 40, 0, 0, 7);
    RunTicket();
    EXPECT_EQ(continueAt(), home) << "below the double button";
    gameOver->MultiplyButton();
    WatchAdvert();
    EXPECT_EQ(continueAt(), doubleSpot) << "doubled";

    SetAdsEnabled(false);
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 40, 0, 0, 7);
    RunTicket();
    EXPECT_EQ(continueAt(), doubleSpot) << "no adverts, no double button";
    // This third showing proves that the move is undone; a button left at the double button's spot
    // would only be noticed here.
    SetAdsEnabled(true);
    gameOver->PreparePanel({Order(10, 9, 0, 3)}, 40, 0, 0, 7);
    RunTicket();
    EXPECT_EQ(continueAt(), home) << "the next showing offers doubling again";
}

TEST_F(GameOver, ContinueHandsOverToTheNewChefPanel) {
    // The new-chef panel has to be prepared before Back hands over to it. The two clients served
    // match the two orders given to the game-over panel.
    EndRound({0, 1, 1, 0});
    gameOver->PreparePanel({Order(10, 9, 0, 3), Order(10, 9, 0, 3)}, 40, 0, 0, 7);
    RunTicket();
    sounds.clear();
    gameOver->Back();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"button"}));
    EXPECT_TRUE(panel->GetNode().activeSelf());
    // The old panel leaves by moving sideways, so its position is checked and not its activity. No
    // frame runs after Back, so the handover has to happen within the call.
    EXPECT_NE(gameOver->GetNode().rect()->anchoredPosition.x, 0);
}

// The labels of the round and the results say what they show, in the player's language.
TEST_F(GameOver, TheRoundAndResultsLabelsReadTheirOwnEntries) {
    std::string error;
    eng::Node* hud = loader->Instantiate("templates/ingame_hud", nullptr, &error);
    ASSERT_NE(hud, nullptr) << error;
    Frames(1);
    struct Case {
        eng::Node* root;
        const char* path;
        const char* text;
    };
    // The expected words are written out rather than looked up, so a label that points at the
    // wrong text entry fails.
    const Case cases[] = {
        {hud, "Round/OnFire/Label", "On fire"},
        {hud, "PausePanel/Recipes/Title", "Shake recipes"},
        {&gameOver->GetNode(), "Panel/Row5/Label", "On fire"},
        {&gameOver->GetNode(), "Panel/Row6/Label", "Gems"},
        {&gameOver->GetNode(), "Continue/Label", "Continue"},
        {&panel->GetNode(), "Continue/Label", "Continue"},
    };
    for (const Case& c : cases) {
        eng::Node* node = c.root->Find(c.path);
        ASSERT_NE(node, nullptr) << c.path;
        // One inactive parent is enough to keep a label hidden, so the loop goes all the way up to
        // the root.
        for (eng::Node* n = node; n; n = n->parent()) n->SetActive(true);  // texts fill in when shown
        Frames(1);
        EXPECT_EQ(node->Get<eng::Text>()->text, c.text) << c.path;
    }
}

// The seal and the "x2" badge sit beside the total's digits, never on them.
TEST_F(GameOver, TheSealAndTheBadgeLeaveTheDigitsFree) {
    eng::Node& ticket = *gameOver->GetNode().Find("Ticket");
    for (const char* mark : {"Perfect", "X2"}) {
        const auto m = eng::ScreenRectOfNode(*ticket.Find(mark));
        ASSERT_TRUE(m) << mark;
        // All four places are checked, since a doubled total such as 1200 fills the thousands too.
        for (int d = 0; d < 4; ++d) {
            const auto r = eng::ScreenRectOfNode(*ticket.Find("Total/Digit" + std::to_string(d)));
            ASSERT_TRUE(r);
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges count as apart: a digit from 100 to 140 and a mark starting at 140
            // pass.
            const bool apart =
                m->x >= r->x + r->w || r->x >= m->x + m->w || m->y >= r->y + r->h || r->y >= m->y + m->h;
            EXPECT_TRUE(apart) << mark << " covers digit " << d;
        }
    }
}

}  // namespace
