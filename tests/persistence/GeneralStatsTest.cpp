/*
 * Checks the game's persistent statistics: which keys a first start writes, how many entries the
 * arrays hold, how the stored names are spelled, and the rules for coins, tutorial unlocks and
 * chefs. The fixture runs SaveCentral::Initialize before each test; the tests then work on the
 * static prefs of GeneralStats and read results back from them or straight from the secure store.
 * Tests that need another start call Restart or Reinstall and must run Initialize again before
 * touching the prefs.
 */
#include <functional>
#include <set>

#include "../support/TestListener.h"
#include "StoreFixture.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "platform/os/AssetFolder.h"

namespace {

using MT = Pref::MergeType;

// Gives each test the prefs of a completed start without any start steps, so chef thresholds are
// the built-in ones unless a test initializes again.
class Stats : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SaveCentral::Initialize();
    }
};

// Every leaf under `pref`, groups and arrays walked depth first.
void ForEachLeaf(Pref& pref, const std::function<void(Pref&)>& visit) {
    // A failed cast marks a leaf. A composite is never visited itself, only what lies below it.
    if (auto* composite = dynamic_cast<PrefComposite*>(&pref)) {
        for (Pref* child : composite->Children()) ForEachLeaf(*child, visit);
    } else {
        visit(pref);
    }
}

