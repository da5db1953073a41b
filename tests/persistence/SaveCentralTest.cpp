/*
 * Checks the central registry of saved values: start-up, access by key, upload and merge with a
 * server copy, and clearing. The fixture opens a new store and then runs Initialize(), which
 * registers the two save counters, runs the options step and adds the statistics, which are also
 * reachable through GeneralStats. Tests change values by key or through those statics and compare
 * the entries in secure() and the markers in plain(). An upload takes two calls: UploadReq()
 * collects what changed, and EndedUpload() settles it or leaves it pending.
 */
#include <nlohmann/json.hpp>
#include <vector>

#include "../support/TestListener.h"
#include "StoreFixture.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefString.h"
#include "persistence/SaveCentral.h"

namespace {

using MT = Pref::MergeType;

// The options subsystem's start-up step, as it registers its five values.
struct OptionPrefs {
    // The registry holds plain pointers to these objects, so this vector has to keep them alive
    // while the registry is in use.
    std::vector<std::unique_ptr<Pref>> prefs;
    void Register() {
        // A second start builds new objects. Clearing destroys those the previous registry pointed
        // to, so the statics must be reset before this runs again.
        prefs.clear();
        for (const char* key : {"options_sfx", "options_music", "options_connected", "options_notifications"})
            prefs.push_back(std::make_unique<PrefBool>(key, MT::Local, true, false));
        prefs.push_back(std::make_unique<PrefInt>("options_language", MT::Local, 0, false, ""));
        for (auto& p : prefs) SaveCentral::AddPref(*p);
    }
};

class SaveRegistry : public StoreFixture {
  protected:
    // The order matters: Initialize() throws when no store is bound, and the base SetUp() binds
    // it.
    void SetUp() override {
        StoreFixture::SetUp();
        Start();
    }
    // Tests that call Restart() lose the registry with the other statics and call this again to
    // fill it.
    void Start() {
        SaveCentral::StartSteps steps;
        steps.options = [this] { options.Register(); };
        SaveCentral::Initialize(steps);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (Pref* p : SaveCentral::prefs) keys.push_back(p->key);
        return keys;
    }
    // As a member it outlives TearDown(), which resets the registry before these values are
    // destroyed.
    OptionPrefs options;
};

TEST_F(SaveRegistry, RegistersCountersOptionsThenStatisticsInTableOrder) {
    // The order is part of the contract, because the dump checked below follows it: two counters,
    // five options, then the statistics.
    const std::vector<std::string> expected = {"saveCount",
                                               "saveCountServer",
                                               "options_sfx",
                                               "options_music",
                                               "options_connected",
                                               "options_notifications",
                                               "options_language",
                                               "record",
                                               "sub_record",
                                               "coins",
                                               "hardCoins",
                                               "totalCoins",
                                               "totalHardCoins",
                                               "gameRecord",
                                               "packBselected",
                                               "totalRecord",
                                               "normalQuestProgressionIndex",
                                               "normalQuestCycle",
                                               "actualScenaario",
                                               "timeUpgradeLvl",
                                               "tipsUpgradeLvl",
                                               "gemsUpgradeLvl",
                                               "storeSkin",
                                               "unlockedCharacters",
                                               "chefsEquipped",
                                               "chefProgression",
                                               "chefsState",
                                               "skinsEquipped",
                                               "skinsUnlocked",
                                               "newSkinsUnlocked",
                                               "happyClientsRecord",
                                               "servedClientsRecord",
                                               "coinsRecord",
                                               "onFireRecord",
                                               "hardCoinsRecord",
                                               "claimedChests",
                                               "lastSessionDay",
                                               "lastSessionDaySpecialEvent",
                                               "lastMonthSpecialEvent",
                                               "specialEventProgression",
                                               "packAAvailable",
                                               "packBAvailable",
                                               "dailyShareGemClaimed",
                                               "chestClaimed",
                                               "questsVideoRestartAvailable",
                                               "firstGame",
                                               "wasZibbleInstalled",
                                               "wasQuillonInstalled",
                                               "ordersCompleted",
                                               "questsRestartCycle",
                                               "timesQuestsRestarted",
                                               "activeQuests",
                                               "achievements",
                                               "tutorialQuests",
                                               "unlockedZoneIngredientsPref",
                                               "unlockedShakeState",
                                               "zonesLevel",
                                               "zonesActualXP"};
    EXPECT_EQ(Keys(), expected);
    EXPECT_TRUE(SaveCentral::initialized);

    const std::string all = SaveCentral::GetAllString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(all.rfind("saveCount\n0\nsaveCountServer\n0\noptions_sfx\n1\n", 0), 0u) << all.substr(0, 80);
    EXPECT_NE(all.find("options_language\n0\nrecord\n0\nsub_record\n0\ncoins\n0\n"), std::string::npos);
    // These two values default to -1, so a dump of a new save is not all zeros.
    EXPECT_NE(all.find("packBselected\n-1\n"), std::string::npos);
    EXPECT_NE(all.find("lastSessionDay\n-1\n"), std::string::npos);
    // Groups dump their key alone, so they run into each other and into what follows.
    EXPECT_NE(
        all.find("timesQuestsRestarted\n0\nactiveQuestsachievementstutorialQuestsunlockedZoneIngredientsPref"
                 "unlockedShakeState\n14\nunlockedShakeState_0\n0\n"),
        std::string::npos);
    // The last registered value is an array, and its highest index, 9, closes the dump.
    EXPECT_TRUE(all.ends_with("zonesActualXP_9\n0\n"));
}

TEST_F(SaveRegistry, StartUpStepsRunInOrderAndOnlyOnce) {
    // SetUp() has already initialised everything; without this reset the calls below would be
    // ignored and no step would run.
    Restart();
    std::vector<std::string> steps;
    SaveCentral::StartSteps start;
    start.options = [&] {
        // Exactly two registered values at this moment means that the counters are in and the
        // statistics are not.
        steps.push_back(SaveCentral::prefs.size() == 2 ? "options after counters" : "options out of order");
    };
    start.crossPromotion = [&] {
        steps.push_back(SaveCentral::initialized && GeneralStats::coins ? "cross-promotion last"
                                                                        : "too early");
    };
    SaveCentral::Initialize(start);
    // The second call must return without running the steps, or the list would hold four entries.
    SaveCentral::Initialize(start);
    EXPECT_EQ(steps, (std::vector<std::string>{"options after counters", "cross-promotion last"}));

    // Reset also clears the initialised state. Otherwise this call would be ignored like the
    // repeated one above instead of throwing.
    Persistence::Reset();
    EXPECT_THROW(SaveCentral::Initialize(), std::logic_error) << "no store bound";
}

TEST_F(SaveRegistry, AccessByKeyChecksRegistrationAndType) {
    SaveCentral::SetInt("coins", 40, false);
    EXPECT_EQ(SaveCentral::GetInt("coins"), 40);
    EXPECT_EQ(secure().GetInt("coins", 0), 40);
    // For arrays the index comes between the key and the value: element 3 is set to 2.
    SaveCentral::SetInt("chefsEquipped", 3, 2, false);
    EXPECT_EQ(SaveCentral::GetInt("chefsEquipped", 3), 2);
    SaveCentral::SetBool("unlockedCharacters", 4, true, false);
    EXPECT_TRUE(SaveCentral::GetBool("unlockedCharacters", 4));
    SaveCentral::SetBool("firstGame", true, false);
    EXPECT_TRUE(SaveCentral::GetBool("firstGame"));
    EXPECT_TRUE(SaveCentral::HasKey("coins"));
    // HasKey asks for a stored entry, not for registration: hardCoins is registered but has not
    // been written.
    EXPECT_FALSE(SaveCentral::HasKey("hardCoins"));

    // An unknown key, a wrong type and an index on a single value are all logic errors.
    EXPECT_THROW(SaveCentral::GetInt("nothing"), std::logic_error);
    EXPECT_THROW(SaveCentral::GetFloat("coins"), std::logic_error);
    EXPECT_THROW(SaveCentral::GetString("coins"), std::logic_error);
    EXPECT_THROW(SaveCentral::GetInt("coins", 0), std::logic_error);
    EXPECT_THROW(SaveCentral::GetBool("wasRateMade"), std::logic_error) << "kept out of the registry";
    // out_of_range is itself a logic_error. Asking for the narrower type shows that the key and
    // type were accepted and only the index, past 9, was refused.
    EXPECT_THROW(SaveCentral::GetInt("chefsEquipped", 10), std::out_of_range);

    const size_t count = SaveCentral::prefs.size();
    // The duplicate is refused before the list changes, and the key still leads to the first
    // object.
    PrefInt duplicate("coins", MT::Greater, 0, false);
    EXPECT_THROW(SaveCentral::AddPref(duplicate), std::logic_error);
    EXPECT_EQ(SaveCentral::prefs.size(), count);
    EXPECT_EQ(&SaveCentral::GetPref("coins"), GeneralStats::coins.get());
}

TEST_F(SaveRegistry, NeedsUpdateIgnoresServerAndLocalValues) {
    EXPECT_TRUE(SaveCentral::NeedsUpdate()) << "a first start writes the groups' \"s\" values";
    // A successful upload clears the markers, which gives the checks below a settled starting
    // point.
    SaveCentral::EndedUpload(true);
    EXPECT_FALSE(SaveCentral::NeedsUpdate());

    // All three changes are written at once, so it is their merge rules that keep them from asking
    // for an upload.
    GeneralStats::normalQuestProgressionIndex->SetValue(3, false);
    SaveCentral::saveCountServer->SetValue(9, false);
    SaveCentral::SetInt("options_language", 4, false);
    EXPECT_FALSE(SaveCentral::NeedsUpdate());

    (*GeneralStats::zonesLevel)[9].SetValue(2, false);
    // One changed element deep in an array is enough to ask for an upload.
    EXPECT_TRUE(SaveCentral::NeedsUpdate());
}

TEST_F(SaveRegistry, UploadCollectsChangedValuesAndEndedUploadSettlesThem) {
    // Settles what the first start wrote, so that only the changes made below are collected.
    SaveCentral::EndedUpload(true);
    // The base is seeded before the object loads it; setting 13 then leaves 13 - 10 = 3 as the
    // local part.
    secure().SetInt("base_served", 10);
    PrefInt served("served", MT::Incremental, 0, false);
    // The registry stores only a pointer, so served has to stay in scope through all the calls
    // below.
    SaveCentral::AddPref(served);
    served.SetValue(13, false);  // local part 3
    GeneralStats::coins->SetValue(25, false);
    GeneralStats::activeQuestPrefs[1].progress->SetValue(4, false);
    (*GeneralStats::chefsProgression)[5].SetValue(6, false);

    // Nested values appear as flat slash paths. The incremental value sends its visible 13, not
    // the local 3.
    const SaveValue expected = {{"coins", 25},
                                {"chefProgression/chefProgression_5", 6},
                                {"activeQuests/1/progress", 4},
                                {"served", 13}};
    EXPECT_EQ(SaveCentral::UploadReq(false), expected);

    // A failure must leave markers and bases alone; clearing the markers here would drop these
    // values from the next attempt.
    SaveCentral::EndedUpload(false);
    EXPECT_EQ(SaveCentral::UploadReq(false), expected) << "a failed upload sends the same values again";
    EXPECT_EQ(secure().GetInt("base_served", 0), 10);

    // Success folds each local part into its base, 10 + 3 = 13 and 0 + 6 = 6, so the visible
    // values do not move while the markers drop to 0.
    SaveCentral::EndedUpload(true);
    EXPECT_EQ(secure().GetInt("base_served", 0), 13);
    EXPECT_EQ(secure().GetInt("served", 99), 0);
    EXPECT_EQ(served.content(), 13);
    EXPECT_EQ(secure().GetInt("base_chefProgression_5", 0), 6);
    EXPECT_EQ(Marker("coins"), 0);
    // With nothing changed the result is an empty object, not null.
    EXPECT_EQ(SaveCentral::UploadReq(false), SaveValue::object());
    EXPECT_FALSE(SaveCentral::NeedsUpdate());
}

TEST_F(SaveRegistry, ClearRestoresDefaultsButKeepsBases) {
    GeneralStats::coins->SetValue(50, false);
    // The default is -1, so 2 makes the return to it visible.
    GeneralStats::packBselected->SetValue(2, false);
    (*GeneralStats::chefsProgression)[0].SetValue(7, false);
    (*GeneralStats::chefsProgression)[0].Uploaded();
    // Uploaded() has just moved the 7 into the base. Clear() resets values to their defaults but
    // leaves that base entry in place.
    SaveCentral::Clear();
    EXPECT_EQ(GeneralStats::coins->content(), 0);
    EXPECT_EQ(secure().GetInt("coins", -1), 0);
    EXPECT_EQ(secure().GetInt("packBselected", 0), -1);
    EXPECT_EQ(secure().GetInt("base_chefProgression_0", 0), 7);

    // Reopens the same folder, so reading 0 instead of 50 shows that the cleared value is what was
    // stored.
    Restart();
    Start();
    EXPECT_EQ(SaveCentral::GetInt("coins"), 0);
}

TEST_F(SaveRegistry, MergeOfAServerCopySavesAndNotifies) {
    std::vector<SaveCentral::SyncState> notified;
    eng::World world{eng::Services{}};
    SaveCentral::onMerge.Connect(MakeListener(world), [&](SaveCentral::SyncState s) { notified.push_back(s); });
    // A server copy nests groups as objects, unlike the flat paths of an upload. The unregistered
    // key is skipped without an error.
    const SaveValue copy = {
        {"coins", 70}, {"saveCountServer", 4}, {"activeQuests", {{"0", {{"progress", 3}}}}}, {"unknown", 1}};
    SaveCentral::Merge(copy, SaveCentral::SyncState::Server, false);
    // The entries are read straight from the store: Merge saves by itself, and no Save() call is
    // needed.
    EXPECT_EQ(secure().GetInt("coins", 0), 70);
    EXPECT_EQ(secure().GetLong("saveCountServer", 0), 4);
    EXPECT_EQ(secure().GetInt("activeQuests0progress", 0), 3);
    EXPECT_EQ(notified, std::vector<SaveCentral::SyncState>{SaveCentral::SyncState::Server});

    // A number is not accepted for a bool, and one bad entry rejects the whole copy: coins keeps
    // 70 although its own entry is valid, and listeners are not told.
    EXPECT_THROW(SaveCentral::Merge({{"coins", 90}, {"firstGame", 1}}, SaveCentral::SyncState::Server, false),
                 std::invalid_argument);
    EXPECT_EQ(GeneralStats::coins->content(), 70);
    EXPECT_EQ(notified.size(), 1u);
}

}  // namespace
