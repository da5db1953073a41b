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

#include "../support/HeadlessHost.h"
#include "app/GameHost.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SecureStore.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "results/NewSkinPopupController.h"
#include "services/PublisherSDK.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPopupController.h"
#include "util/Tools.h"

namespace {

// Runs the whole game headless and drives it frame by frame. The save lives in a folder that
// outlasts the host, so a second Start within a test is a restart on the same save.
struct Skins : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's saves.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_skins_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    void SetUp() override { Start(); }
    void TearDown() override {
        // The host goes first, so that nothing still uses the folder when it is deleted.
        host.reset();
        std::filesystem::remove_all(dir);
    }
    void Start(const std::vector<std::string>& more = {}) {
        // The old game must be gone before the new one is built: both would use the same data
        // folder and the same statics, such as GameControl::instance. Assigning alone would build
        // the new host first.
        host.reset();
        host = HeadlessHost("3", "540x960", (dir / "data").string(), more);
        std::string error;
        // A failed ASSERT leaves only this function. After SetUp the test body is then skipped,
        // but a test that calls Start itself goes on.
        ASSERT_TRUE(host->Start(error)) << error;
        ASSERT_TRUE(RunUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; }));
        GeneralStats::ordersCompleted->SetValue(3, false);
        // The day's event popup already seen: it would show (and load) the month's skin.
        GeneralStats::lastSessionDaySpecialEvent->SetValue(Tools::NowDays(), false);
        ASSERT_TRUE(RunUntil([] { return !Curtain::instance && Curtain::finished; }));
    }
    // Runs the game until `done` holds, for at most `seconds` of game time, not wall time. The
    // condition is tested before a frame is run, so one that already holds costs no frame, and
    // once more after the last frame.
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
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame count; plain truncation would lose a frame
        // when the float quotient lands just below a whole number.
        for (int i = 0; i < int(s / GameHost::kFixedStep + 0.5f); ++i) host->Frame(GameHost::kFixedStep);
    }
    // What a button bound to `handler` does when pressed.
    void Press(const std::string& handler, const std::string& arg = "") {
        // Handlers are looked up by name, as the scene's buttons name them. An unknown name fails
        // here and presses nothing.
        const eng::Handlers::Fn* fn = eng::Handlers::Find(handler);
        ASSERT_NE(fn, nullptr) << handler;
        (*fn)(arg);
        // A few frames let the press take effect before the test looks at the result.
        Seconds(0.1f);
    }
    void OpenPanel() {
        GameControl::instance->Skins();
        Seconds(0.5f);
    }
    // Collected anew at each call, so a test that keeps the result across a press holds the old
    // state.
    static nlohmann::json Panel() { return eng::StateReport::Collect()["skins"]; }
    // The tile of `skin` on the page shown.
    static nlohmann::json Tile(int32_t skin) {
        // Kept in a local because the loop below refers into it; looping over a part of the
        // temporary would leave the reference dangling.
        const nlohmann::json panel = Panel();
        for (auto& t : panel["tiles"])
            if (t["id"] == skin) return t;
        // Becomes a JSON null, so comparing a field of a tile that is not on the page fails the
        // expectation instead of crashing.
        return nullptr;
    }
    // The overall index of `skin`'s tile, as its buttons carry it.
    static std::string TileArg(int32_t skin) {
        const int32_t p = Controller().skinPosition[size_t(Controller().FindIndexForID(skin))];
        // Index 7 is the tile for no skin, so positions from 7 on move up by one: position 6 gives
        // "6", position 7 gives "8".
        return std::to_string(p < 7 ? p : p + 1);
    }
    // Ends the advert that the press before it asked for. The frames before give the advert time
    // to come up, those after let its reward arrive.
    void WatchVideo() {
        Seconds(0.2f);
        ASSERT_TRUE(PublisherSDK::GetInstance().FinishAdvert());
        Seconds(0.2f);
    }
};

