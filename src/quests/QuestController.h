#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "persistence/SaveCounts.h"

// The quest system: a catalogue fixed in code (objectives, daily templates, achievements,
// the normal and tutorial lists) and the three active daily quests. One scene instance,
// reachable through `instance` from the moment it is constructed.
//
// The records' persistent fields point at the prefs GeneralStats::LoadPrefs creates; they
// stay null until Initialize attaches them, so Initialize must run after the statistics
// exist. The catalogue itself never changes; only the prefs behind it do.
class QuestController : public eng::Component {
  public:
    // What a quest or achievement counts. The values are part of the data the round and
    // the panels exchange (a level reward names its ingredient by objective).
    enum class Objective : int32_t {
        Order = 0,
        Burguer = 1,
        Meat = 2,
        Tomato = 3,
        Letuce = 4,
        Cheese = 5,
        Smoothie = 6,
        Red = 7,
        Blue = 8,
        Yellow = 9,
        ChocolateSirup = 10,
        StrawberrySirup = 11,
        CaramelSirup = 12,
        CreamTopping = 13,
        ChocolateTopping = 14,
        BerryTopping = 15,
        PotatoesExtra = 16,
        NuggetsExtra = 17,
        MuffinExtra = 18,
        Row = 19,
        Orange = 20,
        Green = 21,
        Purple = 22,
        Brown = 23,
        Egg = 24,
        Beacon = 25,
        Onion = 26,
        WhiteRed = 27,
        WhiteYellow = 28,
        WhiteBlue = 29,
        WhiteOrange = 30,
        WhiteGreen = 31,
        WhitePurple = 32,
        WhiteBrown = 33,
        OnFireCount = 34,
        OnFireClients = 35,
        Extra = 36,
        FailedOrder = 37,
        Color = 38,  // one of the colour objectives, chosen per quest by a recipe index
        Restaurants = 39,
        SoftCoins = 40,
        HardCoins = 41,
        Tips = 42,
        HardTips = 43,
        All = 44,  // counts nothing; selects every active quest for evaluation
        RestaurantVeggie = 45,
        RestaurantJapanese = 46,
        RestaurantMexican = 47,
        RestaurantSpanish = 48,
        AngryCustomers = 49,
        UnlockCostume = 50,
        UnlockAllIngredients = 51,
        White = 52,
        RestaurantArtic = 53,
        RestaurantJungle = 54,
        RestaurantChinese = 55,
        RestaurantGerman = 56,
        RestaurantUnicorn = 57,
        Service = 58,
    };

    // first: entry of "quests_achievements_new" (the description, with "{x}" for the
    // quantity and "{y}" for a word); second: entry of the word in the objective's section
    // (GetLocalizationIndex), -1 for none.
    using LocalizationIndex = std::pair<int32_t, int32_t>;

    struct DailyQuestTemplate {
        LocalizationIndex localizationIndex;
        Objective objective = Objective::Order;
        int32_t qty = 0;
        bool oneRound = false;
        // When set, the template may only be drawn while this value is above 0.
        PrefInt* dependencePref = nullptr;

        bool Selectable() const { return dependencePref == nullptr || dependencePref->content() > 0; }
    };

    struct QuestTemplate {
        LocalizationIndex localizationIndex;
        Objective objective = Objective::Order;
        int32_t qty = 0;
        bool oneRound = false;
        int32_t level = 0;
        std::vector<QuestTemplate> subquests;
        int32_t id = 0;                   // unique in its list; the tutorial list's stored keys
        int32_t tutorialDependence = -1;  // the tutorial quest id this one waits for
        int32_t zone = -1;                // restaurant 0..9, -1 for any
        int32_t maxQty = INT32_MAX;
        int32_t minQty = 0;
        // Tutorial list only.
        PrefBool* claimed = nullptr;
        PrefInt* progress = nullptr;
        PrefInt* prize = nullptr;
        PrefInt* questAttempts = nullptr;
    };