// Walks the leaves and collects the names that already have a key in the store. Ordinary prefs
// must answer with their defaults without being written; only the markers may appear. A marker's
// name is the group's key followed by its own, so "achievements" and "s" give "achievementss".
TEST_F(Stats, AFirstStartStoresOnlyTheGroupMarkers) {
    std::set<std::string> stored;
    size_t leaves = 0;
    auto check = [&](Pref& leaf) {
        ++leaves;
        if (secure().HasKey(leaf.StorageName())) stored.insert(leaf.StorageName());
        EXPECT_FALSE(secure().HasKey(leaf.BaseName())) << leaf.BaseName();
    };
    for (Pref* pref : SaveCentral::prefs) ForEachLeaf(*pref, check);
    for (Pref* pref :
         std::vector<Pref*>{GeneralStats::showRateUs.get(), GeneralStats::firstScenarioOpen.get(),
                            GeneralStats::activeQuestPrefs[0].questAttempts})
        ForEachLeaf(*pref, check);
    EXPECT_EQ(stored, (std::set<std::string>{"activeQuestss", "achievementss", "tutorialQuestss",
                                             "unlockedZoneIngredientsPrefs"}));
    // Shows that the walk really reached the whole tree, so the four names above are few among
    // many.
    EXPECT_GT(leaves, 500u);
    EXPECT_EQ(secure().GetInt("activeQuestss", 0), 1);

    Restart();
    SaveCentral::Initialize();
    // Looked up again after the second start instead of keeping a pointer from the first.
    auto* s = dynamic_cast<PrefInt*>(GeneralStats::achievements->prefs.Find("s"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->StorageName(), "achievementss");
    EXPECT_EQ(s->content(), 1);
}

// Array positions are part of the stored names, as in chefsState_1, so a changed count or order
// would attach saved values to other entries.
TEST_F(Stats, ShapesFollowTheCounts) {
    EXPECT_EQ(GeneralStats::maxRestaurants, 10);
    for (size_t n : {GeneralStats::unlockedRestaurants->size(), GeneralStats::chefsEquipped->size(),
                     GeneralStats::firstScenarioGame->size(), GeneralStats::firstScenarioOpen->size(),
                     GeneralStats::zonesLevel->size(), GeneralStats::zonesActualXP->size()})
        EXPECT_EQ(n, 10u);
    EXPECT_EQ(GeneralStats::chefsProgression->size(), 40u);
    EXPECT_EQ(GeneralStats::chefsState->size(), 40u);
    EXPECT_EQ(GeneralStats::chefs.size(), 40u);
    EXPECT_EQ(GeneralStats::skinsEquipped->size(), 55u);
    // 54 is the last valid index of the 55 entries; -1 is the content before anything is set.
    EXPECT_EQ((*GeneralStats::skinsEquipped)[54].content(), -1);
    EXPECT_EQ(GeneralStats::unlockedShakeState->size(), 14u);
    EXPECT_EQ(GeneralStats::achievementPrefs.size(), 27u);
    EXPECT_EQ(GeneralStats::tutorialQuestPrefs.size(), 93u);
    EXPECT_TRUE(GeneralStats::firstScenarioOpen->operator[](9).content());
    EXPECT_TRUE(GeneralStats::showRateUs->content());
}

// The store finds a value by its exact key, so these spellings belong to the save format even
// where they differ from the member names: chefsProgression is stored under chefProgression.
// Changing a key would leave values saved under the old one unread.
TEST_F(Stats, StoredNamesKeepTheirSpelling) {
    GeneralStats::actualScenario->SetValue(3, false);
    EXPECT_EQ(secure().GetInt("actualScenaario", 0), 3);
    EXPECT_EQ(GeneralStats::actualScenario->merge, MT::Lower);
    EXPECT_EQ(GeneralStats::chefsProgression->key, "chefProgression");
    EXPECT_EQ(GeneralStats::chefsProgression->prefs[0]->merge, MT::Incremental);
    EXPECT_EQ(GeneralStats::unlockedRestaurants->key, "unlockedCharacters");
    EXPECT_EQ(GeneralStats::firstGameDone->key, "firstGame");

    // Position and id are different things: entry 6 has id 31, and the last of the 93 tutorial
    // quests has id 23. The stored name uses the id, joined as "achievements", "achievement_31"
    // and "progress".
    const AchievementPrefs& white = GeneralStats::achievementPrefs[6];
    EXPECT_EQ(white.id, 31);
    EXPECT_EQ(white.progress->StorageName(), "achievementsachievement_31progress");
    EXPECT_EQ(white.claimedStatus->StorageName(), "achievementsachievement_31claimedStatus");
    const TutorialQuestPrefs& last = GeneralStats::tutorialQuestPrefs.back();
    EXPECT_EQ(last.id, 23);
    EXPECT_EQ(last.claimed->StorageName(), "tutorialQueststutorialQuests_23");
    EXPECT_EQ(last.questAttempts->StorageName(), "tutorialQueststutorialQuestsQuestAttempts_23");
    EXPECT_EQ(GeneralStats::activeQuestPrefs[2].readyToChange->StorageName(), "activeQuests2readyToChange");
    EXPECT_TRUE(GeneralStats::activeQuestPrefs[2].readyToChange->content());
    EXPECT_EQ(GeneralStats::activeQuestPrefs[0].index->content(), -1);

    // The three slots' attempts live under one bare key.
    GeneralStats::activeQuestPrefs[0].questAttempts->SetValue(5, false);
    // Created after the write with a default of 0, so the 5 can only have come from the store.
    PrefInt third("questAttempts", MT::Greater, 0, false);
    EXPECT_EQ(third.content(), 5);
    EXPECT_EQ(GeneralStats::unlockedZoneIngredients[9]->prefs[6]->StorageName(),
              "unlockedZoneIngredients_9_6");
}

// A hint is due when the added coins carry the balance from below the next price of some track to
// that price or above. At level 0, going from 499 to 500 reaches the time price, while 600 to 610
// crosses nothing because that price was already covered.
TEST_F(Stats, AddCoinsRaisesTheUpgradeHintOnlyWhenALevelBecomesAffordable) {
    struct Case {
        const char* what;
        // The first three are upgrade levels, coins is the balance before the call and qty the
        // amount added.
        int32_t time, tips, gems, coins, qty;
        bool hint;
    };
    const Case cases[] = {
        {"reaches the next time price exactly", 0, 0, 0, 499, 1, true},
        {"time was already affordable", 0, 0, 0, 600, 10, false},
        {"tips become affordable", 0, 0, 0, 990, 20, true},
        {"short of every price", 0, 0, 0, 400, 50, false},
        {"gems become affordable", 15, 15, 0, 2000, 600, true},
        {"tracks at their last level take no part", 15, 15, 10, 0, 1000000, false},
    };
    int hints = 0;
    eng::World world{eng::Services{}};
    GeneralStats::upgradeAffordable.Connect(MakeListener(world), [&] { ++hints; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeneralStats::timeUpgradeLvl->SetValue(c.time, false);
        GeneralStats::tipsUpgradeLvl->SetValue(c.tips, false);
        GeneralStats::gemsUpgradeLvl->SetValue(c.gems, false);
        GeneralStats::coins->SetValue(c.coins, false);
        // Read anew for each case: the balance is set back every time, but the total keeps growing
        // from case to case.
        const int32_t total = GeneralStats::totalCoins->content();
        // Cleared after the setup, so that only AddCoins is counted.
        hints = 0;
        GeneralStats::AddCoins(c.qty);
        EXPECT_EQ(hints, c.hint ? 1 : 0);
        EXPECT_EQ(GeneralStats::coins->content(), c.coins + c.qty);
        EXPECT_EQ(GeneralStats::totalCoins->content(), total + c.qty);
    }

    GeneralStats::coins->SetValue(300, false);
    const int32_t total = GeneralStats::totalCoins->content();
    // A negative amount lowers the total along with the balance, so totalCoins is not a sum of
    // earnings alone.
    GeneralStats::AddCoins(-100);
    EXPECT_EQ(GeneralStats::coins->content(), 200);
    EXPECT_EQ(GeneralStats::totalCoins->content(), total - 100);

    GeneralStats::AddHardCoins(7);
    EXPECT_EQ(secure().GetInt("hardCoins", 0), 7);
    EXPECT_EQ(secure().GetInt("totalHardCoins", 0), 7);
}

// Marks quests as claimed, runs UpdateData and compares everything unlocked with the expected set.
// Extra unlocks fail as well as missing ones, but the order within a row does not matter. One
// quest may open several elements: 23 alone gives shakes 0 and 11. The last row holds quests that
// unlock nothing.
TEST_F(Stats, UpdateDataReappliesTutorialUnlocks) {
    struct Unlock {
        int zone;  // -1: the shake state
        int element;
    };
    struct Case {
        std::vector<int32_t> claimed;
        std::vector<Unlock> expect;
    };
    const Case cases[] = {
        {{4, 5, 10, 13}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {{16, 12, 15}, {{0, 4}, {0, 5}, {0, 6}}},
        {{24, 25, 26, 27, 28, 29, 30}, {{1, 0}, {1, 1}, {1, 2}, {1, 5}, {1, 3}, {1, 6}, {1, 4}}},
        {{31, 44}, {{2, 0}, {3, 4}}},
        {{45, 51, 58, 64}, {{4, 0}, {4, 4}, {5, 0}, {5, 4}}},
        {{6, 7, 8, 9}, {{-1, 1}, {-1, 2}, {-1, 3}, {-1, 4}}},
        {{11, 14, 56}, {{-1, 13}, {-1, 12}, {-1, 0}}},
        {{17, 56}, {{-1, 0}, {-1, 5}}},
        {{23}, {{-1, 0}, {-1, 11}}},
        {{52, 65, 66, 90, 96}, {}},
    };
    for (const Case& c : cases) {
        // Each row needs an empty save, or unlocks of earlier rows would be found again.
        Reinstall();
        SaveCentral::Initialize();
        // Quests are matched by id because their position in the list does not follow it.
        for (auto& quest : GeneralStats::tutorialQuestPrefs)
            for (int32_t id : c.claimed)
                if (quest.id == id) quest.claimed->SetValue(true, false);
        GeneralStats::UpdateData();
        // The second run must change nothing. A shake state raised past 1 would drop out of the
        // found set, which accepts exactly 1.
        GeneralStats::UpdateData();

        std::set<std::pair<int, int>> expected, found;
        for (Unlock u : c.expect) expected.insert({u.zone, u.element});
        for (int z = 0; z < 10; ++z)
            for (int k = 0; k < 7; ++k)
                if ((*GeneralStats::unlockedZoneIngredients[z])[k].content() != 0) found.insert({z, k});
        for (int s = 0; s < 14; ++s)
            if ((*GeneralStats::unlockedShakeState)[s].content() == 1) found.insert({-1, s});
        EXPECT_EQ(found, expected) << "claimed " << ::testing::PrintToString(c.claimed);
    }
}

TEST_F(Stats, ChefsAndOrders) {
    (*GeneralStats::chefsEquipped)[3].SetValue(2, false);
    // Forty chefs over ten restaurants make four each, so choice 2 in restaurant 3 is chef 3 * 4 +
    // 2 = 14.
    EXPECT_EQ(GeneralStats::GetChef(3), 14);
    EXPECT_EQ(GeneralStats::GetChef(0), 0);

    // A main chef is unlocked from the start, and reports full progress although its count is 0.
    Chef& main = GeneralStats::chefs[8];
    EXPECT_TRUE(main.mainChef);
    EXPECT_TRUE(main.Unlocked());
    EXPECT_EQ(main.Progress(), 0);
    EXPECT_EQ(main.ProgressPercent(), 1.0f);

    Chef& second = GeneralStats::chefs[1];
    EXPECT_EQ(second.MaxProgress(), 200);
    EXPECT_EQ(GeneralStats::chefs[5].MaxProgress(), 300);
    EXPECT_FALSE(second.Unlocked());
    second.SetNew(false);
    EXPECT_EQ(second.state->content(), 0) << "a locked chef stays locked";
    // 150 + 50 meets the threshold of 200 exactly, which is enough to unlock.
    second.AddProgress(150);
    second.AddProgress(50);
    EXPECT_TRUE(second.Unlocked()) << "progress equal to the threshold unlocks";
    EXPECT_EQ(second.ProgressPercent(), 1.0f);
    second.SetNew(true);
    EXPECT_TRUE(second.NewChef());
    second.SetNew(false);
    EXPECT_EQ(second.state->content(), 1);
    EXPECT_EQ(secure().GetInt("chefsState_1", 0), 1);
    EXPECT_EQ(secure().GetInt("chefProgression_1", 0), 200);

    GeneralStats::chefs[2].SetProgress(150);
    // 150 of 600 gives the quarter.
    EXPECT_FLOAT_EQ(GeneralStats::chefs[2].ProgressPercent(), 0.25f);
    GeneralStats::chefs[3].Unlock();
    EXPECT_TRUE(GeneralStats::chefs[3].Unlocked());
    // 200 from chef 1 and 150 from chef 2; Unlock on chef 3 opened it without adding progress.
    EXPECT_EQ(GeneralStats::TotalOrders(), 350);
}

TEST_F(Stats, ChefNamesComeFromTheAnimalNames) {
    Localization::Reset();
    // Static because Bind receives its address, so the folder outlives the binding.
    static const plat::AssetFolder assets(std::string(TUPPINO_SOURCE_DIR) + "/assets");
    Localization::Bind(&assets, "English", nullptr);
    Localization::Initialize();
    EXPECT_EQ(GeneralStats::chefs[39].Name(), Localization::GetText("animal_names", 39));
    // Needed beside the comparison above, which would also hold if both sides returned the
    // placeholder.
    EXPECT_NE(GeneralStats::chefs[39].Name(), "NOT FOUND") << "every chef has a name";
    EXPECT_NE(GeneralStats::chefs[0].Name(), GeneralStats::chefs[1].Name());
    Localization::Reset();
}

TEST_F(Stats, ChefThresholdsComeFromTheRemoteValueWhenBound) {
    // The fixture's start ran without remoteInt, so the chefs have to be built again.
    Restart();
    int32_t remote = 450;
    std::vector<std::string> asked;
    SaveCentral::StartSteps start;
    // Called once per chef with the key and the built-in threshold as fallback. It returns a
    // function, which the chef calls when it needs the value, so changing remote later takes
    // effect without another start.
    start.remoteInt = [&](const std::string& key, int32_t fallback) -> std::function<int32_t()> {
        asked.push_back(key + "=" + std::to_string(fallback));
        if (key == "chefMax_3") return [&remote] { return remote; };
        return [fallback] { return fallback; };
    };
    SaveCentral::Initialize(start);
    ASSERT_EQ(asked.size(), 40u);
    EXPECT_EQ(asked[1], "chefMax_1=200");
    EXPECT_EQ(asked[39], "chefMax_39=900");
    Chef& chef = GeneralStats::chefs[3];
    EXPECT_EQ(chef.MaxProgress(), 450);
    remote = 0;
    // With a threshold of 0 the ratio has no value, so it is reported as 1; a progress of 0
    // already reaches it.
    EXPECT_EQ(chef.ProgressPercent(), 1.0f) << "a threshold of 0 counts as complete";
    EXPECT_TRUE(chef.Unlocked());
}

}  // namespace
