// The quest catalogue as data. Ids and positions are stored keys or stored indexes: never
// renumber or re-order an entry; add new ones at the end of their list.
#include "persistence/GeneralStats.h"
#include "quests/QuestController.h"

namespace {

using Objective = QuestController::Objective;
using QuestTemplate = QuestController::QuestTemplate;

// Daily quests that need a shake item wait for its unlock state element.
constexpr size_t creamToppingUnlock = 12;
constexpr size_t chocolateSirupUnlock = 13;

// Fills the fields both quest lists share. The others keep their defaults: no tutorial dependence,
// no quantity limits, and null pref pointers until AttachStoredValues sets those of the tutorial
// list.
QuestTemplate Template(Objective objective, int32_t id, QuestController::LocalizationIndex text, int32_t qty,
                       int32_t zone) {
    QuestTemplate quest;
    quest.localizationIndex = text;
    quest.objective = objective;
    quest.qty = qty;
    quest.id = id;
    quest.zone = zone;
    return quest;
}

}  // namespace

// Each row is text, objective, quantity, then optionally oneRound and the unlock pref. A slot
// stores only the row's position in its tier, so position 1 of the medium tier must go on meaning
// CreamTopping.
std::array<std::vector<QuestController::DailyQuestTemplate>, 3> QuestController::BuildDailies() {
    // Dereferences the unlock prefs, so they must exist before this runs, unlike the other Build
    // methods, which read constants only. The two shake item templates keep pointers into this
    // array, so it has to outlive the tiers.
    PrefIntArray& shakes = *GeneralStats::unlockedShakeState;
    return {{
        {{{0, -1}, Objective::Burguer, 15},
         {{1, -1}, Objective::Smoothie, 15},
         {{2, -1}, Objective::Extra, 15}},
        {{{4, -1}, Objective::Color, 10},
         {{5, 0}, Objective::CreamTopping, 10, false, &shakes[creamToppingUnlock]},
         {{5, 1}, Objective::ChocolateSirup, 10, false, &shakes[chocolateSirupUnlock]}},
        {{{3, -1}, Objective::Order, 25},
         {{18, -1}, Objective::Tips, 250},
         {{23, -1}, Objective::Service, 3}},
    }};
}

// Runs during static initialisation and again in Reset, so it must not touch any pref. The
// progression and claimedStatus pointers stay null until AttachStoredValues finds them by id.
std::vector<QuestController::Achievement> QuestController::BuildAchievements() {
    // Thresholds are totals, not steps: under lifetime the second tier is reached at 500 counted
    // in all, not at 50 plus 500.
    constexpr std::array<int32_t, 3> lifetime{50, 500, 5000}, colours{10, 100, 1000};
    // Each row ends with the id. Ids do not follow the order of the rows: White has id 31 but
    // stands seventh, among the plain colours.
    std::vector<Achievement> list{
        {{0, -1}, Objective::Burguer, false, lifetime, 1},
        {{1, -1}, Objective::Smoothie, false, lifetime, 2},
        {{2, -1}, Objective::Extra, false, lifetime, 3},
        {{4, 0}, Objective::Red, false, colours, 4},
        {{4, 1}, Objective::Yellow, false, colours, 5},
        {{4, 2}, Objective::Blue, false, colours, 6},
        {{4, 14}, Objective::White, false, colours, 31},
        {{4, 3}, Objective::Orange, false, colours, 7},
        {{4, 4}, Objective::Green, false, colours, 8},
        {{4, 5}, Objective::Purple, false, colours, 9},
        {{4, 6}, Objective::Brown, false, colours, 10},
        {{4, 7}, Objective::WhiteRed, false, colours, 11},
        {{4, 8}, Objective::WhiteYellow, false, colours, 12},
        {{4, 9}, Objective::WhiteBlue, false, colours, 13},
        {{4, 10}, Objective::WhiteOrange, false, colours, 14},
        {{4, 11}, Objective::WhiteGreen, false, colours, 15},
        {{4, 12}, Objective::WhitePurple, false, colours, 16},
        {{4, 13}, Objective::WhiteBrown, false, colours, 17},
        {{5, 1}, Objective::ChocolateSirup, false, colours, 18},
        {{5, 0}, Objective::CreamTopping, false, colours, 19},
        {{12, -1}, Objective::AngryCustomers, false, colours, 23},
        {{14, -1}, Objective::Restaurants, true, {1, 4, 9}, 25},
        {{15, -1}, Objective::SoftCoins, true, {25000, 50000, 100000}, 26},
        {{16, -1}, Objective::HardCoins, true, {50, 100, 250}, 27},
        {{17, -1}, Objective::Order, false, {100, 1000, 10000}, 28},
        {{21, -1}, Objective::UnlockCostume, true, {1, 5, 10}, 29},
        {{22, -1}, Objective::UnlockAllIngredients, true, {1, 4, 9}, 30},
    };
    // Records the catalogue order while the list still has it, since the panel sorts this same
    // list later. White gets pos 6 here and keeps it wherever it is moved.
    for (size_t i = 0; i < list.size(); ++i) list[i].pos = int32_t(i);
    return list;
}