    // One active daily quest; slot i is tier i.
    struct QuestInstance {
        PrefInt* index = nullptr;  // position of the template in its tier, -1 while none is drawn
        Objective objective = Objective::Order;
        int32_t qty = 0;
        bool oneRound = false;
        std::string description;
        int32_t level = 0;
        PrefInt* progress = nullptr;
        PrefBool* claimed = nullptr;
        PrefBool* readyToChange = nullptr;  // the slot must draw a new quest
        PrefInt* extraInfo = nullptr;       // recipe index of a Color quest, else -1
        PrefInt* questAttempts = nullptr;
    };

    struct Achievement {
        LocalizationIndex localizationIndex;
        Objective objective = Objective::Order;
        // A standing total that replaces the progression instead of adding to it.
        bool oneRound = false;
        std::array<int32_t, 3> qty{};  // tier thresholds, rising
        int32_t id = 0;                // the key of its stored values; survives re-ordering
        int32_t pos = 0;               // catalogue position, the display order's tie-break
        PrefInt* progression = nullptr;
        PrefInt* claimedStatus = nullptr;  // tiers claimed, 0..3
    };

    // Soft coins for claiming the easy, medium and hard quest.
    static constexpr std::array<int32_t, SaveCounts::activeQuestSlots> questsPrize{50, 75, 100};
    // The colour objective of each shake recipe index.
    static constexpr std::array<Objective, 15> recipeObjectives{
        Objective::Red,         Objective::Yellow,     Objective::Blue,        Objective::Orange,
        Objective::Green,       Objective::Purple,     Objective::Brown,       Objective::WhiteRed,
        Objective::WhiteYellow, Objective::WhiteBlue,  Objective::WhiteOrange, Objective::WhiteGreen,
        Objective::WhitePurple, Objective::WhiteBrown, Objective::White};

    static inline QuestController* instance = nullptr;
    // All achievements; the panel re-orders this list for display.
    static std::vector<Achievement> achievements;

    std::array<QuestInstance, SaveCounts::activeQuestSlots> activeQuests{};
    // Empty until Initialize builds the tiers.
    std::vector<DailyQuestTemplate> easyDailies, mediumDailies, hardDailies;
    std::vector<QuestTemplate> questsNormal, questsTutorial;

    QuestController();
    ~QuestController() override;
    QuestController(const QuestController&) = delete;
    QuestController& operator=(const QuestController&) = delete;

    // Attaches the records to their prefs and builds the daily tiers the first time.
    void Initialize();

    // The daily template at position `id` of tier `level` (0 easy, 1 medium, 2 hard);
    // null for a position or tier outside the catalogue (a stored index can be stale).
    const DailyQuestTemplate* GetQuestWithID(int32_t id, int32_t level) const;
    // Null when no tutorial quest has that id.
    const QuestTemplate* GetTutorialQuestWithID(int32_t id) const;
    // Always empty: the tutorial list is no longer played.
    const std::vector<int32_t>& TutorialQuestsAchieved() const { return questsAcheived; }

    // The section holding the word for "{y}" of the objective's descriptions, or "".
    static std::string GetLocalizationIndex(Objective objective);
    // The colour objective of a shake recipe index; Color for an index outside 0..14.
    static Objective RecipeObjective(int32_t recipeIndex);

    // Restores the static catalogue and forgets the instance.
    static void Reset();

  private:
    std::vector<int32_t> questsAcheived;

    void AttachStoredValues();
    const std::vector<DailyQuestTemplate>* Tier(int32_t level) const;

    // The catalogue as data (QuestCatalogue.cpp).
    static std::vector<Achievement> BuildAchievements();
    static std::vector<QuestTemplate> BuildNormalQuests();
    static std::vector<QuestTemplate> BuildTutorialQuests();
    // Tier lists in the order easy, medium, hard.
    static std::array<std::vector<DailyQuestTemplate>, 3> BuildDailies();
};
