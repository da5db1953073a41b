#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "persistence/Chef.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "persistence/PrefNumber.h"
#include "persistence/PrefParent.h"
#include "persistence/SaveCounts.h"

// The persistent values of one active daily quest slot, handed to the quest controller's
// slot objects. "questAttempts" is in no group, so the three slots share one stored value.
struct ActiveQuestPrefs {
    PrefInt* index = nullptr;
    PrefInt* progress = nullptr;
    PrefBool* claimed = nullptr;
    PrefInt* extraInfo = nullptr;
    PrefBool* readyToChange = nullptr;
    PrefInt* questAttempts = nullptr;
};

// The persistent values of one achievement (its `progression` and `claimedStatus`).
struct AchievementPrefs {
    int32_t id = 0;
    PrefInt* progress = nullptr;
    PrefInt* claimedStatus = nullptr;
};

// The persistent values of one tutorial quest.
struct TutorialQuestPrefs {
    int32_t id = 0;
    PrefBool* claimed = nullptr;
    PrefInt* progress = nullptr;
    PrefInt* questAttempts = nullptr;
    PrefInt* prize = nullptr;
};

// The player's statistics as prefs, the fixed balance tables of the meta game, the chefs,
// and the coin and chef operations. Static only; everything is created by LoadPrefs and
// read and written by the other subsystems through the fields.
class GeneralStats {
  public:
    static constexpr int chefsPerRestaurant = 4;
    static constexpr int maxRestaurants = SaveCounts::chefFigures / chefsPerRestaurant;

    // Hard coins to unlock restaurant i; also the number of restaurant zones.
    static constexpr std::array<int32_t, 10> scenarioPrices{0, 15, 25, 40, 50, 60, 75, 90, 100, 120};
    // XP to complete level i of a restaurant; levels past the end use the last entry.
    static constexpr std::array<int32_t, 25> lvlXP{10,  20,  30,  40,  50,  60,  70,  80,  90,
                                                   100, 100, 100, 100, 100, 100, 100, 100, 100,
                                                   100, 100, 100, 200, 200, 200, 200};
    static constexpr std::array<int32_t, 25> alternatePrizes{50, 50,  50,  50,  50, 50,  50,  50,  50,
                                                             50, 3,   75,  75,  75, 5,   100, 100, 100,
                                                             5,  150, 150, 150, 10, 250, 250};
    // The level reward is paid in hard coins (true) or soft coins.
    static constexpr std::array<bool, 25> gemPrize{
        false, false, false, false, false, false, false, false, false, false, true,  false, false,
        false, true,  false, false, false, true,  false, false, false, true,  false, false};
    static constexpr std::array<int32_t, 16> timeUpgrades{0,  2,  4,  6,  8,  10, 12, 14,
                                                          16, 18, 20, 22, 24, 26, 28, 30};
    static constexpr std::array<int32_t, 16> timeUpgradesPrice{
        0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};
    static constexpr std::array<int32_t, 16> tipsUpgrades{0,  5,  10, 15, 20, 25, 30, 35,
                                                          40, 45, 50, 60, 70, 80, 90, 100};
    static constexpr std::array<int32_t, 16> tipsUpgradesPrice{
        0, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 10000, 15000, 20000, 25000, 50000, 75000};
    static constexpr std::array<int32_t, 11> gemsUpgrades{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6};
    static constexpr std::array<int32_t, 11> gemsUpgradesPrice{0,     2500,  5000,  10000, 15000, 20000,
                                                               25000, 30000, 40000, 50000, 75000};
    // Orders a chef must serve to unlock, by global chef index (the default of "chefMax_" + i).
    static constexpr std::array<int32_t, SaveCounts::chefFigures> defaultChefThresholds{
        0, 200, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900,
        0, 300, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900, 0, 300, 600, 900};

