// The catalogue and the unlock states turned into what order generation leaves out.
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/RoundEvents.h"

namespace {

// Looked up again on each call, so the result follows a change of scenario. A scenario value with
// no entry makes at() throw.
PrefIntArray& ZoneIngredients() {
    return *GeneralStats::unlockedZoneIngredients.at(GeneralStats::actualScenario->content());
}

// Both ends are inclusive: 0 to 4 looks at five elements.
int32_t CountAbove0(PrefIntArray& array, size_t from, size_t to) {
    int32_t n = 0;
    for (size_t i = from; i <= to; ++i) n += array[i].content() > 0;
    return n;
}

}  // namespace

// The rows run from 0 to 14, the same range as the indices UnlockedShakesIndex returns, and
// together they are every non-empty subset of 0 to 3, each once.
const std::vector<std::vector<int32_t>> Cooking::milestonesShake{
    {0},    {2},    {1},       {0, 2},    {2, 1},    {0, 1},       {0, 1, 2}, {0, 3},
    {2, 3}, {1, 3}, {0, 2, 3}, {1, 2, 3}, {0, 1, 3}, {0, 1, 2, 3}, {3},
};

std::set<int32_t> Cooking::BurguerIngredientsExcluded() {
    // Only how many are unlocked counts: the last ones of the unlock order stay out.
    static constexpr int32_t unlockOrder[5]{6, 4, 8, 5, 2};
    std::set<int32_t> out;
    // With two unlocked, i starts at 2 and 8, 5 and 2 are left out; with all five unlocked the set
    // is empty.
    for (int32_t i = CountAbove0(ZoneIngredients(), 0, 4); i < 5; ++i) out.insert(unlockOrder[i]);
    return out;
}

// Goes by the count of unlocked extras, not by which one is unlocked: a single one always lets 0
// in and keeps 2 out.
std::set<int32_t> Cooking::ExtrasExcluded() {
    switch (CountAbove0(ZoneIngredients(), 5, 6)) {
        case 0:
            return {0, 2};
        case 1:
            return {2};
        default:
            return {};
    }
}

bool Cooking::ShakeToppingActive() {
    return (*GeneralStats::unlockedShakeState)[12].content() > 0;
}

bool Cooking::ShakeSirupActive() {
    return (*GeneralStats::unlockedShakeState)[13].content() > 0;
}

// Indices 0, 1 and 2 need no unlock. State element 0 stands for shake 14 and elements 1 to 11 for
// shakes 3 to 13, so the result holds 3 to 15 entries and 14 comes before the higher-numbered
// elements' shakes.
std::vector<int32_t> Cooking::UnlockedShakesIndex() {
    auto& shakes = *GeneralStats::unlockedShakeState;
    std::vector<int32_t> out{0, 1, 2};
    if (shakes[0].content() > 0) out.push_back(14);
    for (int32_t s = 1; s <= 11; ++s)
        if (shakes[static_cast<size_t>(s)].content() > 0) out.push_back(s + 2);
    return out;
}

// Subtracts what is available from the start, so a player with nothing unlocked gets 0. The
// maximum is 5 + 2 + 12 + 2 = 21, one for each level in UnlockPref's table.
int32_t Cooking::UnlockedOptionalItems() {
    return (5 - static_cast<int32_t>(BurguerIngredientsExcluded().size())) +
           (2 - static_cast<int32_t>(ExtrasExcluded().size())) +
           (static_cast<int32_t>(UnlockedShakesIndex().size()) - 3) + ShakeToppingActive() +
           ShakeSirupActive();
}

// Returns the stored element itself, so writing through the pointer unlocks the item. Zone
// elements belong to the current scenario, while shake elements are shared by all scenarios.
PrefInt* Cooking::UnlockPref(int32_t lvl) {
    // Level -> (shake element?, element index).
    static constexpr std::pair<bool, int> table[21]{
        {false, 0}, {false, 1}, {false, 5}, {true, 13}, {false, 2}, {false, 3}, {true, 12},
        {false, 6}, {false, 4}, {true, 1},  {true, 2},  {true, 3},  {true, 4},  {true, 0},
        {true, 5},  {true, 6},  {true, 7},  {true, 8},  {true, 9},  {true, 10}, {true, 11},
    };
    if (lvl < 0 || lvl > 20) return nullptr;
    auto [shake, element] = table[lvl];
    return shake ? &(*GeneralStats::unlockedShakeState)[static_cast<size_t>(element)]
                 : &ZoneIngredients()[static_cast<size_t>(element)];
}

Cooking::Reward Cooking::GiveLvlReward(int32_t lvl) {
    // The reward of a newly unlocked level 0-20: type, index, sirup, cream.
    struct Row {
        int32_t type, index;
        bool sirup, cream;
    };
    // Row n must describe the item that row n of UnlockPref's table unlocks. Level 9, for example,
    // unlocks shake element 1, which UnlockedShakesIndex turns into shake 3, and the row here says
    // type 2, index 3.
    static constexpr Row rows[21]{
        {0, 3, false, false},  {0, 4, false, false},  {1, 0, false, false},  {2, 0, true, false},
        {0, 26, false, false}, {0, 25, false, false}, {2, 0, false, true},   {1, 2, false, false},
        {0, 24, false, false}, {2, 3, false, false},  {2, 4, false, false},  {2, 5, false, false},
        {2, 6, false, false},  {2, 14, false, false}, {2, 7, false, false},  {2, 8, false, false},
        {2, 9, false, false},  {2, 10, false, false}, {2, 11, false, false}, {2, 12, false, false},
        {2, 13, false, false},
    };
    Reward reward;
    if (PrefInt* pref = UnlockPref(lvl); pref && pref->content() < 1) {
        // Any value above 0 counts as unlocked, so asking for the same level again falls through
        // to the alternate prize.
        pref->SetValue(2, false);
        const Row& r = rows[lvl];
        reward.type = r.type;
        reward.index = r.index;
        reward.sirup = r.sirup;
        reward.cream = r.cream;
        return reward;
    }
    // Reached when the level has no item or its item is already unlocked. The level is clamped to
    // the prize table, so levels past its end repeat the last prize.
    const int32_t last = static_cast<int32_t>(GeneralStats::alternatePrizes.size()) - 1;
    GiveAlternatePrize(lvl < 0 ? 0 : (lvl > last ? last : lvl), reward);
    return reward;
}

void Cooking::GiveAlternatePrize(int32_t lvl, Reward& reward) {
    reward = Reward{};
    reward.type = 3;
    // Both lookups come before the payout, so a level missing from either table throws with no
    // coins added.
    reward.qty = GeneralStats::alternatePrizes.at(static_cast<size_t>(lvl));
    reward.gems = GeneralStats::gemPrize.at(static_cast<size_t>(lvl));
    if (reward.gems)
        GeneralStats::AddHardCoins(reward.qty);
    else
        GeneralStats::AddCoins(reward.qty);
    // Emitted after the balance has changed, so that listeners read the new amount.
    RoundEvents::coinsChanged.Emit();
}
