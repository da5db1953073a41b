/*
 * Creates the game's saved statistics and holds them in static fields for the rest of the game.
 * LoadPrefs must run first, since the other methods dereference what it builds, and Reset frees it
 * all again. Standalone prefs and groups are also registered with SaveCentral, except the local
 * ones. Chefs and the quest and achievement entries hold plain pointers into these prefs, so they
 * have to be rebuilt or cleared together with them. UpdateData turns claimed tutorial quests into
 * unlocks, and AddCoins signals when an upgrade comes within reach.
 */
#include "persistence/GeneralStats.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>

#include "persistence/SaveCentral.h"

namespace {

using MergeType = Pref::MergeType;

// The per-slot "questAttempts" prefs, which no group owns.
std::array<std::unique_ptr<PrefInt>, SaveCounts::activeQuestSlots> questAttemptsOwned;

// Registers the object itself, whose address stays the same when the unique_ptr is moved out to
// the caller. Ownership remains with the caller.
template <class T>
std::unique_ptr<T> Registered(std::unique_ptr<T> pref) {
    SaveCentral::AddPref(*pref);
    return pref;
}

// The common statistics entry: PrefInt, preloaded, registered.
std::unique_ptr<PrefInt> Stat(const std::string& key, int32_t defaultValue = 0,
                              MergeType merge = MergeType::Greater) {
    return Registered(std::make_unique<PrefInt>(key, merge, defaultValue, true));
}

std::unique_ptr<PrefBool> StatBool(const std::string& key, bool defaultValue = false) {
    return Registered(std::make_unique<PrefBool>(key, MergeType::Greater, defaultValue, true));
}

std::unique_ptr<PrefIntArray> StatInts(const std::string& key, size_t length, int32_t defaultValue = 0,
                                       MergeType merge = MergeType::Greater) {
    // Takes the length after the default value in its own parameters but passes them to
    // PrefIntArray the other way round: default first, then length.
    return Registered(std::make_unique<PrefIntArray>(key, merge, defaultValue, length, true));
}

std::unique_ptr<PrefBoolArray> StatBools(const std::string& key, size_t length) {
    return Registered(std::make_unique<PrefBoolArray>(key, MergeType::Greater, false, length, true));
}

// Not passed to Registered, so SaveCentral is not told of these prefs here.
std::unique_ptr<PrefBool> LocalBool(const std::string& key, bool defaultValue) {
    return std::make_unique<PrefBool>(key, MergeType::Local, defaultValue, false);
}

// The group receives ownership, and the plain pointer returned is valid for as long as the group
// lives.
template <class T, class... Args>
T* Child(PrefParent& group, Args&&... args) {
    return group.Register(std::make_unique<T>(std::forward<Args>(args)...));
}

// Returns a function and not a number, so that Chef can ask again at each use. The key for index 5
// is "chefMax_5".
std::function<int32_t()> ChefThreshold(int index, const GeneralStats::RemoteInt& remoteInt) {
    // at() throws for an index outside the default table, so that table must cover each chef.
    const int32_t fallback = GeneralStats::defaultChefThresholds.at(index);
    const std::string key = "chefMax_" + std::to_string(index);
    // An empty remoteInt means no remote source; the constant below then answers with the default.
    if (remoteInt) return remoteInt(key, fallback);
    return [fallback] { return fallback; };
}

// Writes a fixed 1, so applying the same unlock again leaves the same value.
void SetUnlocked(PrefInt& pref) {
    pref.SetValue(1, false);
}

// The unlock a claimed tutorial quest stands for; ids without one do nothing.
void ApplyTutorialUnlock(int32_t id) {
    // Zone 0 pairs its ids with the ingredient slots one by one.
    static constexpr std::array<std::pair<int32_t, int32_t>, 7> zone0{
        {{4, 0}, {5, 1}, {10, 2}, {13, 3}, {16, 4}, {12, 5}, {15, 6}}};
    // Zones 1 to 5 use seven consecutive ids each, taking the slots in this order.
    static constexpr std::array<int32_t, 5> laterZoneFirstId{24, 31, 38, 45, 58};
    // Indexed by the id's offset within its zone. Id 35 is offset 4 from 31, so it unlocks slot 3
    // of zone 2.
    static constexpr std::array<int32_t, 7> laterZoneSlots{0, 1, 2, 5, 3, 6, 4};
    // Pairs of quest id and element of unlockedShakeState. Elements 5 to 11 are absent because ids
    // 17 to 23 fill them below.
    static constexpr std::array<std::pair<int32_t, int32_t>, 7> shake{
        {{6, 1}, {7, 2}, {8, 3}, {9, 4}, {11, 13}, {14, 12}, {56, 0}}};

    for (auto [questId, slot] : zone0)
        if (questId == id) SetUnlocked((*GeneralStats::unlockedZoneIngredients[0])[slot]);
    for (size_t z = 0; z < laterZoneFirstId.size(); ++z) {
        // Negative for ids before the zone and 7 or more for ids after it, so an id falls into one
        // zone at most; 52 to 57 fall into none.
        const int32_t offset = id - laterZoneFirstId[z];
        if (offset >= 0 && offset < 7)
            SetUnlocked((*GeneralStats::unlockedZoneIngredients[z + 1])[laterZoneSlots[offset]]);
    }
    auto& shakeState = *GeneralStats::unlockedShakeState;
    for (auto [questId, element] : shake)
        if (questId == id) SetUnlocked(shakeState[element]);
    // The milk recipes need the white recipe first.
    if (id >= 17 && id <= 23) {
        SetUnlocked(shakeState[0]);
        // Id 17 unlocks element 5 and id 23 element 11.
        SetUnlocked(shakeState[5 + (id - 17)]);
    }
}

// A short-lived view of one upgrade: it refers to the level pref and the price table without
// owning either, so it must not outlive them.
struct UpgradeTrack {
    PrefInt& level;
    std::span<const int32_t> prices;