    // Registered statistics, in registration order.
    static inline std::unique_ptr<PrefInt> record, sub_record, coins, hardCoins, totalCoins, totalHardCoins,
        gameRecord, packBselected, totalRecord, normalQuestProgressionIndex, normalQuestCycle,
        actualScenario,  // stored as "actualScenaario"
        timeUpgradeLvl, tipsUpgradeLvl, gemsUpgradeLvl, storeSkin;
    static inline std::unique_ptr<PrefBoolArray> unlockedRestaurants;  // "unlockedCharacters"
    static inline std::unique_ptr<PrefIntArray> chefsEquipped;
    static inline std::unique_ptr<PrefIntArray> chefsProgression;  // "chefProgression"
    static inline std::unique_ptr<PrefIntArray> chefsState;
    static inline std::unique_ptr<PrefIntArray> skinsEquipped;
    static inline std::unique_ptr<PrefBoolArray> skinsUnlocked, newSkinsUnlocked;
    static inline std::unique_ptr<PrefInt> happyClientsRecord, servedClientsRecord, coinsRecord, onFireRecord,
        hardCoinsRecord, claimedChests;
    static inline std::unique_ptr<PrefLong> lastSessionDay, lastSessionDaySpecialEvent;
    static inline std::unique_ptr<PrefInt> lastMonthSpecialEvent, specialEventProgression;
    static inline std::unique_ptr<PrefBool> packAAvailable, packBAvailable, dailyShareGemClaimed,
        chestClaimed;
    static inline std::unique_ptr<PrefInt> questsVideoRestartAvailable;
    static inline std::unique_ptr<PrefBool> firstGameDone;  // "firstGame"
    static inline std::unique_ptr<PrefBool> wasZibbleInstalled, wasQuillonInstalled;
    static inline std::unique_ptr<PrefInt> ordersCompleted, questsRestartCycle, timesQuestsRestarted;
    static inline std::unique_ptr<PrefParent> activeQuests, achievements, tutorialQuests,
        unlockedZoneIngredientsPref;
    static inline std::unique_ptr<PrefIntArray> unlockedShakeState, zonesLevel, zonesActualXP;

    // Kept out of the save registry (Local, created without preload).
    static inline std::unique_ptr<PrefBool> wasFacebookLiked, wasTwitterLiked, wasYoutubeLiked,
        wasInstagramLiked, wasRateMade, showRateUs, rateUsShowed;
    static inline std::unique_ptr<PrefBoolArray> firstScenarioGame, firstScenarioOpen;

    // Array z holds the unlocks of restaurant zone z (owned by unlockedZoneIngredientsPref).
    static inline std::array<PrefIntArray*, scenarioPrices.size()> unlockedZoneIngredients{};
    // The group children, in the order of SaveCounts, for the quest controller's records.
    static inline std::array<ActiveQuestPrefs, SaveCounts::activeQuestSlots> activeQuestPrefs{};
    static inline std::vector<AchievementPrefs> achievementPrefs;
    static inline std::vector<TutorialQuestPrefs> tutorialQuestPrefs;

    static inline std::vector<Chef> chefs;

    // Earned coins made the next level of an upgrade affordable (the game controller clears
    // its `upgradeNotified` flag so the hint shows again).
    static inline eng::Signal<> upgradeAffordable{"stats.upgradeAffordable"};
    // The remote configuration's integer variable (key, default) as a reader of its current
    // value: what the chefs' thresholds follow.
    using RemoteInt = std::function<std::function<int32_t()>(const std::string& key, int32_t fallback)>;

    // Creates, in table order, every statistics pref, the four groups and the chefs, and
    // registers them with SaveCentral. Once, from SaveCentral's start-up.
    // Without a remote reader (a save on its own) each chef's threshold is its default.
    static void LoadPrefs(const RemoteInt& remoteInt = {});
    // Re-applies the unlocks of every claimed tutorial quest. Idempotent.
    static void UpdateData();
    // Earnings only; spending subtracts from "coins" / "hardCoins" and leaves the totals.
    static void AddCoins(int32_t qty);
    static void AddHardCoins(int32_t qty);
    // Orders served by all chefs together.
    static int32_t TotalOrders();
    // Global index of the chef working in `restaurant`.
    static int32_t GetChef(int32_t restaurant);

    static void Reset();

  private:
    static std::unique_ptr<PrefParent> MakeGroup(const std::string& key);
};
