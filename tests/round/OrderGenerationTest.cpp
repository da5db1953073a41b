/*
 * Draws orders from Cooking under chosen unlock states and checks the rules that the result has to
 * keep. The parts are tested alone, from the split of the ingredient budget to burgers, extras and
 * shakes, and then together through Generate, which also brings in the repeat guard and the
 * client's patience. Unlock states are set before a draw, because the allowed items are derived
 * from them. Several part methods write into actualOrder, so tests give it a new Order first.
 * Random rules are checked over many draws, while a fixed seed makes a draw repeatable, and the
 * log shows steps the order itself does not.
 */
#include <algorithm>
#include <map>
#include <set>

#include "RoundFixture.h"

namespace {

class Generation : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        GeneralStats::ordersCompleted->SetValue(10, false);  // past the fixed lessons
    }

    // Generates an order on a fresh round state.
    Cooking::Order Generate() {
        // The result is left in actualOrder; returning a copy keeps it unchanged when a later draw
        // replaces that order.
        cooking->CreatePedido();
        return *cooking->actualOrder;
    }

    // The colours of an order's shake as a set.
    static std::set<int32_t> Colours(const Cooking::Order& o) {
        // Empty slots, -1, are left out and repeats collapse, so two shakes with the same colours
        // in different slots compare equal.
        std::set<int32_t> out;
        for (int s = 0; s < 4; ++s)
            if (o.Color(s) != -1) out.insert(o.Color(s));
        return out;
    }

    // Compares as sets, so neither slot order nor a doubled colour matters: red, yellow, red still
    // matches the recipe of red and yellow. Locked recipes do not count.
    static bool IsUsableRecipe(const std::set<int32_t>& colours) {
        for (int32_t recipe : Cooking::UnlockedShakesIndex()) {
            const auto& c = Cooking::milestonesShake[static_cast<size_t>(recipe)];
            if (std::set<int32_t>(c.begin(), c.end()) == colours) return true;
        }
        return false;
    }
};

TEST_F(Generation, DerivedSetsFollowTheUnlockCounts) {
    EXPECT_EQ(Cooking::BurguerIngredientsExcluded(), (std::set<int32_t>{6, 4, 8, 5, 2}));
    EXPECT_EQ(Cooking::ExtrasExcluded(), (std::set<int32_t>{0, 2}));
    EXPECT_EQ(Cooking::UnlockedOptionalItems(), 0);
    // Only how many are unlocked counts, not which.
    SetZone({0, 0, 2, 0, 0, 0, 1});
    // The third element is set here, and to 2, yet it is ingredient 6 that opens: any non-zero
    // element among the first five counts as one step along the fixed unlock order.
    EXPECT_EQ(Cooking::BurguerIngredientsExcluded(), (std::set<int32_t>{4, 8, 5, 2}));
    EXPECT_EQ(Cooking::ExtrasExcluded(), (std::set<int32_t>{2}));
    SetShakes({1});
    EXPECT_EQ(Cooking::UnlockedShakesIndex(), (std::vector<int32_t>{0, 1, 2, 14}));
    UnlockEverything();
    // Recipes 0 to 2 are open from the start and the flags add twelve more. The last two of the 14
    // shake flags are the topping and the syrup, so they add no recipe; all 14 count among the 21
    // optional items, with the zone's seven.
    EXPECT_EQ(Cooking::UnlockedShakesIndex().size(), 15u);
    EXPECT_EQ(Cooking::UnlockedOptionalItems(), 21);
    EXPECT_TRUE(Cooking::BurguerIngredientsExcluded().empty());
}

TEST_F(Generation, DivideIngredientsStaysWithinEachPartsBounds) {
    struct Case {
        bool everything;
        // Four colours at most, plus one each for topping and syrup once those are unlocked.
        int32_t shakeMax;
    };
    for (Case c : {Case{false, 4}, Case{true, 6}}) {
        // Unlocking is not undone within the test, so the case without it has to come first.
        if (c.everything) UnlockEverything();
        for (int32_t size = 1; size <= 15; ++size)
            for (int draw = 0; draw < 40; ++draw) {
                auto [b, e, s] = cooking->DivideIngredients(size);
                SCOPED_TRACE("size " + std::to_string(size));
                // A burger is left out or has at least three layers, two buns and one item between
                // them, which is why a budget of 1 or 2 must give none.
                EXPECT_TRUE(b == 0 || (b >= 3 && b <= 8)) << b;
                EXPECT_TRUE(e == 0 || e == 1);
                EXPECT_LE(s, c.shakeMax);
                // The shares may add up to less than the budget: with nothing unlocked, 15 is cut
                // to 8 + 1 + 4 = 13.
                EXPECT_LE(b + e + s, size);
                if (size < 3) {
                    EXPECT_EQ(b, 0);
                }
            }
        for (int draw = 0; draw < 40; ++draw) {
            // 15 covers the three maximums together, 8 + 1 + 6, so each part is filled and the
            // split is the same on every draw.
            auto split = cooking->DivideIngredients(15);
            EXPECT_EQ(split, (std::array<int32_t, 3>{8, 1, c.shakeMax}));
        }
    }
}