    // The price of the next level, if there is one.
    std::optional<int32_t> NextPrice() const {
        // Widened before adding, because a level of INT32_MAX would overflow in 32 bits.
        const int64_t next = int64_t(level.content()) + 1;
        // prices[n] is the price of reaching level n, so level 0 looks at prices[1]. At the last
        // level there is no next price.
        if (next < 0 || next >= int64_t(prices.size())) return std::nullopt;
        return prices[next];
    }
    bool NextAffordable() const {
        // At the top level there is no price, and the result is false however many coins there
        // are.
        auto price = NextPrice();
        return price && GeneralStats::coins->content() >= *price;
    }
};

}  // namespace

std::unique_ptr<PrefParent> GeneralStats::MakeGroup(const std::string& key) {
    auto group = Registered(std::make_unique<PrefParent>(key, false, "", false));
    // Built with the group's key because it is read, and perhaps written, before it joins the
    // group.
    auto s = std::make_unique<PrefInt>("s", MergeType::Greater, -1, true, key);
    // The default of -1 marks a value not yet set; it is replaced by 1, and any other value is
    // kept.
    if (s->content() == -1) s->SetValue(1, false);
    group->Register(std::move(s));
    return group;
}

// The order matters in places: the chefs need both of their arrays, and children need their group.
// A pref added here also needs a line in Reset.
void GeneralStats::LoadPrefs(const RemoteInt& remoteInt) {
    record = Stat("record");
    sub_record = Stat("sub_record");
    coins = Stat("coins");
    hardCoins = Stat("hardCoins");
    totalCoins = Stat("totalCoins");
    totalHardCoins = Stat("totalHardCoins");
    gameRecord = Stat("gameRecord");
    packBselected = Stat("packBselected", -1);
    totalRecord = Stat("totalRecord");
    normalQuestProgressionIndex = Stat("normalQuestProgressionIndex", 0, MergeType::Local);
    normalQuestCycle = Stat("normalQuestCycle", 1);
    // The string is the key the value is saved under and differs from the field's name. Changing
    // it would lose sight of values already saved; the same goes for "unlockedCharacters",
    // "chefProgression" and "firstGame".
    actualScenario = Stat("actualScenaario", 0, MergeType::Lower);
    timeUpgradeLvl = Stat("timeUpgradeLvl");
    tipsUpgradeLvl = Stat("tipsUpgradeLvl");
    gemsUpgradeLvl = Stat("gemsUpgradeLvl");
    storeSkin = Stat("storeSkin", -1, MergeType::Lower);
    unlockedRestaurants = StatBools("unlockedCharacters", maxRestaurants);
    chefsEquipped = StatInts("chefsEquipped", maxRestaurants, 0, MergeType::UploadChanges);
    chefsProgression = StatInts("chefProgression", SaveCounts::chefFigures, 0, MergeType::Incremental);
    chefsState = StatInts("chefsState", SaveCounts::chefFigures);
    // Earlier chefs point into the arrays that were just replaced, so they are dropped before new
    // ones are made.
    chefs.clear();
    chefs.reserve(SaveCounts::chefFigures);
    // Each chef keeps pointers to its own elements. Replacing either array later without
    // rebuilding this list would leave them dangling.
    for (int i = 0; i < SaveCounts::chefFigures; ++i)
        chefs.emplace_back((*chefsProgression)[i], ChefThreshold(i, remoteInt), i, (*chefsState)[i]);
    skinsEquipped = StatInts("skinsEquipped", SaveCounts::skins, -1);
    skinsUnlocked = StatBools("skinsUnlocked", SaveCounts::skins);
    newSkinsUnlocked = StatBools("newSkinsUnlocked", SaveCounts::skins);
    happyClientsRecord = Stat("happyClientsRecord");
    servedClientsRecord = Stat("servedClientsRecord");
    coinsRecord = Stat("coinsRecord");
    onFireRecord = Stat("onFireRecord");
    hardCoinsRecord = Stat("hardCoinsRecord");
    claimedChests = Stat("claimedChests");
    lastSessionDay = Registered(std::make_unique<PrefLong>("lastSessionDay", MergeType::Greater, -1, true));
    lastSessionDaySpecialEvent =
        Registered(std::make_unique<PrefLong>("lastSessionDaySpecialEvent", MergeType::Greater, -1, true));
    lastMonthSpecialEvent = Stat("lastMonthSpecialEvent", -1);
    specialEventProgression = Stat("specialEventProgression");
    packAAvailable = StatBool("packAAvailable", true);
    packBAvailable = StatBool("packBAvailable", true);
    dailyShareGemClaimed = StatBool("dailyShareGemClaimed");
    chestClaimed = StatBool("chestClaimed");
    questsVideoRestartAvailable = Stat("questsVideoRestartAvailable");
    firstGameDone = StatBool("firstGame");
    wasZibbleInstalled = StatBool("wasZibbleInstalled");
    wasQuillonInstalled = StatBool("wasQuillonInstalled");
    ordersCompleted = Stat("ordersCompleted");
    questsRestartCycle = Stat("questsRestartCycle");
    timesQuestsRestarted = Stat("timesQuestsRestarted");

    // From here to firstScenarioOpen the prefs use the Local merge type and are built without
    // being registered.
    wasFacebookLiked = LocalBool("wasFacebookLiked", false);
    wasTwitterLiked = LocalBool("wasTwitterLiked", false);
    wasYoutubeLiked = LocalBool("wasYoutubeLiked", false);
    wasInstagramLiked = LocalBool("wasInstagramLiked", false);
    wasRateMade = LocalBool("wasRateMade", false);
    showRateUs = LocalBool("showRateUs", true);
    rateUsShowed = LocalBool("rateUsShowed", false);
    firstScenarioGame =
        std::make_unique<PrefBoolArray>("firstScenarioGame", MergeType::Local, false, maxRestaurants, false);
    // Starts as true for each restaurant, unlike firstScenarioGame above.
    firstScenarioOpen =
        std::make_unique<PrefBoolArray>("firstScenarioOpen", MergeType::Local, true, maxRestaurants, false);

    activeQuests = MakeGroup("activeQuests");
    for (int slot = 0; slot < SaveCounts::activeQuestSlots; ++slot) {
        // The slot group joins its parent first so that its children inherit the full prefix.
        PrefParent& group = *Child<PrefParent>(*activeQuests, std::to_string(slot));
        // A reference into the static array, so the assignments below fill the shared entry. Its
        // pointers are owned by the group, apart from questAttempts.
        ActiveQuestPrefs& quest = activeQuestPrefs[slot];
        quest.index = Child<PrefInt>(group, "index", MergeType::Local, -1, false);
        quest.progress = Child<PrefInt>(group, "progress", MergeType::Greater, 0, false);
        quest.claimed = Child<PrefBool>(group, "claimed", MergeType::Greater, false, false);
        quest.extraInfo = Child<PrefInt>(group, "extraInfo", MergeType::Local, -1, false);
        quest.readyToChange = Child<PrefBool>(group, "readyToChange", MergeType::Lower, true, false);
        questAttemptsOwned[slot] = std::make_unique<PrefInt>("questAttempts", MergeType::Greater, 0, false);
        // questAttemptsOwned keeps the object alive; the entry just points at it.
        quest.questAttempts = questAttemptsOwned[slot].get();
    }

    achievements = MakeGroup("achievements");
    // The old entries point to children of the group that was just replaced.
    achievementPrefs.clear();
    for (int32_t id : SaveCounts::achievementIds) {
        PrefParent& group = *Child<PrefParent>(*achievements, "achievement_" + std::to_string(id));
        AchievementPrefs entry{id};
        entry.progress = Child<PrefInt>(group, "progress", MergeType::Greater, 0, false);
        entry.claimedStatus = Child<PrefInt>(group, "claimedStatus", MergeType::Greater, 0, false);
        // The entry is copied, but its pointers still lead to the children the group owns.
        achievementPrefs.push_back(entry);
    }

    // Unlike the achievements, these children sit directly in one group, so the id is part of each
    // key, as in "tutorialQuests_4".
    tutorialQuests = MakeGroup("tutorialQuests");
    tutorialQuestPrefs.clear();
    for (int32_t id : SaveCounts::tutorialQuestIds) {
        const std::string n = std::to_string(id);
        TutorialQuestPrefs entry{id};
        entry.claimed =
            Child<PrefBool>(*tutorialQuests, "tutorialQuests_" + n, MergeType::Greater, false, false);
        entry.progress =
            Child<PrefInt>(*tutorialQuests, "tutorialQuestsProgress_" + n, MergeType::Greater, 0, false);
        entry.questAttempts =
            Child<PrefInt>(*tutorialQuests, "tutorialQuestsQuestAttempts_" + n, MergeType::Greater, 0, false);
        entry.prize =
            Child<PrefInt>(*tutorialQuests, "tutorialQuestsPrize_" + n, MergeType::Greater, 0, false);
        tutorialQuestPrefs.push_back(entry);
    }

    unlockedZoneIngredientsPref = MakeGroup("unlockedZoneIngredientsPref");
    // ApplyTutorialUnlock writes to zones 0 to 5 and slots 0 to 6, so scenarioPrices needs at
    // least six entries and the arrays a length of at least seven.
    for (size_t z = 0; z < scenarioPrices.size(); ++z)
        unlockedZoneIngredients[z] =
            Child<PrefIntArray>(*unlockedZoneIngredientsPref, "unlockedZoneIngredients_" + std::to_string(z),
                                MergeType::Greater, 0, size_t(7), false);

    // The length must cover the highest element that ApplyTutorialUnlock uses, which is 13.
    unlockedShakeState = StatInts("unlockedShakeState", 14);
    zonesLevel = StatInts("zonesLevel", scenarioPrices.size());
    zonesActualXP = StatInts("zonesActualXP", scenarioPrices.size());
}

