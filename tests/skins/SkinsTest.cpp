// The skin catalogue, unlocking and wearing on the real game: the catalogue agrees with the
// cooked art, the reward skins follow their conditions, and a worn skin dresses the chef,
// survives a restart and is taken off again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefBool.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsController.h"

namespace {

struct Skins : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_skins_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    void SetUp() override { Start(); }
    void TearDown() override {
        host.reset();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        host.reset();
        std::vector<std::string> args{"tuppino", "--headless", "--seed",     "3",
                                      "--size",  "540x960",    "--data-dir", (dir / "data").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        host = std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        ASSERT_TRUE(RunUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; }));
        GeneralStats::ordersCompleted->SetValue(3, false);
        ASSERT_TRUE(RunUntil([] { return !Curtain::instance && Curtain::finished; }));
    }
    bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
        for (int f = 0; f < int(seconds / GameHost::kFixedStep); ++f) {
            if (done()) return true;
            host->Frame(GameHost::kFixedStep);
        }
        return done();
    }
    static SkinsController& Controller() { return *SkinsController::instance; }
    static bool Unlocked(int32_t id) { return (*GeneralStats::skinsUnlocked)[size_t(id)].content(); }
    static bool New(int32_t id) { return (*GeneralStats::newSkinsUnlocked)[size_t(id)].content(); }
    static ChefController& Chef() { return *GameControl::instance->chef; }
};

TEST_F(Skins, CatalogueAgreesWithItsArtAndItsDictionaries) {
    SkinsController& s = Controller();
    ASSERT_EQ(s.skinsIndex.size(), size_t(SaveCounts::skins));
    std::set<int32_t> ids(s.skinsIndex.begin(), s.skinsIndex.end()),
        positions(s.skinPosition.begin(), s.skinPosition.end());
    EXPECT_EQ(ids.size(), s.skinsIndex.size());
    EXPECT_EQ(positions.size(), s.skinsIndex.size());
    EXPECT_EQ(*ids.rbegin(), SkinCatalogue::lastEventSkin);
    // Reward and event skins are never for sale; the sets' skins are, unless offered for videos.
    for (const SkinEntry& e : SkinCatalogue::Entries()) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.price < 0, e.id >= SkinCatalogue::quillonSkin || e.video);
        EXPECT_EQ(s.skinsPricesDictionary.at(e.id), e.price);
        EXPECT_EQ(s.skinPositionDictionary.at(e.position), e.id);
    }
    // Every layer the catalogue names is cooked, and every cooked skin layer is named.
    std::set<std::string> named, cooked;
    for (const auto* layer : {&s.skinsBodies, &s.skinsArms, &s.skinsBack, &s.skinsFront, &s.skinsBehindEyes})
        for (const std::string& name : *layer)
            if (!name.empty()) named.insert(name);
    for (const std::string& name : host->atlas().Names())
        if (name.rfind("skins/s", 0) == 0) cooked.insert(name);
    EXPECT_EQ(named, cooked);
}

TEST_F(Skins, RewardSkinsFollowTheirConditions) {
    struct Case {
        PrefBool* condition;
        int32_t skin;
    };
    const Case cases[] = {{GeneralStats::wasQuillonInstalled.get(), SkinCatalogue::quillonSkin},
                          {GeneralStats::wasZibbleInstalled.get(), SkinCatalogue::zibbleSkin},
                          {GeneralStats::wasRateMade.get(), SkinCatalogue::rateSkin}};
    GameControl::instance->CheckUnlocks();
    for (const Case& c : cases) EXPECT_TRUE(Controller().SkinLocked(c.skin)) << c.skin;
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].condition->SetValue(true, false);
        GameControl::instance->CheckUnlocks();
        for (size_t j = 0; j < std::size(cases); ++j) {
            SCOPED_TRACE(std::to_string(i) + " granted, skin " + std::to_string(cases[j].skin));
            EXPECT_EQ(Unlocked(cases[j].skin), j <= i);
            EXPECT_EQ(New(cases[j].skin), j <= i);
        }
    }
    EXPECT_EQ(eng::StateReport::Collect()["skins"]["new"], nlohmann::json::array({40, 41, 42}));
}

TEST_F(Skins, AWornSkinDressesTheChefLoadsItsPageAndStaysAfterARestart) {
    const int32_t restaurant = GeneralStats::actualScenario->content();
    const size_t pagesBefore = host->atlas().LoadedPageCount();
    EXPECT_EQ(Chef().skinBody->sprite, nullptr);
    Controller().UnlockSkin(6);
    Controller().Wear(6);
    EXPECT_EQ((*GeneralStats::skinsEquipped)[size_t(restaurant)].content(), 6);
    EXPECT_EQ(Chef().skinBody->sprite, host->atlas().Find("skins/s06/body"));
    EXPECT_EQ(Chef().skinArms[0]->sprite, host->atlas().Find("skins/s06/arm"));
    EXPECT_EQ(Chef().skinBehindEyes->sprite, host->atlas().Find("skins/s06/eyes"));
    EXPECT_EQ(Chef().skinBack->sprite, nullptr);  // this set's third skin has no cape
    EXPECT_GT(host->atlas().LoadedPageCount(), pagesBefore) << "the skins' page loads when a skin is worn";

    Start();
    EXPECT_EQ(Chef().skinBody->sprite, host->atlas().Find("skins/s06/body"));
    EXPECT_EQ(eng::StateReport::Collect()["skins"]["worn"][size_t(restaurant)], 6);
    Controller().RemoveSkin();
    EXPECT_EQ((*GeneralStats::skinsEquipped)[size_t(restaurant)].content(), -1);
    EXPECT_EQ(Chef().skinBody->sprite, nullptr);
    EXPECT_EQ(Chef().skinArms[1]->sprite, nullptr);
}

TEST_F(Skins, AKigurumiHidesTheChefsOwnBodyAndGivesItBack) {
    const SkinEntry* costume = nullptr;
    for (const SkinEntry& e : SkinCatalogue::Entries())
        if (e.kigurumi && !costume) costume = &e;
    ASSERT_NE(costume, nullptr);
    Controller().Wear(costume->id);
    for (eng::SpriteRenderer* r : Chef().kigurumiHide) EXPECT_FALSE(r->enabled());
    EXPECT_NE(Chef().skinBack->sprite, nullptr);  // the hood
    Controller().Wear(-1);
    for (eng::SpriteRenderer* r : Chef().kigurumiHide) EXPECT_TRUE(r->enabled());
}

}  // namespace
