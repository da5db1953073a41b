// The Game object wires the save's start-up to the options, the cross-promotion service and
// the remote configuration, and reports the save to the harness.
#include "game/GameControl.h"
#include "app/Game.h"

#include <memory>
#include <string>
#include <vector>

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "persistence/Tabulizer.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/Vantor.h"
#include "social/Options.h"

namespace {

// Runs the save's start-up against a real store folder with a hand-set clock, a fresh world and a
// Game object on top. Tests put raw values into the secure store first, because
// SaveCentral::Initialize is what loads them, and then look at the prefs, the chef thresholds or
// the JSON state report. Passing GameControl::SaveSteps() to Initialize adds the options and
// service steps; the report test starts without them. Much of the state is static, and destroying
// the Game is what clears it.
class GameSave : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        NewGame();
    }
    // Game was built on a reference to the world, so it goes first, then the world, and the stores
    // last.
    void TearDown() override {
        game.reset();
        world.reset();
        StoreFixture::TearDown();
    }
    // A new run over the same save folder.
    void NewGame() {
        // The old game and world are gone before Restart, and the store pointers are fetched only
        // after it, so the new world does not hold pointers from the previous run.
        game.reset();
        world.reset();
        Restart();
        eng::Services services;
        services.store = &secure();
        services.settings = &plain();
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
        game = std::make_unique<Game>(*world);
    }
    nlohmann::json Save() { return eng::StateReport::Collect()["save"]; }

    // Declared before world and game, so it is destroyed after them; the world keeps its address.
    // Time stands still unless a test moves it, which allows an exact check of the service's start
    // time.
    eng::ManualClock clock{1'800'000'000};
    std::unique_ptr<eng::World> world;
    std::unique_ptr<Game> game;
};

TEST_F(GameSave, OptionsRegisterBetweenTheCountersAndTheStatisticsThenTheServiceStarts) {
    SaveCentral::Initialize(GameControl::SaveSteps());
    std::vector<std::string> keys;
    for (Pref* pref : SaveCentral::prefs) keys.push_back(pref->key);
    // Guards the begin() + 13 below, which would run past the end of a shorter list.
    ASSERT_GT(keys.size(), 13u);
    // prefs keeps registration order: two save counters, ten options, then "record" as the first
    // of the statistics.
    EXPECT_EQ(
        std::vector<std::string>(keys.begin(), keys.begin() + 13),
        (std::vector<std::string>{"saveCount", "saveCountServer", "options_sfx", "options_music",
                                  "options_connected", "options_notifications", "options_language",
                                  "options_relaxed_pace", "options_reduced_motion", "options_left_handed",
                                  "options_large_glyphs", "options_text_size", "record"}));
    ASSERT_TRUE(Vantor::id);
    EXPECT_EQ(Vantor::startTime, 1'800'000'000);
    EXPECT_NE(SaveCentral::GetAllString().find("options_language\n"), std::string::npos);
}

TEST_F(GameSave, ChefThresholdsComeFromCachedRemoteValuesOrTheirDefaults) {
    // A cached value counts only when its cacheR_ flag is set. Chef 3 has both and gets 450; chef
    // 5 has a value of 10 but no flag and keeps the default 300; chef 1 has neither and keeps 200.
    secure().SetInt("cacheR_firebase_chefMax_3", 1);
    secure().SetInt("cache_firebase_chefMax_3", 450);
    secure().SetInt("cache_firebase_chefMax_5", 10);  // cached but not ready
    SaveCentral::Initialize(GameControl::SaveSteps());
    EXPECT_EQ(GeneralStats::chefs.at(3).MaxProgress(), 450);
    EXPECT_EQ(GeneralStats::chefs.at(5).MaxProgress(), 300);
    EXPECT_EQ(GeneralStats::chefs.at(1).MaxProgress(), 200);
    // The fallback passed here is 0, so 450 can only have come from the cache.
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_3", 0, ServerConfigs::ProviderType::Any)->content(), 450);
}

TEST_F(GameSave, TheStateReportShowsTheSaveOnceItHasStarted) {
    // The comparison is exact: before Initialize the report holds these three fields and no
    // balances.
    EXPECT_EQ(Save(),
              (nlohmann::json{{"initialized", false}, {"recoveredNotice", nullptr}, {"unsavedNotice", nullptr}}));

    secure().SetInt("coins", 1234);
    // The stored key is spelt with a double a, unlike the report's field; under the other spelling
    // the 2 would not be loaded.
    secure().SetInt("actualScenaario", 2);
    SaveCentral::Initialize();
    GeneralStats::AddCoins(6);
    GeneralStats::AddHardCoins(3);
    GeneralStats::ordersCompleted->Add(4);
    Tabulizer::AddRecord({1, 2});
    // coins is the stored 1234 plus 6, while totalCoins counts just the 6 added in this run.
    EXPECT_EQ(Save(), (nlohmann::json{{"initialized", true},
                                      {"recoveredNotice", nullptr},
                                      {"unsavedNotice", nullptr},
                                      {"coins", 1240},
                                      {"hardCoins", 3},
                                      {"totalCoins", 6},
                                      {"ordersCompleted", 4},
                                      {"actualScenario", 2},
                                      {"recordsCount", 1}}));

    SaveCentral::NoteRecovered("/saves/save.db.damaged-1", "key file missing");
    // Searches for the path alone, so the wording around it may change.
    EXPECT_NE(Save()["recoveredNotice"].get<std::string>().find("/saves/save.db.damaged-1"),
              std::string::npos);

    // Destroying the Game removes its report section and resets the save, options, service and
    // configuration statics, so nothing carries over into the next test. TearDown's later reset of
    // the empty pointer does nothing.
    game.reset();
    EXPECT_FALSE(eng::StateReport::Collect().contains("save"));
    EXPECT_FALSE(SaveCentral::recoveredNotice.pending);
    EXPECT_FALSE(Options::sfx);
    EXPECT_FALSE(Vantor::id);
    EXPECT_TRUE(ServerConfigs::serverVars().empty());
}

}  // namespace