// Needs LoadPrefs to have run. Repeating it is harmless, since an unlock just writes 1 again.
void GeneralStats::UpdateData() {
    // The ids are gathered first, so the walk over the quests is finished before any unlock is
    // written.
    std::vector<int32_t> claimed;
    for (const TutorialQuestPrefs& quest : tutorialQuestPrefs)
        if (quest.claimed->content()) claimed.push_back(quest.id);
    for (int32_t id : claimed) ApplyTutorialUnlock(id);
}

// Compares what is affordable before and after the change, so the signal marks a crossing and not
// a state. With a price of 100, going from 90 to 110 coins signals; going on to 130 does not.
void GeneralStats::AddCoins(int32_t qty) {
    // The tracks refer to the live level prefs, and NextAffordable reads the live balance, so the
    // same three serve both passes.
    const std::array<UpgradeTrack, 3> tracks{{{*timeUpgradeLvl, timeUpgradesPrice},
                                              {*tipsUpgradeLvl, tipsUpgradesPrice},
                                              {*gemsUpgradeLvl, gemsUpgradesPrice}}};
    std::array<bool, 3> affordableBefore{};
    // Must be taken before the coins are added, or no upgrade could count as newly affordable.
    for (size_t i = 0; i < tracks.size(); ++i) affordableBefore[i] = tracks[i].NextAffordable();
    coins->Add(qty);
    totalCoins->Add(qty);
    bool newlyAffordable = false;
    for (size_t i = 0; i < tracks.size(); ++i)
        newlyAffordable = newlyAffordable || (!affordableBefore[i] && tracks[i].NextAffordable());
    // Emitted once even if several upgrades came within reach, and after both totals are updated,
    // so that listeners read the new balance.
    if (newlyAffordable) upgradeAffordable.Emit();
}

