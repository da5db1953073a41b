// The weighted pick that order generation, quests and the store draw with.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/GameControl.h"

namespace {

// Checks GameControl::GiveMeANumber, which draws an integer from a range with both ends included,
// minus an excluded set, with optional weights. The fixture lends its seeded generator to the
// static GameControl::random, so each run repeats the same draws, and empties the log so that a
// test sees only its own messages. GameControl is reset in TearDown, while the generator still
// exists.
struct GiveMeANumberTest : ::testing::Test {
    eng::Random random{11};
    void SetUp() override {
        GameControl::random = &random;
        eng::Log::Reset();
    }
    void TearDown() override { GameControl::Reset(); }

    // Collects the distinct results of many draws. With 300 tries, a value with a one in four
    // chance is missed with probability 0.75^300, practically zero, so exact set comparisons are
    // reliable.
    std::set<int32_t> Draws(int32_t from, int32_t to, const std::set<int32_t>& excluded,
                            const std::vector<float>* probs, int times = 300) {
        std::set<int32_t> seen;
        for (int i = 0; i < times; ++i) seen.insert(GameControl::GiveMeANumber(from, to, excluded, probs));
        return seen;
    }
};

}  // namespace

TEST_F(GiveMeANumberTest, ExcludedValuesNeverComeAndTheOthersDo) {
    EXPECT_EQ(Draws(0, 2, {1}, nullptr), (std::set<int32_t>{0, 2}));
    EXPECT_EQ(Draws(0, 4, {0, 2, 4}, nullptr), (std::set<int32_t>{1, 3}));
}

TEST_F(GiveMeANumberTest, WeightsBelongToTheValueNotToItsPlaceAmongTheCandidates) {
    // With 0 excluded, value 1 is the first candidate; its own weight (0) counts, not 0's.
    std::vector<float> probs{100, 0, 1};
    // Indexed by candidate place, value 1 would take the weight 100 and value 2 the weight 0, and
    // the result would be {1}.
    EXPECT_EQ(Draws(0, 2, {0}, &probs), (std::set<int32_t>{2}));
    // A zero weight is never drawn; the rest are.
    std::vector<float> some{1, 0, 3, 0};
    EXPECT_EQ(Draws(0, 3, {}, &some), (std::set<int32_t>{0, 2}));
}

TEST_F(GiveMeANumberTest, WrongWeightCountOrNothingLeftGivesTheSmallestInteger) {
    std::vector<float> two{1, 1};
    // The range 0 to 2 holds three values but gets two weights, so the call logs the mismatch and
    // returns INT32_MIN.
    EXPECT_EQ(GameControl::GiveMeANumber(0, 2, {}, &two), INT32_MIN);
    ASSERT_FALSE(eng::Log::Recent().empty());
    EXPECT_EQ(eng::Log::Recent().back(), "mismatch between pobabilities and numbers qty");

    // Drops the mismatch message, so the final check covers just the next two calls.
    eng::Log::Reset();
    EXPECT_EQ(GameControl::GiveMeANumber(0, 2, {0, 1, 2}, nullptr), INT32_MIN);
    std::vector<float> three{1, 1, 1};
    EXPECT_EQ(GameControl::GiveMeANumber(0, 2, {0, 1, 2}, &three), INT32_MIN);
    EXPECT_TRUE(eng::Log::Recent().empty());  // nothing left is not a mismatch
}

TEST_F(GiveMeANumberTest, TheSameSeedGivesTheSameDraws) {
    std::vector<int32_t> first, second;
    std::vector<float> probs{1, 2, 3, 4};
    for (int i = 0; i < 20; ++i) first.push_back(GameControl::GiveMeANumber(0, 3, {}, &probs));
    // Seeding with the constructor's 11 again rewinds the generator to where the first series
    // began.
    random.Seed(11);
    for (int i = 0; i < 20; ++i) second.push_back(GameControl::GiveMeANumber(0, 3, {}, &probs));
    EXPECT_EQ(first, second);
}