TEST_F(Skins, CatalogueAgreesWithItsArtAndItsDictionaries) {
    SkinsController& s = Controller();
    ASSERT_EQ(s.skinsIndex.size(), size_t(SaveCounts::skins));
    // Sets drop duplicates, so equal sizes below prove that no id and no position is used twice.
    std::set<int32_t> ids(s.skinsIndex.begin(), s.skinsIndex.end()),
        positions(s.skinPosition.begin(), s.skinPosition.end());
    EXPECT_EQ(ids.size(), s.skinsIndex.size());
    EXPECT_EQ(positions.size(), s.skinsIndex.size());
    EXPECT_EQ(*ids.rbegin(), SkinCatalogue::lastEventSkin);
    // Reward and event skins are never for sale; the sets' skins are, unless offered for videos.
    for (const SkinEntry& e : SkinCatalogue::Entries()) {
        SCOPED_TRACE(e.id);
        // Compares two truth values, so it fails both ways: a reward or video skin with a price,
        // and an ordinary skin without one.
        EXPECT_EQ(e.price < 0, e.id >= SkinCatalogue::quillonSkin || e.video);
        // at() throws for a missing key, so a gap in a dictionary fails the test rather than
        // reading as a default.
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
    // Whole sets are compared, so both a layer that was never cooked and a cooked one that no skin
    // uses fail.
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
    // With no condition met yet, a check must leave all three skins locked.
    GameControl::instance->CheckUnlocks();
    for (const Case& c : cases) EXPECT_TRUE(Controller().SkinLocked(c.skin)) << c.skin;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Conditions add up from pass to pass. After the second pass (i = 1) the first two skins
        // must be unlocked and marked new and the third not, which also shows that a repeated
        // check takes nothing back.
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

TEST_F(Skins, ASisterGamesSkinGrantedWhileThePopupShowsItIsWornAtOnceAndThePopupCloses) {
    const int32_t restaurant = GeneralStats::actualScenario->content();
    // The condition and the skin travel in pairs, and the second pass runs with the first skin
    // already worn, so it also covers replacing one.
    for (auto [condition, skin] :
         {std::pair{GeneralStats::wasZibbleInstalled.get(), SkinCatalogue::zibbleSkin},
          std::pair{GeneralStats::wasQuillonInstalled.get(), SkinCatalogue::quillonSkin}}) {
        SCOPED_TRACE(skin);
        GameControl::instance->Skins();
        Seconds(0.5f);
        // OpenPopup takes a position, not an id: the id is turned into its index, and the index
        // into its position.
        Controller().OpenPopup(Controller().skinPosition[size_t(Controller().FindIndexForID(skin))]);
        ASSERT_TRUE(Controller().popup->Shown());
        condition->SetValue(true, false);
        // The same call only marks a skin as new when no popup shows it. Here it must also put the
        // skin on, clear the mark and close the popup.
        GameControl::instance->CheckUnlocks();
        EXPECT_TRUE(Unlocked(skin));
        EXPECT_FALSE(New(skin)) << "put on as it is granted";
        // What is worn is stored per restaurant, indexed by the current scenario.
        EXPECT_EQ((*GeneralStats::skinsEquipped)[size_t(restaurant)].content(), skin);
        // Sprites are compared by address, so this holds only if the chef uses the atlas's own
        // entry.
        EXPECT_EQ(Chef().skinBody->sprite, host->atlas().Find(SkinCatalogue::SpriteName(skin, "body")));
        EXPECT_FALSE(Controller().popup->Shown());
        EXPECT_TRUE(MainMenuController::instance->playButton->activeSelf());
    }
}

TEST_F(Skins, AWornSkinDressesTheChefLoadsItsPageAndStaysAfterARestart) {
    const int32_t restaurant = GeneralStats::actualScenario->content();
    // Taken before a skin is worn, to show later that wearing one brought in a further page.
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

    // Nothing is put on again after this, so the look must come from the save. Chef() and
    // Controller() belong to the new game now; a pointer kept from before would dangle.
    Start();
    EXPECT_EQ(Chef().skinBody->sprite, host->atlas().Find("skins/s06/body"));
    EXPECT_EQ(eng::StateReport::Collect()["skins"]["worn"][size_t(restaurant)], 6);
    Controller().RemoveSkin();
    // -1 stands for no skin.
    EXPECT_EQ((*GeneralStats::skinsEquipped)[size_t(restaurant)].content(), -1);
    EXPECT_EQ(Chef().skinBody->sprite, nullptr);
    EXPECT_EQ(Chef().skinArms[1]->sprite, nullptr);
}

// Drawn as a window draws: the skins' art is decoded only once their tiles show, and let go a few
// seconds after the panel is left (the main screen's and the skins' pages hold more than the
// decoded pages' budget).
TEST_F(Skins, ASkinsPageIsDecodedOnlyWhileItsTilesAreShown) {
    // Replaces the host from SetUp, which was started without this option.
    Start({"--draw-every-frame"});
    Seconds(1);
    // The sprite is looked up at each call, and it counts as decoded when the renderer holds the
    // pixels of its texture.
    auto decoded = [&](int32_t skin) {
        const eng::Sprite* body = host->atlas().Find(SkinCatalogue::SpriteName(skin, "body"));
        return body && host->renderer().Decoded(body->texture);
    };
    // The two ends of the catalogue serve as one skin on the page shown first and one that is not
    // on it.
    const int32_t first = SkinCatalogue::Entries().front().id, last = SkinCatalogue::Entries().back().id;
    EXPECT_FALSE(decoded(first)) << "not before the panel shows";
    EXPECT_FALSE(decoded(last));
    OpenPanel();
    ASSERT_EQ(Panel()["page"], 0);
    EXPECT_TRUE(decoded(first)) << "its tile is on the page shown";
    EXPECT_FALSE(decoded(last)) << "the last page is not shown";
    GameControl::instance->Quests();
    // Longer than the delay before an unused page is let go; checked right after leaving, the page
    // could still be decoded.
    Seconds(4);
    EXPECT_FALSE(decoded(first)) << "let go once the panel was left";
}

TEST_F(Skins, AKigurumiHidesTheChefsOwnBodyAndGivesItBack) {
    // The first costume in the catalogue is taken rather than a fixed id, so reordering the
    // catalogue does not break the test.
    const SkinEntry* costume = nullptr;
    for (const SkinEntry& e : SkinCatalogue::Entries())
        if (e.kigurumi && !costume) costume = &e;
    ASSERT_NE(costume, nullptr);
    // Wear is called without unlocking the skin first: only the look is tested here.
    Controller().Wear(costume->id);
    for (eng::SpriteRenderer* r : Chef().kigurumiHide) EXPECT_FALSE(r->enabled());
    EXPECT_NE(Chef().skinBack->sprite, nullptr);  // the hood
    // Wearing -1 takes the skin off, and the chef's own parts must be shown again.
    Controller().Wear(-1);
    for (eng::SpriteRenderer* r : Chef().kigurumiHide) EXPECT_TRUE(r->enabled());
}

TEST_F(Skins, TheFirstPageShowsEachTileItsLookAndTheWornSkinGetsItsTick) {
    EXPECT_FALSE(Panel()["built"].get<bool>()) << "the pages wait until the panel is shown";
    // Enough coins for skin 0 but not for skin 1, so the two coin tiles below differ in
    // priceShort.
    GeneralStats::coins->SetValue(700, false);
    OpenPanel();
    ASSERT_TRUE(Panel()["built"].get<bool>());
    EXPECT_EQ(Panel()["page"], 0);
    EXPECT_EQ(Panel()["tiles"].size(), 8u) << "seven skins and the tile for none";
    struct Case {
        int32_t skin;
        const char* look;
        bool priceShort;
    };
    // A skin offered for videos looks "free" and is never short, whatever the balance.
    for (const Case& c :
         {Case{0, "coins", false}, Case{1, "coins", true}, Case{2, "gems", true}, Case{3, "free", false}}) {
        nlohmann::json t = Tile(c.skin);
        EXPECT_EQ(t["look"], c.look) << c.skin;
        EXPECT_EQ(t["priceShort"], c.priceShort) << c.skin;
    }
    // Videos watched, then videos needed.
    EXPECT_EQ(Tile(3)["video"], "0/3");
    Controller().UnlockSkin(1);
    // Skin 1 is worn below, which clears its mark. Skin 4 is left alone, so its mark is still
    // there for leaving the panel to clear.
    Controller().UnlockSkin(4);
    EXPECT_EQ(Tile(1)["look"], "unlocked");
    EXPECT_TRUE(Tile(1)["new"].get<bool>());
    // What a tile's button does depends on its skin: an unlocked one is put on, one for sale opens
    // the popup, and a video offer starts an advert.
    Press("SkinPanel.Button", TileArg(1));  // wear it
    EXPECT_EQ(Tile(1)["look"], "worn");
    EXPECT_FALSE(Tile(1)["new"].get<bool>()) << "worn, it is seen";
    EXPECT_EQ(Chef().skinBody->sprite, host->atlas().Find("skins/s01/body"));
    Press("SkinsController.RemoveSkin");
    EXPECT_EQ(Tile(1)["look"], "unlocked");
    EXPECT_EQ(Chef().skinBody->sprite, nullptr);
    // Leaving the panel clears the new marks of the page shown.
    EXPECT_TRUE(New(4));
    // Going to another panel is what leaves this one.
    GameControl::instance->Quests();
    EXPECT_FALSE(New(4));
}

TEST_F(Skins, ThePopupBuysWithCoinsOrGemsAndAShortBalanceSpendsNothing) {
    struct Case {
        int32_t skin;
        PrefInt* balance;
    };
    OpenPanel();
    // Skin 0 is paid for in coins, skin 2 in gems, which are held in hardCoins.
    for (const Case& c : {Case{0, GeneralStats::coins.get()}, Case{2, GeneralStats::hardCoins.get()}}) {
        SCOPED_TRACE(c.skin);
        const int32_t price = Controller().skinsPricesDictionary.at(c.skin);
        // One below the price and then the price itself test both sides of the limit; with the
        // exact price the balance must end at 0.
        c.balance->SetValue(price - 1, false);
        Press("SkinPanel.Button", TileArg(c.skin));
        ASSERT_EQ(Panel()["popup"]["skin"], c.skin);
        Press("SkinsPopupController.Button");  // one short: the store's turn, nothing spent
        EXPECT_EQ(c.balance->content(), price - 1);
        EXPECT_TRUE(Controller().SkinLocked(c.skin));
        c.balance->SetValue(price, false);
        // Pressed again without picking the tile anew, so a refused purchase must leave the popup
        // able to buy.
        Press("SkinsPopupController.Button");
        EXPECT_EQ(c.balance->content(), 0);
        EXPECT_FALSE(Controller().SkinLocked(c.skin));
        EXPECT_TRUE(Panel()["popup"].is_null()) << "bought, the popup closes";
        // Buying also puts the skin on, unlike winning one by videos, which leaves it just
        // unlocked.
        EXPECT_EQ(Tile(c.skin)["look"], "worn");
    }
}

TEST_F(Skins, NextAndPreviousStopOnlyAtSkinsForSaleAndComeBackToTheOnlyOneLeft) {
    OpenPanel();
    const int32_t last = 5;
    // Every skin with a price but this one is marked as owned, by writing the prefs directly.
    // Those without a price stay locked, so the walk has to pass by both kinds and come round to 5
    // in either direction.
    for (const SkinEntry& e : SkinCatalogue::Entries())
        if (e.price >= 0 && e.id != last) (*GeneralStats::skinsUnlocked)[size_t(e.id)].SetValue(true, false);
    Press("SkinPanel.Button", TileArg(last));
    ASSERT_EQ(Panel()["popup"]["skin"], last);
    Press("SkinsPopupController.Next");
    EXPECT_EQ(Panel()["popup"]["skin"], last) << "the free skins are passed by";
    Press("SkinsPopupController.Prev");
    EXPECT_EQ(Panel()["popup"]["skin"], last);
    Press("SkinsPopupController.Close");
    EXPECT_TRUE(Panel()["popup"].is_null());
}

TEST_F(Skins, AVideoSkinIsWonOnTheThirdVideoAndItsOfferStaysGoneAfterARestart) {
    OpenPanel();
    const int32_t skin = 3;
    // Passes 1 and 2 leave the skin locked, with "1/3" and "2/3" on its tile; pass 3 unlocks it.
    for (int watched = 1; watched <= 3; ++watched) {
        Press("SkinPanel.Button", TileArg(skin));  // the tile is the offer's button
        WatchVideo();
        // The count is kept in the plain settings, not in the secure store.
        EXPECT_EQ(host->world().services().settings->GetInt("AD3", 0), watched);
        EXPECT_EQ(Controller().SkinLocked(skin), watched < 3) << watched;
        // Once the skin is won its tile has no video field left to compare.
        if (watched < 3) {
            EXPECT_EQ(Tile(skin)["video"], std::to_string(watched) + "/3");
        }
    }
    EXPECT_TRUE(Panel()["newSkinPopup"].get<bool>());
    // The popup's chef wears the skin just won.
    const ChefController* preview = NewSkinPopupController::instance->chef;
    ASSERT_NE(preview, nullptr);
    // Looked up in the preview's own atlas, since sprites are compared by address.
    const eng::Sprite* body = preview->atlas->Find(Controller().skinsBodiesDictionary.at(skin));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(preview->skinBody, nullptr);
    EXPECT_EQ(preview->skinBody->sprite, body);
    EXPECT_TRUE(preview->skinBody->enabled());
    EXPECT_FALSE(Tile(skin).contains("video"));
    // The preview pointer above dies with the old game and must not be used after this.
    Start();
    OpenPanel();
    EXPECT_EQ(Tile(skin)["look"], "unlocked");
    EXPECT_FALSE(Tile(skin).contains("video"));
}

}  // namespace
