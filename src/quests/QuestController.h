#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Math.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "persistence/PrefNumber.h"
#include "persistence/SaveCounts.h"
#include "round/Objective.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class Text;
struct Sprite;
}  // namespace eng
class AchievementPanel;
class CoinsController;
class MissionPanel;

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
    static constexpr int64_t kPeriodSeconds = 43200;
    static constexpr int32_t kVideoRedraws = 3;  // per period

    static eng::FieldTable<QuestController> Fields();  // the scene fields
    static inline QuestController* instance = nullptr;
    // All achievements; the panel re-orders this list for display.
    static std::vector<Achievement> achievements;
    // The start of the current twelve-hour period and of the local day (Unix seconds, -1
    // before the first run); kept on this device only.
    static inline std::unique_ptr<PrefLong> startTime, start24HTime;
    static inline int64_t auxStartTime = 0, aux24HTime = 0;

    std::array<QuestInstance, SaveCounts::activeQuestSlots> activeQuests{};
    // Empty until Initialize builds the tiers.
    std::vector<DailyQuestTemplate> easyDailies, mediumDailies, hardDailies;
    std::vector<QuestTemplate> questsNormal, questsTutorial;
    float checkTimer = 0;

    // The panels (scene data). The main scene has them all; a bare controller has none and
    // shows nothing.
    std::vector<MissionPanel*> missionPanels;
    std::vector<AchievementPanel*> achievementPanels;
    std::vector<const eng::Sprite*> auxSprites;  // order, burger, shake, row, on-fire count,
                                                 // on-fire clients, extra, tips, hard tips, service
    eng::Node *claimButton = nullptr, *chestIcon = nullptr, *completeQuestsText = nullptr;
    eng::Text *resetText = nullptr, *resetTextClaimed = nullptr, *resetQuestsPrice = nullptr;
    eng::Node *notification = nullptr, *questsPanel = nullptr, *resetPanel = nullptr;
    eng::Node *hardCoinResetButton = nullptr, *videoResetButton = nullptr;
    CoinsController* coinsController = nullptr;  // the main screen's counters
    eng::Color claimedBackgroundColor{0.85f, 0.93f, 0.82f, 1};
    eng::AnimationCurve chestAnim;  // degrees over one second
    float questAnimTime = 1;

    // The bar animation of each mission slot.
    std::array<bool, 3> questsAnimPrepared{}, questsAnimOnProgress{}, questRdy{};
    std::array<float, 3> questsAnimProgress{}, questsAnimProgressTotal{}, questsAnimTimer{};

    QuestController();
    ~QuestController() override;
    QuestController(const QuestController&) = delete;
    QuestController& operator=(const QuestController&) = delete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Attaches the records to their prefs and builds the daily tiers the first time; on the
    // very first run also starts the daily cycle and draws the first quests.
    void Initialize();

    // --- The daily cycle (QuestCycle.cpp) ---
    // Starts a new period when one is due (or when forced).
    void SetNewStartTimeAndCheckIfMustUpdateQuests(bool force);
    // Draws quests for the slots that need one, rebuilds the slots' texts, refreshes the panel.
    void LoadQuests();
    // Every slot draws again at the next LoadQuests; the chest closes.
    void ResetQuests();
    // Unix seconds of today at `hours`:00 local time.
    static int64_t StartTimeInSeconds(int32_t hours);
    // Seconds left in the period.
    int64_t SecondsLeft() const;
    // The first local 00:00 or 12:00 after `start` (Unix seconds): half a day later, but 11 or
    // 13 hours on a daylight-saving change day.
    static int64_t PeriodEnd(int64_t start);

    // --- Counting (QuestEvaluation.cpp) ---
    void EvaluateAchievements();
    void EvaluateQuests(int32_t totalcoins, int32_t totalGems, Objective quest);
    // Counts the round's orders and prizes into quests and achievements, refreshes both panels,
    // then empties the round's orders.
    void EndGame(int32_t totalCoins, int32_t totalGems);
    static int32_t CalculateObjective(Objective objective, int32_t extraInfo, int32_t totalCoins,
                                      int32_t totalGems);
    // Same values with the same multiplicities; sorts both.
    static bool ListCompare(std::vector<int32_t>& list1, std::vector<int32_t>& list2);

    // --- Claims and re-draws (QuestClaims.cpp) ---
    void MissionButton(int32_t index);
    void ClaimChest();
    // Skins that are locked and for sale.
    static std::vector<int32_t> GetLockedNormalSkins();
    // Claims the next tier; the hard coins paid, 0 when nothing was claimed.
    int32_t DoAchievement(int32_t id);
    void HardCoinsResetQuestsButton();
    void VideoResestQuestsButton();
    static int32_t RestartQuestsPrice();
    void RefreshCoinTexts();
    bool VideoRedrawOffered() const;

    // --- The panels (QuestPanels.cpp) ---
    void RefreshAchievementsPanel(bool sorting);
    void RefreshMissionsPanel();
    // Sets a mission's claim state; true when it is complete and unclaimed.
    bool RefresMissionPanelState(int32_t index);
    void PrepareAnim();
    void DoAnim();
    static bool Claimable(const Achievement& achievement);
    // "{x}" and "{y}" of a slot's description filled in.
    std::string MissionDescription(int32_t slot) const;

    // --- Duration texts (QuestTimeTexts.cpp) ---
    static std::string TimeLeftToString(int64_t timeLeft);
    static std::string TimeLeftToStringLong(int64_t timeLeft);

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
    int64_t shownSecondsLeft_ = INT64_MIN;  // what the time texts show
    // PeriodEnd of the stored start, asked once per start rather than every frame.
    mutable int64_t periodEndOf_ = INT64_MIN, periodEnd_ = 0;

    void BuildTiers();
    void StepMissionAnims();
    void StepPanelCosmetics();
    // The period's time texts, when the seconds left changed since they were last written.
    void RefreshTimeTexts();
    void ChestRow(bool allClaimed);

    void AttachStoredValues();
    const std::vector<DailyQuestTemplate>* Tier(int32_t level) const;

    // The catalogue as data (QuestCatalogue.cpp).
    static std::vector<Achievement> BuildAchievements();
    static std::vector<QuestTemplate> BuildNormalQuests();
    static std::vector<QuestTemplate> BuildTutorialQuests();
    // Tier lists in the order easy, medium, hard.
    static std::array<std::vector<DailyQuestTemplate>, 3> BuildDailies();
};