// The ids have gaps, so an id is not a position: id 7 is the sixth entry. A tutorialDependence
// names an id of the tutorial list, here 11 for ChocolateSirup or 23 for WhiteBrown, and -1 means
// none.
std::vector<QuestController::QuestTemplate> QuestController::BuildNormalQuests() {
    struct Row {
        int32_t id;
        Objective objective;
        LocalizationIndex text;
        int32_t qty;
        bool oneRound;
        int32_t tutorialDependence, maxQty, minQty;
    };
    static constexpr Row rows[] = {
        {1, Objective::Burguer, {0, -1}, 5, false, -1, INT32_MAX, 0},
        {2, Objective::Smoothie, {1, -1}, 5, false, 23, INT32_MAX, 0},
        {3, Objective::Extra, {2, -1}, 5, false, -1, INT32_MAX, 0},
        {4, Objective::Order, {3, -1}, 5, false, -1, INT32_MAX, 0},
        {5, Objective::Color, {4, -1}, 5, false, 23, INT32_MAX, 0},
        {7, Objective::ChocolateSirup, {5, 1}, 5, false, 11, INT32_MAX, 0},
        {9, Objective::Row, {7, -1}, 3, true, -1, 20, 0},
        {10, Objective::OnFireCount, {8, -1}, 5, false, -1, INT32_MAX, 0},
        {11, Objective::CreamTopping, {5, 0}, 5, false, 23, INT32_MAX, 0},
        {12, Objective::OnFireClients, {9, -1}, 1, true, -1, 10, 3},
        {13, Objective::Tips, {18, -1}, 50, false, -1, INT32_MAX, 0},
        {14, Objective::HardTips, {19, -1}, 3, false, -1, INT32_MAX, 0},
    };
    std::vector<QuestTemplate> list;
    for (const Row& row : rows) {
        // The reference stays valid only until the next emplace_back may move the vector's
        // storage, so the row's remaining fields are set at once.
        QuestTemplate& quest = list.emplace_back(Template(row.objective, row.id, row.text, row.qty, -1));
        quest.oneRound = row.oneRound;
        quest.tutorialDependence = row.tutorialDependence;
        quest.maxQty = row.maxQty;
        quest.minQty = row.minQty;
    }
    return list;
}

// The 93 entries use each id from 4 to 96 once. Stored values are found by id, while
// LastClaimedTutorialQuest goes by list order, so moving an entry changes which claimed quest
// counts as the last.
std::vector<QuestController::QuestTemplate> QuestController::BuildTutorialQuests() {
    std::vector<QuestTemplate> list;
    // One quest per restaurant 0..9 for an ingredient; `text` is 10 for burger ingredients
    // and 11 for extras, the word being the restaurant's own name for it.
    auto ingredient = [&](Objective objective, int32_t text, std::array<int32_t, 10> ids) {
        // The position in ids is the restaurant: for Tomato, restaurant 3 gets id 38 and the text
        // pair {10, 3}. Swapping two numbers would swap the stored progress of two restaurants.
        for (int32_t zone = 0; zone < 10; ++zone)
            list.push_back(Template(objective, ids[zone], {text, zone}, 5, zone));
    };
    // Shake quests belong to no single restaurant, hence zone -1.
    auto shake = [&](Objective objective, int32_t id, LocalizationIndex text) {
        list.push_back(Template(objective, id, text, 5, -1));
    };

    constexpr std::pair<Objective, int32_t> restaurants[] = {
        {Objective::RestaurantVeggie, 52},  {Objective::RestaurantJapanese, 53},
        {Objective::RestaurantMexican, 54}, {Objective::RestaurantSpanish, 55},
        {Objective::RestaurantArtic, 57},   {Objective::RestaurantJungle, 65},
        {Objective::RestaurantChinese, 73}, {Objective::RestaurantGerman, 81},
        {Objective::RestaurantUnicorn, 89}};
    // Restaurant 0 has no entry, so the table is read at zone - 1: zone 5 reads element 4, Artic
    // with id 57. The quantity is 1 because the goal is a restaurant, not a count of items.
    for (int32_t zone = 1; zone <= 9; ++zone) {
        auto [objective, id] = restaurants[zone - 1];
        list.push_back(Template(objective, id, {20, zone}, 1, zone));
    }
    ingredient(Objective::Tomato, 10, {4, 24, 31, 38, 45, 58, 66, 74, 82, 90});
    ingredient(Objective::Letuce, 10, {5, 25, 32, 39, 46, 59, 67, 75, 83, 91});
    // For text 4 the second number equals the colour's position in recipeObjectives, such as 3 for
    // Orange and 14 for White. The two numberings have to stay in step.
    shake(Objective::Orange, 6, {4, 3});
    shake(Objective::Green, 7, {4, 4});
    shake(Objective::Purple, 8, {4, 5});
    shake(Objective::Brown, 9, {4, 6});
    ingredient(Objective::Onion, 10, {10, 26, 33, 40, 47, 60, 68, 76, 84, 92});
    shake(Objective::ChocolateSirup, 11, {5, 1});
    ingredient(Objective::NuggetsExtra, 11, {12, 27, 34, 41, 48, 61, 69, 77, 85, 93});
    ingredient(Objective::Beacon, 10, {13, 28, 35, 42, 49, 62, 70, 78, 86, 94});
    ingredient(Objective::MuffinExtra, 11, {15, 29, 36, 43, 50, 63, 71, 79, 87, 95});
    ingredient(Objective::Egg, 10, {16, 30, 37, 44, 51, 64, 72, 80, 88, 96});
    shake(Objective::CreamTopping, 14, {5, 0});
    // Id 56 stands between 14 and 17 on purpose of order, not value: with 14 and 56 claimed the
    // last claimed quest is 56, and once 17 is claimed too it is 17.
    shake(Objective::White, 56, {4, 14});
    shake(Objective::WhiteRed, 17, {4, 7});
    shake(Objective::WhiteYellow, 18, {4, 8});
    shake(Objective::WhiteBlue, 19, {4, 9});
    shake(Objective::WhiteOrange, 20, {4, 10});
    shake(Objective::WhiteGreen, 21, {4, 11});
    shake(Objective::WhitePurple, 22, {4, 12});
    // The final entry of the list; the normal quests with tutorialDependence 23 refer to this id.
    shake(Objective::WhiteBrown, 23, {4, 13});
    return list;
}
