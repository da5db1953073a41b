/*
 * Serves hand-made orders to Cooking without starting a round, to pin down its rules for taps,
 * penalties, fire and prizes. Make builds an order, the fixture's Serve puts it at the counter,
 * and the taps go straight to Cooking's handlers. Results are read from the shared order, the
 * prize pools, the sounds and the debug log. No frames are run, so time changes only through
 * penalties and bonuses. Tuning values are stored first, before Cooking reads them.
 */
#include <algorithm>
#include <functional>

#include "game/shared/CoinsPool.h"
#include "round/IngameCoinsController.h"
#include "RoundFixture.h"
#include "engine/Log.h"

namespace {

class Serving : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // Past a newcomer's first orders, for which some rewards are held back.
        GeneralStats::ordersCompleted->SetValue(10, false);
        // A completed order is counted for its client, so the list needs an entry for lastClient.
        cooking->clientsServed.assign(4, 0);
        cooking->lastClient = 0;
        cooking->gameTime = 30;
    }

    // Builds an order in which -1 means not ordered. Colours fill the slots from the first, and
    // there are four slots at most.
    static Cooking::Order Make(std::vector<int32_t> burger, int32_t extra, std::vector<int32_t> colours,
                               int32_t sirup = -1, int32_t topping = -1) {
        Cooking::Order o;
        o.burguerSequence = std::move(burger);
        o.extraAdded = extra;
        for (size_t i = 0; i < colours.size(); ++i) o.Color(static_cast<int>(i)) = colours[i];
        o.siropeAdded = sirup;
        o.toppingAdded = topping;
        // Counts single items, each comparison adding 0 or 1: burger {0, 7, 1}, extra 2 and colour
        // {1} make 3 + 1 + 1 = 5.
        o.ingredients = static_cast<int32_t>(o.burguerSequence.size()) + (extra != -1) +
                        static_cast<int32_t>(colours.size()) + (sirup != -1) + (topping != -1);
        // Ten seconds in all, so the seconds left read as tenths of the patience.
        o.totalClientTime = o.leftClientTime = 10;
        return o;
    }

    // Looks at all sounds since the list was last cleared, whatever their order.
    bool Played(const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

TEST_F(Serving, ABurgerIsBuiltBottomToTopAndAWrongItemThrowsItAway) {
    TuneFloat("penalizationSeconds_p", 2);
    auto order = Serve(Make({0, 7, 3, 1}, -1, {}));
    cooking->ChooseIngredient(0);
    cooking->ChooseIngredient(7);
    cooking->ChooseIngredient(3);
    EXPECT_EQ(cooking->burguerSequenceIndex, 3);
    EXPECT_EQ(cooking->tapRow, 3);
    // The whole burger goes, not just the wrong item, and the penalty takes 2 of the 30 seconds.
    cooking->ChooseIngredient(6);  // wrong
    EXPECT_EQ(cooking->burguerSequenceIndex, 0);
    EXPECT_EQ(cooking->tapRow, 0);
    EXPECT_EQ(order->fails, 1);
    EXPECT_FLOAT_EQ(cooking->gameTime, 28);
    EXPECT_TRUE(Played("miss"));
    EXPECT_NE(log.find("tiempoDejuegoRestante(28) : total - penalizacion(2)\n\n"), std::string::npos);
    for (int32_t i : {0, 7, 3, 1}) cooking->ChooseIngredient(i);
    EXPECT_TRUE(order->finished);
    EXPECT_EQ(cooking->rounds, 1);
    // Still the full pause, as no frame has run since the order was completed.
    EXPECT_FLOAT_EQ(cooking->orderDelayTimer, 1.5f);
    EXPECT_EQ(sounds.back(), "order_complete");
    // Between orders every tap is ignored.
    sounds.clear();
    cooking->ChooseIngredient(5);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Serving, WrongTapsOnEachPart) {
    struct Case {
        const char* name;
        Cooking::Order order;
        std::function<void(Cooking&)> taps;
        int32_t fails;
    };
    // An item number out of range is ignored and costs nothing, unlike a wrong item. Where a tap
    // is repeated, the order holds something more: without it the first tap would finish the
    // order, and the second would fall into the pause and be ignored.
    const Case cases[] = {
        {"ingredient without a burger", Make({}, 1, {}), [](Cooking& c) { c.ChooseIngredient(0); }, 1},
        {"ingredient out of range", Make({0, 7, 1}, -1, {}), [](Cooking& c) { c.ChooseIngredient(9); }, 0},
        {"another extra", Make({}, 1, {}), [](Cooking& c) { c.Extra(0); }, 1},
        {"extra twice", Make({}, 1, {0}), [](Cooking& c) { c.Extra(1), c.Extra(1); }, 1},
        {"served colour again", Make({}, -1, {0, 2}), [](Cooking& c) { c.Color(0), c.Color(0); }, 1},
        {"colour before the sirup", Make({}, -1, {0}, 0), [](Cooking& c) { c.Color(0); }, 1},
        {"topping before the last colour", Make({}, -1, {0, 2}, -1, 0),
         [](Cooking& c) { c.Color(0), c.Topping(0); }, 1},
        {"sirup not ordered", Make({}, -1, {0}), [](Cooking& c) { c.Sirope(0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Serve also resets the burger and the pause, so no case depends on the one before.
        auto order = Serve(c.order);
        c.taps(*cooking);
        EXPECT_EQ(order->fails, c.fails);
        EXPECT_FALSE(order->finished);
        // A wrong shake tap empties the glass.
        EXPECT_EQ(order->color1Done, -1);
        cooking->orders.clear();
    }
}

// Each handler's wrong tap keeps its own order of steps across the debug log (the penalty), the
// sounds and the platform log (the glass emptied).
TEST_F(Serving, EachWrongTapKeepsItsOrderOfSteps) {
    using Steps = std::vector<std::string>;
    // One list for three sources, which is what makes their order relative to each other visible.
    Steps trace;
    TestListener& listener = MakeListener(*world);
    TazzoAudio::sent.Connect(listener, [&](const std::string& name) { trace.push_back(name); });
    // Other debug lines are left out; only the one that reports the penalty counts as a step.
    RoundEvents::log.Connect(listener, [&](const std::string& line) {
        if (line.find("penalizacion") != std::string::npos) trace.push_back("penalty");
    });
    // The sink is global and writes into a local list, so it has to be taken off again before this
    // test returns.
    eng::Log::SetSink([&](const std::string& line) { trace.push_back(line); });
    // The steps where no glass is emptied: a wrong extra, or a tap on a part already done.
    const Steps plain{"miss", "penalty"};
    struct Case {
        const char* name;
        Cooking::Order order;
        // The first function brings the order into position; only the steps of the second are
        // compared.
        std::function<void(Cooking&)> before, wrong;
        Steps steps;
    };
    const auto none = [](Cooking&) {};
    // The orders with a finished part also hold an extra that is never served. It keeps the order
    // open, so the wrong tap is judged and not ignored.
    const Case cases[] = {
        {"burger done", Make({0, 1}, 1, {}), [](Cooking& c) { c.ChooseIngredient(0), c.ChooseIngredient(1); },
         [](Cooking& c) { c.ChooseIngredient(0); }, plain},
        {"wrong burger item",
         Make({0, 1}, -1, {}),
         none,
         [](Cooking& c) { c.ChooseIngredient(1); },
         {"penalty", "miss"}},
        {"wrong extra", Make({}, 1, {}), none, [](Cooking& c) { c.Extra(0); }, plain},
        {"shake done, colour", Make({}, 1, {0}), [](Cooking& c) { c.Color(0); },
         [](Cooking& c) { c.Color(0); }, plain},
        {"wrong colour",
         Make({}, -1, {0}),
         none,
         [](Cooking& c) { c.Color(1); },
         {"miss", "RESET BATIDO", "penalty"}},
        {"shake done, sirup", Make({}, 1, {0}, 0), [](Cooking& c) { c.Sirope(0), c.Color(0); },
         [](Cooking& c) { c.Sirope(0); }, plain},
        {"sirup not ordered",
         Make({}, -1, {0}),
         none,
         [](Cooking& c) { c.Sirope(0); },
         {"penalty", "miss", "RESET BATIDO"}},
        {"shake done, topping", Make({}, 1, {0}, -1, 0), [](Cooking& c) { c.Color(0), c.Topping(0); },
         [](Cooking& c) { c.Topping(0); }, plain},
        {"topping too early",
         Make({}, -1, {0}, -1, 0),
         none,
         [](Cooking& c) { c.Topping(0); },
         {"miss", "penalty", "RESET BATIDO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.order);
        c.before(*cooking);
        // Drops the sounds of the preparing taps.
        trace.clear();
        c.wrong(*cooking);
        EXPECT_EQ(trace, c.steps);
        cooking->orders.clear();
    }
    eng::Log::SetSink(nullptr);
}

TEST_F(Serving, SirupFirstThenColoursThenTopping) {
    auto order = Serve(Make({}, -1, {0, 2}, 0, 0));
    cooking->Sirope(0);
    // After the sirup the colours may come in any order; here the second one ordered goes first.
    cooking->Color(2);
    cooking->Color(0);
    EXPECT_FALSE(order->finished);
    cooking->Topping(0);
    EXPECT_TRUE(order->finished);
    EXPECT_EQ(order->fails, 0);
    // The shake is the only part, so its end is the order's end and no "mini_order" is heard.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sirup", "shake", "shake", "cream", "order_complete"}));
}

TEST_F(Serving, PartsCompleteInAnyOrderWithMiniOrderSounds) {
    auto order = Serve(Make({0, 7, 1}, 2, {1}));
    cooking->Extra(2);
    cooking->Color(1);
    for (int32_t i : {0, 7, 1}) cooking->ChooseIngredient(i);
    EXPECT_TRUE(order->finished);
    // Three parts: the first two to be done play "mini_order", the last one "order_complete".
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "mini_order"), 2);
    EXPECT_EQ(cooking->clientsServed[0], 1);
}

TEST_F(Serving, OnFireByCompletionLooksAtOneOrderFewerThanByTaps) {
    TuneInt("onFireTaps_p", 2);
    // An order already finished with 9 of its 10 seconds left, to stand as the fast history that
    // fire needs.
    auto fast = [&] {
        auto o = std::make_shared<Cooking::Order>(Make({}, 1, {}));
        o->finished = true;
        o->leftClientTime = 9;
        return o;
    };
    // Third order: a tap cannot switch on fire, its completion can.
    cooking->orders = {fast(), fast()};
    auto third = Serve(Make({}, 1, {0}));
    // Well over the 2 taps needed, so only the number of earlier orders can hold the fire back.
    cooking->tapRow = 5;
    // Completes the shake but not the order, so only the tap test runs.
    cooking->Color(0);
    EXPECT_FALSE(cooking->onFire);
    cooking->Extra(1);
    EXPECT_TRUE(cooking->onFire);
    EXPECT_TRUE(third->onFireFinished);

    // Fourth order: the tap test looks at the three before it.
    cooking->onFire = false;
    // The third order now counts as history too, which gives the tap test its three.
    auto fourth = Serve(Make({}, 1, {0}));
    cooking->tapRow = 5;
    cooking->Color(0);
    EXPECT_TRUE(cooking->onFire);
    EXPECT_TRUE(fourth->onFire);
    // A wrong tap puts it out and restarts the streak.
    cooking->Extra(0);
    EXPECT_FALSE(cooking->onFire);
    EXPECT_EQ(cooking->tapRow, 0);
}

// The bands begin strictly above 75 % and 25 % of the patience: 7.6 of 10 seconds triples the 5
// coins, a tip of 10; 7.5 and 2.6 double them, a tip of 5; 2.5 brings neither tip nor gem.
TEST_F(Serving, MultiplierBandsAndGemChanceAtTheirEdges) {
    TuneFloat("multiplier75_p", 3);
    TuneFloat("multiplier50_p", 2);
    GeneralStats::gemsUpgradeLvl->SetValue(10, false);  // 6.5 % with the base chance
    struct Case {
        float left;
        int32_t tip;
        bool gemPossible;
    };
    for (Case c : {Case{7.6f, 10, true}, Case{7.5f, 5, true}, Case{2.6f, 5, true}, Case{2.5f, 0, false}}) {
        SCOPED_TRACE(c.left);
        int32_t gems = 0;
        // At 6.5 % the chance of no gem in 200 orders is about one in a million, and the seeded
        // random source repeats its draws from run to run.
        for (int i = 0; i < 200; ++i) {
            cooking->prizePoolTip = cooking->prizePoolNormal = cooking->prizePoolHard = 0;
            auto order = Serve(Make({}, 1, {}));  // one item: 1 coin
            // The prize follows this count, not the taps: one extra is served, but 5 coins are
            // paid.
            order->ingredients = 5;
            order->leftClientTime = c.left;
            cooking->Extra(1);
            EXPECT_EQ(cooking->prizePoolNormal, 5);
            EXPECT_EQ(cooking->prizePoolTip, c.tip);
            gems += cooking->prizePoolHard;
            // Fire looks at earlier orders, so the fast ones are removed before they can light it.
            cooking->orders.clear();
        }
        EXPECT_EQ(gems > 0, c.gemPossible);
    }
}

TEST_F(Serving, TheWorkedPrizeExampleFliesSixteenCoins) {
    SetZone({1, 1, 0, 0, 0, 1, 0});
    SetShakes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // Three zone states and one shake state are set to 1, which makes four.
    ASSERT_EQ(Cooking::UnlockedOptionalItems(), 4);
    GeneralStats::tipsUpgradeLvl->SetValue(2, false);  // 10 %
    world->CreateNode("CoinsPool").Add<CoinsPool>();
    auto& counters = world->CreateNode("RoundCoins").Add<IngameCoinsController>();
    // The fixture's Cooking has no scene objects, so the counters are connected by hand.
    cooking->ingameCoinsController = &counters;
    auto order = Serve(Make({}, 1, {}));
    order->ingredients = 5;
    // Set directly, without the streak; the fire pays the prize of 8 a second time.
    cooking->onFire = true;
    cooking->Extra(1);
    EXPECT_EQ(cooking->prizePoolNormal, 8);
    EXPECT_EQ(cooking->prizePoolTip, 0);
    EXPECT_EQ(cooking->prizePoolOnFire, 8);
    float flown = 0;
    // Adds up the flying coins of type 0 only: 8 normal, 8 for the fire and no tip make 16.
    for (const Coin* coin : counters.coinsAnim) flown += coin->type == 0 ? coin->value : 0;
    EXPECT_EQ(flown, 16);
    EXPECT_EQ(cooking->GetCoinsTotalPool(), 16);
}

TEST_F(Serving, TheTimeBonusNeverComesInANewPlayersFirstThreeOrders) {
    TuneFloat("extraTimePercent_p", 0.5f);
    for (int32_t completed = 0; completed <= 3; ++completed) {
        // Set anew on each pass, since finishing an order raises the count. At 0, 1 and 2 the
        // order served is one of the first three and the clock stays at 20; at 3 it is the fourth
        // and gains 2 seconds.
        GeneralStats::ordersCompleted->SetValue(completed, false);
        cooking->gameTime = 20;
        auto order = Serve(Make({}, 1, {}));
        order->leftClientTime = 3;
        cooking->Extra(1);
        EXPECT_FLOAT_EQ(cooking->gameTime, completed > 2 ? 22.f : 20.f) << completed;
    }
}

}  // namespace
