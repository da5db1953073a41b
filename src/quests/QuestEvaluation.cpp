// Counting a round and the stored totals into the daily quests and the achievements.
#include <algorithm>
#include <map>

#include "persistence/GeneralStats.h"
#include "persistence/Pref.h"
#include "quests/QuestController.h"
#include "round/Cooking.h"

namespace {
using Objective = QuestController::Objective;

// The colour codes each colour objective's shake holds, padded with -1 to four slots.
const std::map<Objective, std::vector<int32_t>>& ColourSets() {
    // Built once, on first use. The lists hold only the real colours; CalculateObjective adds the
    // -1 padding before it compares.
    static const std::map<Objective, std::vector<int32_t>> sets{{Objective::Red, {0}},
                                                                {Objective::Blue, {1}},
                                                                {Objective::Yellow, {2}},
                                                                {Objective::White, {3}},
                                                                {Objective::Orange, {0, 2}},
                                                                {Objective::Green, {1, 2}},
                                                                {Objective::Purple, {0, 1}},
                                                                {Objective::Brown, {0, 1, 2}},
                                                                {Objective::WhiteRed, {0, 3}},
                                                                {Objective::WhiteYellow, {2, 3}},
                                                                {Objective::WhiteBlue, {1, 3}},
                                                                {Objective::WhiteOrange, {0, 2, 3}},
                                                                {Objective::WhiteGreen, {1, 2, 3}},
                                                                {Objective::WhitePurple, {0, 1, 3}},
                                                                {Objective::WhiteBrown, {0, 1, 2, 3}}};
    return sets;
}

// The burger ingredient each ingredient objective looks for.
int32_t IngredientOf(Objective o) {
    switch (o) {
        case Objective::Meat:
            return 7;
        case Objective::Tomato:
            return 6;
        case Objective::Letuce:
            return 4;
        case Objective::Cheese:
            return 3;
        case Objective::Egg:
            return 2;
        case Objective::Beacon:
            return 5;
        case Objective::Onion:
            return 8;
        default:
            // Tells CalculateObjective that this is no ingredient objective, so it goes on to the
            // next kind.
            return -1;
    }
}

template <class Pred>
int32_t CountFinished(const OrderList& orders, Pred pred) {
    // finished is tested first, so the predicates passed in judge finished orders only and need
    // not check it themselves.
    return int32_t(std::ranges::count_if(orders, [&](const auto& o) { return o->finished && pred(*o); }));
}

// The longest run of consecutive orders that pass.
template <class Pred>
int32_t LongestRun(const OrderList& orders, Pred pred) {
    int32_t best = 0, run = 0;
    for (const auto& o : orders) {
        // One failing order sets the run back to zero while best keeps the longest so far: pass,
        // pass, fail, pass gives 2. Here the predicate has to test finished itself.
        run = pred(*o) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Counts how often a streak begins, not how many orders it holds. Three finished orders in a row
// with both onFire and onFireFinished set give 1; a later one after a break makes it 2.
int32_t OnFireStreaks(const OrderList& orders) {
    int32_t count = 0;
    bool streak = false;
    for (const auto& o : orders) {
        if (o->finished && !streak) {
            count += o->onFire;
            streak = o->onFire;
        }
        // Checked for unfinished orders too, so an order lacking either flag ends the streak, and
        // the next finished order with onFire set counts as a new one.
        if (!o->onFireFinished || !o->onFire) streak = false;
    }
    return count;
}

int32_t UnlockedRestaurant(int32_t r) {
    auto& unlocked = *GeneralStats::unlockedRestaurants;
    // An index beyond the stored array reads as locked instead of reaching past its end.
    return size_t(r) < unlocked.size() && unlocked[size_t(r)].content() ? 1 : 0;
}

int32_t CountTrue(PrefBoolArray& values) {
    int32_t n = 0;
    for (size_t i = 0; i < values.size(); ++i) n += values[i].content();
    return n;
}

int32_t RestaurantsWithAllIngredients() {
    int32_t n = 0;
    for (PrefIntArray* zone : GeneralStats::unlockedZoneIngredients) {
        if (!zone) continue;
        // Starting from the size keeps an empty zone from counting as complete, which the loop
        // alone would allow.
        bool all = zone->size() > 0;
        for (size_t i = 0; i < zone->size(); ++i) all = all && (*zone)[i].content() > 0;
        n += all;
    }
    return n;
}

int32_t RestaurantIndex(Objective o) {
    constexpr Objective order[] = {
        Objective::RestaurantVeggie,  Objective::RestaurantJapanese, Objective::RestaurantMexican,
        Objective::RestaurantSpanish, Objective::RestaurantArtic,    Objective::RestaurantJungle,
        Objective::RestaurantChinese, Objective::RestaurantGerman,   Objective::RestaurantUnicorn};
    auto it = std::ranges::find(order, o);
    // Restaurants are numbered from 1 here, as slot 0 has no objective: RestaurantMexican, third
    // in the list, gives 3. RefreshMissionsPanel gets its number by subtracting enum values, so
    // the enum must follow this same order.
    return it == std::end(order) ? -1 : int32_t(it - std::begin(order)) + 1;
}

// The empty list is static because a reference is returned. Outside a round the objectives that
// count orders thus come out as 0 without a check of their own.
const OrderList& RoundOrders() {
    static const OrderList none;
    return Cooking::instance ? Cooking::instance->orders : none;
}
}  // namespace

// Compares regardless of order, but duplicates count and lengths must match. Both lists are sorted
// in place, so the caller's order is lost: {2, 0, -1, -1} becomes {-1, -1, 0, 2}.
bool QuestController::ListCompare(std::vector<int32_t>& list1, std::vector<int32_t>& list2) {
    std::ranges::sort(list1);
    std::ranges::sort(list2);
    return list1 == list2;
}

// Gives the amount to be counted now, without storing anything. Colours, ingredients and
// restaurants are looked up in tables first and the switch handles the rest. Most cases read the
// round's orders, so they must still be there; others read stored totals or the two amounts passed
// in. An unknown objective gives 0.
int32_t QuestController::CalculateObjective(Objective objective, int32_t extraInfo, int32_t totalCoins,
                                            int32_t totalGems) {
    // A Color quest is replaced by the objective of its stored recipe, so the colour table below
    // serves it like a fixed colour quest.
    if (objective == Objective::Color) objective = RecipeObjective(extraInfo);
    const OrderList& orders = RoundOrders();
    if (auto set = ColourSets().find(objective); set != ColourSets().end()) {
        std::vector<int32_t> wanted = set->second;
        // An order is always compared with four slots, so a shorter list could not match. Orange
        // becomes {0, 2, -1, -1}: a shake of 2 and 0 passes, while one that also holds 3 does not.
        wanted.resize(4, -1);
        return CountFinished(orders, [&](const CookingOrder& o) {
            std::vector<int32_t> held{o.color1, o.color2, o.color3, o.color4};
            return ListCompare(held, wanted);
        });
    }
    if (int32_t ingredient = IngredientOf(objective); ingredient >= 0)
        return CountFinished(orders, [&](const CookingOrder& o) {
            // An order counts once, however many times the ingredient appears in its burger.
            return std::ranges::find(o.burguerSequence, ingredient) != o.burguerSequence.end();
        });
    if (int32_t restaurant = RestaurantIndex(objective); restaurant > 0)
        return UnlockedRestaurant(restaurant);
    auto sirup = [&](int32_t s) {
        return CountFinished(orders, [s](const CookingOrder& o) { return o.siropeAdded == s; });
    };
    auto topping = [&](int32_t t) {
        return CountFinished(orders, [t](const CookingOrder& o) { return o.toppingAdded == t; });
    };
    auto extra = [&](int32_t e) {
        return CountFinished(orders, [e](const CookingOrder& o) { return o.extraAdded == e; });
    };
    switch (objective) {
        case Objective::Order:
            return CountFinished(orders, [](const CookingOrder&) { return true; });
        case Objective::Burguer:
            return CountFinished(orders, [](const CookingOrder& o) { return !o.burguerSequence.empty(); });
        case Objective::Smoothie:
            // -1 marks an empty colour slot, so a first colour is enough to tell that the order
            // has a shake.
            return CountFinished(orders, [](const CookingOrder& o) { return o.color1 != -1; });
        case Objective::ChocolateSirup:
            return sirup(0);
        case Objective::StrawberrySirup:
            return sirup(1);
        case Objective::CaramelSirup:
            return sirup(2);
        case Objective::CreamTopping:
            return topping(0);
        case Objective::ChocolateTopping:
            return topping(1);
        case Objective::BerryTopping:
            return topping(2);
        case Objective::NuggetsExtra:
            return extra(0);
        case Objective::PotatoesExtra:
            return extra(1);
        case Objective::MuffinExtra:
            return extra(2);
        case Objective::Extra:
            return CountFinished(orders, [](const CookingOrder& o) { return o.extraAdded != -1; });
        case Objective::Row:
            return LongestRun(orders, [](const CookingOrder& o) { return o.finished; });
        case Objective::OnFireCount:
            return OnFireStreaks(orders);
        case Objective::OnFireClients:
            return LongestRun(orders, [](const CookingOrder& o) { return o.finished && o.onFireFinished; });
        case Objective::FailedOrder:
            // An unfinished order fails only when its client's time has run out; one still waiting
            // when the round ends is not counted.
            return int32_t(std::ranges::count_if(
                orders, [](const auto& o) { return !o->finished && o->leftClientTime <= 0; }));
        case Objective::AngryCustomers:
            // Patience() answers 0 for an order without a patience time, never dividing by it.
            return int32_t(std::ranges::count_if(
                orders, [](const auto& o) { return o->Patience() < kAngryClientPercent; }));
        case Objective::Service:
            // Gives 1 for a round with at least one order, whatever became of it, so the progress
            // adds up rounds and not orders.
            return orders.empty() ? 0 : 1;
        case Objective::Tips:
            // The amount handed to EndGame. EvaluateAchievements passes 0 for both amounts, so the
            // two tip objectives give nothing there.
            return totalCoins;
        case Objective::HardTips:
            return totalGems;
        case Objective::Restaurants:
            // One unlocked restaurant is left out of the count, so with three unlocked this gives
            // 2.
            return CountTrue(*GeneralStats::unlockedRestaurants) - 1;
        case Objective::SoftCoins:
            return GeneralStats::totalCoins->content();
        case Objective::HardCoins:
            return GeneralStats::totalHardCoins->content();
        case Objective::UnlockCostume:
            return CountTrue(*GeneralStats::skinsUnlocked);
        case Objective::UnlockAllIngredients:
            return RestaurantsWithAllIngredients();
        default:
            return 0;
    }
}

// Adds the current count to the slots whose objective is quest, or to all slots for
// Objective::All. Progress is stored at once; the animation fields only remember the gain, so that
// the bar can catch up later.
void QuestController::EvaluateQuests(int32_t totalcoins, int32_t totalGems, Objective quest) {
    const PrefBatch batch;  // one commit for every slot's progress and attempts
    for (size_t i = 0; i < activeQuests.size(); ++i) {
        QuestInstance& q = activeQuests[i];
        if (quest != Objective::All && q.objective != quest) continue;
        questsAnimPrepared[i] = questsAnimOnProgress[i] = false;
        questsAnimTimer[i] = questAnimTime;
        const int32_t before = q.progress->content();
        // A claimed or full quest takes no more progress and no more attempts.
        const bool open = !q.claimed->content() && before < q.qty;
        const int32_t count =
            open ? CalculateObjective(q.objective, q.extraInfo->content(), totalcoins, totalGems) : 0;
        if (open) q.questAttempts->Add(1);
        // A one-round quest needs the whole amount at once: with qty 5, a count of 4 stores
        // nothing, while 6 fills it. The attempt above is still counted.
        if (q.oneRound && count < q.qty) continue;
        // The sum is made in 64 bits so that a large count cannot overflow before the cap.
        // Progress 3 with a count of 4 and qty 5 stores 5, and the bar is given a gain of 2.
        const int32_t after = int32_t(std::min<int64_t>(int64_t(before) + count, q.qty));
        if (after == before) continue;
        q.progress->SetValue(after, false);
        questsAnimPrepared[i] = true;
        questsAnimProgress[i] = questsAnimProgressTotal[i] = float(after - before);
    }
}

void QuestController::EvaluateAchievements() {
    const PrefBatch batch;  // one commit for all 27 progressions
    for (Achievement& a : achievements) {
        const int32_t progression = a.progression->content();
        // Counting stops once the last tier's amount is reached. The -1 stands for no recipe.
        const int32_t count = progression < a.qty[2] ? CalculateObjective(a.objective, -1, 0, 0) : 0;
        // The number of tiers already reached, which is also the index of the next one as long as
        // qty rises from tier to tier.
        const auto reached = std::ranges::count_if(a.qty, [&](int32_t q) { return progression >= q; });
        if (a.oneRound) {
            // One-round achievements keep the best single count instead of a sum, and it is not
            // capped at a tier.
            if (progression < count) a.progression->SetValue(count, false);
            continue;
        }
        // Progress stops at the next tier and the surplus is dropped. With tiers 10, 50 and 100,
        // progress 8 and a count of 20 store 10; the following round then counts towards 50. The
        // check also keeps the index inside qty.
        if (reached <= 2)
            a.progression->SetValue(
                int32_t(std::min<int64_t>(int64_t(progression) + count, a.qty[size_t(reached)])), false);
    }
}

// The order matters: both counts read the round's orders, so these are erased last, and the panels
// are refreshed after the new progress is stored.
void QuestController::EndGame(int32_t totalCoins, int32_t totalGems) {
    {
        const PrefBatch batch;  // the round's whole count commits at once
        EvaluateQuests(totalCoins, totalGems, Objective::All);
        EvaluateAchievements();
    }
    RefreshMissionsPanel();
    RefreshAchievementsPanel(true);
    if (Cooking::instance) Cooking::instance->EraseOrders();
}
