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
#include "round/Objective.h"

// The quest system: a catalogue fixed in code (objectives, daily templates, achievements,
// the normal and tutorial lists) and the three active daily quests. One scene instance,
// reachable through `instance` from the moment it is constructed.
//
// The records' persistent fields point at the prefs GeneralStats::LoadPrefs creates; they
// stay null until Initialize attaches them, so Initialize must run after the statistics
// exist. The catalogue itself never changes; only the prefs behind it do.
class QuestController : public eng::Component {
  public:
    using Objective = ::Objective;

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

    // A duration as "1d:1h:1m" or "1h:1m:1s": days only from a day on, seconds only below one;
    // 0 or less gives "".
    static std::string TimeLeftToStringLong(int64_t timeLeft);

    // Attaches the records to their prefs and builds the daily tiers the first time.
    void Initialize();

    // The daily cycle and the panels. Not built yet (the quests are never drawn, nothing is
    // counted): these do nothing.
    void SetNewStartTimeAndCheckIfMustUpdateQuests(bool force) {}
    void LoadQuests() {}
    void RefreshAchievementsPanel(bool reorder) {}
    void RefreshMissionsPanel() {}
    void EvaluateAchievements() {}
    void EvaluateQuests(int32_t coins, int32_t gems, Objective objective) {}
    void PrepareAnim() {}
    void DoAnim() {}
    // Counts the round's orders and prizes into quests and achievements, then empties the
    // round's orders.
    void EndGame(int32_t totalCoins, int32_t totalGems) {}
    // The recipe index of the first active colour quest that is neither claimed nor complete,
    // or -1: the order generator favours its colours.
    int32_t ActiveShakeQuest() const;
    // The id of the last claimed tutorial quest in catalogue order, or -1.
    int32_t LastClaimedTutorialQuest() const;

    // The daily template at position `id` of tier `level` (0 easy, 1 medium, 2 hard);
    // null for a position or tier outside the catalogue (a stored index can be stale).
    const DailyQuestTemplate* GetQuestWithID(int32_t id, int32_t level) const;
    // Null when no tutorial quest has that id.
    const QuestTemplate* GetTutorialQuestWithID(int32_t id) const;
    // Always empty: the tutorial list is no longer played.
    const std::vector<int32_t>& TutorialQuestsAchieved() const { return questsAcheived; }

    // The section holding the word for "{y}" of the objective's descriptions, or "".
    static std::string GetLocalizationIndex(Objective objective) { return ObjectiveWordSection(objective); }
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