TEST_F(Generation, BurgersFollowTheBunRules) {
    for (bool everything : {false, true}) {
        if (everything) UnlockEverything();
        const auto locked = Cooking::BurguerIngredientsExcluded();
        for (int32_t n = 3; n <= 8; ++n)
            for (int draw = 0; draw < 60; ++draw) {
                cooking->actualOrder = std::make_shared<Cooking::Order>();
                cooking->CreateBurguerSequence(n);
                const auto& seq = cooking->actualOrder->burguerSequence;
                ASSERT_EQ(static_cast<int32_t>(seq.size()), n);
                EXPECT_EQ(seq.front(), 0);
                EXPECT_EQ(seq.back(), 1);
                EXPECT_NE(seq[seq.size() - 2], 0) << "a bun under the top bun";
                for (size_t i = 1; i + 1 < seq.size(); ++i) {
                    EXPECT_NE(seq[i], 1);
                    EXPECT_NE(seq[i], seq[i - 1]) << "an item on itself";
                    EXPECT_FALSE(locked.count(seq[i]));
                    // The bottom bun may come back as a middle bun, but it needs an item on either
                    // side: 0, x, 0, y, 1 is the shortest such burger, with five layers.
                    if (seq[i] == 0) {
                        EXPECT_GE(n, 5) << "a bottom bun inside a short burger";
                    }
                }
            }
    }
}

TEST_F(Generation, ExtrasFollowTheirUnlockStates) {
    struct Case {
        std::vector<int32_t> zone;
        std::set<int32_t> allowed;
        int32_t favoured;  // drawn more often than potatoes, or -1
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, {1}, -1},
        {{0, 0, 0, 0, 0, 0, 1}, {0, 1}, -1},  // one extra unlocked, whichever element
        {{0, 0, 0, 0, 0, 1, 1}, {0, 1, 2}, -1},
        {{0, 0, 0, 0, 0, 1, 2}, {0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SetZone(c.zone);
        std::map<int32_t, int> seen;
        // Enough draws for each allowed extra to turn up, as the set of kinds seen must equal the
        // allowed set and not just lie inside it.
        for (int draw = 0; draw < 300; ++draw) {
            Cooking::Order o;
            cooking->CreateExtra(o, 1);
            ++seen[o.extraAdded];
        }
        std::set<int32_t> kinds;
        for (auto& [extra, count] : seen) kinds.insert(extra);
        EXPECT_EQ(kinds, c.allowed);
        if (c.favoured >= 0) {
            // A margin of one half keeps chance from passing the test: if potatoes came up 75
            // times, the favoured extra would need more than 112.
            EXPECT_GT(seen[c.favoured], seen[1] * 3 / 2);
        }
        Cooking::Order none;
        cooking->CreateExtra(none, 0);
        EXPECT_EQ(none.extraAdded, -1);
    }
}

TEST_F(Generation, ShakesAreAlwaysAUsableRecipe) {
    struct Case {
        std::vector<int32_t> shakes;
        bool whiteAllowed, extrasAllowed;
    };
    const Case cases[] = {
        {std::vector<int32_t>(14, 0), false, false},
        {{2}, true, false},  // white just unlocked
        {{0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, false, true},
        {std::vector<int32_t>(14, 1), true, true},
    };
    for (const Case& c : cases) {
        SetShakes(c.shakes);
        bool sawWhite = false;
        for (int draw = 0; draw < 200; ++draw) {
            cooking->actualOrder = std::make_shared<Cooking::Order>();
            // The budget cycles through 1 to 6, from a single colour up to four colours with both
            // extras.
            cooking->CreateShake(*cooking->actualOrder, 1 + draw % 6);
            const Cooking::Order& o = *cooking->actualOrder;
            const auto colours = Colours(o);
            ASSERT_FALSE(colours.empty());
            EXPECT_TRUE(IsUsableRecipe(colours));
            sawWhite |= colours.count(3) > 0;
            if (!c.extrasAllowed) {
                EXPECT_TRUE(o.toppingAdded == -1 && o.siropeAdded == -1);
            }
            EXPECT_EQ(o.color1Done, -1);
        }
        // Works in both directions: white must not appear while it is locked and must appear at
        // least once in 200 draws when it is open.
        EXPECT_EQ(sawWhite, c.whiteAllowed);
    }
}

TEST_F(Generation, ShakeBudgetOfThreeWithoutExtrasGivesOneToThreeColours) {
    // The first twelve flags open all the recipes, while the last two keep topping and syrup shut,
    // so the whole budget can go to colours alone.
    SetShakes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0});
    for (int draw = 0; draw < 100; ++draw) {
        cooking->actualOrder = std::make_shared<Cooking::Order>();
        cooking->CreateShake(*cooking->actualOrder, 3);
        const auto n = Colours(*cooking->actualOrder).size();
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 3u);
    }
}