void GeneralStats::AddHardCoins(int32_t qty) {
    hardCoins->Add(qty);
    totalHardCoins->Add(qty);
}

int32_t GeneralStats::TotalOrders() {
    // Summed in 64 bits because the chefs' counts together may exceed 32; the result is then
    // clamped instead of wrapping.
    int64_t total = 0;
    for (auto& progress : chefsProgression->prefs) total += progress->content();
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t GeneralStats::GetChef(int32_t restaurant) {
    // Turns the equipped slot into a global chef index: with four chefs per restaurant, slot 3 of
    // restaurant 2 is 3 + 2 * 4 = 11. The restaurant must be a valid index into chefsEquipped.
    return (*chefsEquipped)[restaurant].content() + restaurant * chefsPerRestaurant;
}

// Afterwards the pref fields are null, so LoadPrefs has to run before the other methods are used
// again.
void GeneralStats::Reset() {
    // The fields are listed by address and split by type, because one braced list can hold
    // pointers of a single type.
    for (auto* p : {&record,
                    &sub_record,
                    &coins,
                    &hardCoins,
                    &totalCoins,
                    &totalHardCoins,
                    &gameRecord,
                    &packBselected,
                    &totalRecord,
                    &normalQuestProgressionIndex,
                    &normalQuestCycle,
                    &actualScenario,
                    &timeUpgradeLvl,
                    &tipsUpgradeLvl,
                    &gemsUpgradeLvl,
                    &storeSkin,
                    &happyClientsRecord,
                    &servedClientsRecord,
                    &coinsRecord,
                    &onFireRecord,
                    &hardCoinsRecord,
                    &claimedChests,
                    &lastMonthSpecialEvent,
                    &specialEventProgression,
                    &questsVideoRestartAvailable,
                    &ordersCompleted,
                    &questsRestartCycle,
                    &timesQuestsRestarted})
        p->reset();
    for (auto* p : {&packAAvailable, &packBAvailable, &dailyShareGemClaimed, &chestClaimed, &firstGameDone,
                    &wasZibbleInstalled, &wasQuillonInstalled, &wasFacebookLiked, &wasTwitterLiked,
                    &wasYoutubeLiked, &wasInstagramLiked, &wasRateMade, &showRateUs, &rateUsShowed})
        p->reset();
    for (auto* p : {&chefsEquipped, &chefsProgression, &chefsState, &skinsEquipped, &unlockedShakeState,
                    &zonesLevel, &zonesActualXP})
        p->reset();
    for (auto* p :
         {&unlockedRestaurants, &skinsUnlocked, &newSkinsUnlocked, &firstScenarioGame, &firstScenarioOpen})
        p->reset();
    // Freeing a group also frees its children, which leaves the plain pointers to them dangling
    // until they are cleared below.
    for (auto* p : {&activeQuests, &achievements, &tutorialQuests, &unlockedZoneIngredientsPref}) p->reset();
    lastSessionDay.reset();
    lastSessionDaySpecialEvent.reset();
    for (auto& owned : questAttemptsOwned) owned.reset();
    // These point to children of the group freed above.
    unlockedZoneIngredients.fill(nullptr);
    // Replaces each entry with a default one, which drops its pointers to the freed slot prefs.
    activeQuestPrefs.fill({});
    achievementPrefs.clear();
    tutorialQuestPrefs.clear();
    // The chefs' arrays are already gone at this point. That does no harm, because destroying a
    // Chef does not touch the prefs it points to.
    chefs.clear();
    // Listeners from before the reset must not be called by a later AddCoins.
    upgradeAffordable.DisconnectAll();
}
