// The reward popup on the headless engine with the real game, assets, store and advert layer:
// when it can be closed, and what its video bonus pays.
#include "../support/TestListener.h"
#include "game/shared/CoinsPopup.h"

#include <gtest/gtest.h>

#include <memory>

#include "../support/GameWorldFixture.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "app/Game.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/store/SqliteStore.h"
#include "services/PublisherSDK.h"

namespace {

// Opens the popup from its template, presses its buttons by calling their handlers and moves time
// on in steps of a sixtieth of a second. The fixture starts the game, loads the prefs and sets up
// a camera and a canvas before the template, then takes the popup from its static instance.
// PrepareFor opens a reward, ADbtn asks for the video and the advert layer ends it as skipped or
// finished. A few frames run after that before the totals and the popup's state are read.
constexpr float kStep = 1 / 60.f;

class RewardPopup : public GameWorldFixture {
  protected:
    RewardPopup() : GameWorldFixture("coinspopup") {}
    void SetUp() override {
        // A fatal failure inside a called function ends only that function, so the wrapper is
        // needed to stop SetUp here before it uses the world and the loader.
        ASSERT_NO_FATAL_FAILURE(StartGame());
        GeneralStats::LoadPrefs();
        world->CreateScene("popup");
        world->CreateNode("Camera").Add<eng::Camera>();
        eng::Node& canvas = world->CreateNode("PopupCanvas");
        canvas.Add<eng::Canvas>().sortingLayer = "Popups";
        std::string error;
        ASSERT_TRUE(loader->Instantiate("templates/coins_popup", &canvas, &error)) << error;
        popup = CoinsPopup::instance;
        ASSERT_NE(popup, nullptr);
        CoinsPopup::closed.Connect(MakeListener(*world), [this] { ++closed; });
    }
    void Seconds(float s) {
        // Stops at a tiny rest and not at zero, because repeated subtraction leaves a rounding
        // error that could add a frame: 0.1 seconds is 6 frames and 1.9 seconds is 114.
        for (; s > 1e-4f; s -= kStep) world->Frame(kStep);
    }
    // The popup component outlives each closing, so the state is read from the inner node that is
    // switched on and off.
    bool Open() const { return popup->popup->activeSelf(); }

    CoinsPopup* popup = nullptr;
    int closed = 0;
};

TEST_F(RewardPopup, TheCloseButtonShowsOnlyAfterTwoSecondsAndClosingTellsTheResults) {
    popup->PrepareFor(true, 120, nullptr, false, false, false);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(PublisherSDK::GetInstance().BannerShowing());
    EXPECT_EQ(popup->coinNumberText->text, "120 " + Localization::GetText("store_menu", 1));
    EXPECT_TRUE(popup->niceButton->activeSelf());
    EXPECT_FALSE(popup->videoButton->activeSelf() || popup->Abutton->activeSelf());
    EXPECT_FALSE(popup->CloseButton->activeSelf());
    Seconds(1.9f);
    EXPECT_FALSE(popup->CloseButton->activeSelf()) << "not before two seconds";
    // Twelve more frames make 126 in all, or 2.1 seconds, just past the limit.
    Seconds(0.2f);
    EXPECT_TRUE(popup->CloseButton->activeSelf());

    popup->Close();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(PublisherSDK::GetInstance().BannerShowing());
    EXPECT_EQ(closed, 1);

    // Reopens the same popup, whose close button was showing when it closed, so the button must be
    // hidden anew.
    popup->PrepareFor(false, 3, nullptr, false, false, false);
    EXPECT_FALSE(popup->CloseButton->activeSelf()) << "every opening waits again";
}

TEST_F(RewardPopup, TheVideoBonusPaysOnlyWhenTheVideoIsWatched) {
    struct Case {
        const char* what;
        bool quest, achievement;
        int coins, gems;  // what a watched video adds for a reward of 25
    } cases[] = {{"quest", true, false, 25, 0}, {"achievement", false, true, 0, 100}};
    PublisherSDK& sdk = PublisherSDK::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the popup opens, so the checks after the skipped video also show that
        // opening it credits nothing by itself.
        const int coins = GeneralStats::coins->content(), gems = GeneralStats::hardCoins->content();
        popup->PrepareFor(true, 25, nullptr, false, c.quest, c.achievement);
        EXPECT_EQ(popup->videoButton->activeSelf(), c.quest);
        EXPECT_EQ(popup->Abutton->activeSelf(), c.achievement);

        popup->ADbtn();
        ASSERT_TRUE(sdk.AdvertShowing());
        EXPECT_TRUE(sdk.SkipAdvert());
        Seconds(0.1f);
        EXPECT_EQ(GeneralStats::coins->content(), coins) << "a skipped video pays nothing";
        EXPECT_EQ(GeneralStats::hardCoins->content(), gems);
        EXPECT_TRUE(Open());

        // The skipped video left the popup open, so the bonus can be asked for again without
        // another PrepareFor.
        popup->ADbtn();
        EXPECT_TRUE(sdk.FinishAdvert());
        Seconds(0.1f);
        EXPECT_EQ(GeneralStats::coins->content(), coins + c.coins);
        // Both totals are compared in each case, so a bonus paid in the wrong currency fails too:
        // the quest adds 25 coins and no gems, the achievement 100 gems and no coins.
        EXPECT_EQ(GeneralStats::hardCoins->content(), gems + c.gems);
        EXPECT_FALSE(Open()) << "a paid bonus closes the popup";
    }

    popup->PrepareFor(true, 25, nullptr, true, false, false);
    popup->ADbtn();
    EXPECT_FALSE(sdk.AdvertShowing()) << "a plain reward has no bonus to watch for";
}

}  // namespace