TEST_F(Generation, ColorPickerExcludesWhatCannotLeadToARecipe) {
    struct Case {
        std::vector<int32_t> shakes;
        std::array<int32_t, 4> given;
        std::set<int32_t> excluded;
    };
    // Reads as flags, colours already in the glass, colours ruled out. With flag 1 and red in the
    // glass, 2 completes orange and red may be repeated, so 1 and 3 are out. With four colours
    // given no slot is left, and everything is out.
    const Case cases[] = {
        {{}, {-1, -1, -1, -1}, {3}},  // white only with a white recipe
        {{1}, {-1, -1, -1, -1}, {}},
        {{}, {0, -1, -1, -1}, {0, 1, 2, 3}},     // nothing extends red
        {{0, 1}, {0, -1, -1, -1}, {1, 3}},       // orange: red + yellow
        {{0, 1, 1, 1, 1}, {2, 0, -1, -1}, {3}},  // brown still open
        {std::vector<int32_t>(14, 1), {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // All 14 flags are cleared first, so a short list such as {1} starts from nothing
        // unlocked, whatever the case before it had set.
        SetShakes(std::vector<int32_t>(14, 0));
        SetShakes(c.shakes);
        EXPECT_EQ(cooking->ColorPicker(c.given[0], c.given[1], c.given[2], c.given[3]), c.excluded);
    }
}

TEST_F(Generation, TheRepeatGuardComparesWithThePreviousOrderOnly) {
    UnlockEverything();
    // What the next draw gives from this seed.
    random.Seed(77);
    const Cooking::Order first = Generate();
    // The same seed repeats a draw only from the same round state, so the orders and the row count
    // are put back before each reseed.
    cooking->orders.clear();
    cooking->normalOrdersRow = 0;

    // The same order again is thrown away.
    cooking->orders.push_back(std::make_shared<Cooking::Order>(first));
    random.Seed(77);
    log.clear();
    const Cooking::Order redrawn = Generate();
    const bool same = redrawn.burguerSequence == first.burguerSequence &&
                      Colours(redrawn) == Colours(first) && redrawn.extraAdded == first.extraAdded &&
                      redrawn.toppingAdded == first.toppingAdded && redrawn.siropeAdded == first.siropeAdded;
    EXPECT_FALSE(same);
    EXPECT_NE(log.find("RESET~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ \n\n"), std::string::npos);

    // Same burger, different shake: the new order stands.
    Cooking::Order previous = first;
    // Leaves a shake of one colour that differs from the drawn one: 0 becomes 1, and anything
    // else, including no shake, becomes 0. The burger stays equal, so the shake alone must be
    // enough to let the order stand.
    previous.color1 = previous.color1 == 0 ? 1 : 0;
    previous.color2 = previous.color3 = previous.color4 = -1;
    cooking->orders = {std::make_shared<Cooking::Order>(previous)};
    cooking->normalOrdersRow = 0;
    random.Seed(77);
    const Cooking::Order stands = Generate();
    EXPECT_EQ(stands.burguerSequence, first.burguerSequence);
    EXPECT_EQ(Colours(stands), Colours(first));
}

TEST_F(Generation, AForcedEasyRepeatIsRedrawnByAnOrdinaryDraw) {
    cooking->forceEasyOrder = true;
    random.Seed(5);
    const Cooking::Order first = Generate();
    cooking->orders = {std::make_shared<Cooking::Order>(first)};
    cooking->normalOrdersRow = 0;
    // The draw before used the flag up, so it is set again; otherwise the same seed would not lead
    // to the same forced order.
    cooking->forceEasyOrder = true;
    random.Seed(5);
    log.clear();
    Generate();
    EXPECT_FALSE(cooking->forceEasyOrder);
    // Two draws: the forced one, then one that tests the chance.
    EXPECT_NE(log.find("Pedido facil: True"), std::string::npos);
    // Searches from the reset onwards. If there was no reset, the inner search gives npos, the
    // outer one then finds nothing, and the assertion fails for that case as well.
    const size_t second = log.find("Pedido facil:", log.find("RESET~"));
    ASSERT_NE(second, std::string::npos);
}

TEST_F(Generation, PatienceOfABurgerOnlyOrderFallsWithCompletedOrders) {
    TuneFloat("easyOrderBaseProbability_p", 2);  // every order easy
    TuneInt("easyOrderMinIngredients_p", 4);
    TuneInt("easyOrderMaxIngredients_p", 4);
    struct Case {
        int32_t rounds;
        float factor;
    };
    // The factor drops by 0.15 for each round from 5 and stops at 2 from round 20 on, which is why
    // 35 gives the same as 20.
    for (Case c : {Case{0, 5.f}, Case{10, 3.5f}, Case{20, 2.f}, Case{35, 2.f}}) {
        bool found = false;
        for (uint64_t seed = 1; seed < 400 && !found; ++seed) {
            cooking->orders.clear();
            cooking->rounds = c.rounds;
            random.Seed(seed);
            const Cooking::Order o = Generate();
            // Even with a budget of four the split may choose an extra or a shake, so seeds are
            // tried until one gives a burger alone, where the time has no other part in it.
            if (o.burguerSequence.size() != 4 || o.extraAdded != -1 || o.color1 != -1) continue;
            found = true;
            // The base time plus 0.35 for each of the four layers is 2.25, times the factor: 11.25
            // s at round 0, 7.875 at 10 and 4.5 from 20 on.
            EXPECT_FLOAT_EQ(o.totalClientTime, (0.85f + 4 * 0.35f) * c.factor) << c.rounds;
            EXPECT_FLOAT_EQ(o.leftClientTime, o.totalClientTime);
            EXPECT_EQ(o.ingredients, 4);
        }
        EXPECT_TRUE(found);
    }
    EXPECT_NE(log.find("tiempo de cliente reseteado a orderBaseTime: 0.85\n\n"), std::string::npos);
}

TEST_F(Generation, TheWorkedPatienceExampleIsElevenAndAQuarterSeconds) {
    cooking->rounds = 0;
    TuneFloat("easyOrderBaseProbability_p", 2);
    TuneInt("easyOrderMinIngredients_p", 4);
    TuneInt("easyOrderMaxIngredients_p", 4);
    for (uint64_t seed = 1; seed < 400; ++seed) {
        cooking->orders.clear();
        random.Seed(seed);
        const Cooking::Order o = Generate();
        if (o.burguerSequence.size() != 4 || o.extraAdded != -1 || o.color1 != -1) continue;
        EXPECT_FLOAT_EQ(o.totalClientTime, 11.25f);
        EXPECT_NE(log.find("en el punto 0.00\n\n"), std::string::npos);
        return;
    }
    // Reached when none of the seeds gave a burger alone; without it the test would pass having
    // checked nothing.
    FAIL() << "no burger-only order drawn";
}

TEST_F(Generation, AnEasyOrderOfOneIsASingleExtraOrColour) {
    TuneFloat("easyOrderBaseProbability_p", 2);
    TuneInt("easyOrderMaxIngredients_p", 1);
    for (uint64_t seed = 1; seed < 60; ++seed) {
        cooking->orders.clear();
        random.Seed(seed);
        const Cooking::Order o = Generate();
        // One ingredient is below the three a burger needs, so the budget goes to an extra or a
        // colour. An easy order also leaves the row of normal orders at 0.
        EXPECT_TRUE(o.burguerSequence.empty());
        EXPECT_EQ(o.ingredients, 1);
        EXPECT_EQ(cooking->normalOrdersRow, 0);
    }
}

TEST_F(Generation, AWhiteOnlyShakeAddsNoMilkOrMixTime) {
    SetShakes({1});
    for (int draw = 0; draw < 200; ++draw) {
        cooking->actualOrder = std::make_shared<Cooking::Order>();
        cooking->CreateShake(*cooking->actualOrder, 1);
        const Cooking::Order& o = *cooking->actualOrder;
        if (o.color1 != 3) continue;
        // Just the time of one ingredient: the 0.85 base is not part of what CreateShake adds.
        // Draws of another colour are skipped, as this rule concerns white alone.
        EXPECT_FLOAT_EQ(o.totalClientTime, 0.35f);
        return;
    }
    FAIL() << "no white shake drawn";
}

}  // namespace
