// The game's flow on the real game: the boot scene, the main scene, the controller's start-up,
// the status machine and its transitions, restaurants, the back key and the debug overlay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/HeadlessHost.h"
#include "app/GameHost.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "skins/SpecialEventController.h"
#include "game/IngameCurtainController.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/Pause.h"
#include "social/ExitPopup.h"

namespace {

struct GameFlow : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_flow_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        host.reset();
        std::filesystem::remove_all(dir);
    }

    void Launch() {
        host.reset();
        // A small screen of the phone's shape: the flow is the same, the drawing cheaper.
        host = HeadlessHost("5", "270x480", (dir / "data").string());
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
    }
    void Frame() { host->Frame(GameHost::kFixedStep); }
    // Runs frames until `done` (at most `seconds` of game time); false when it never came.
    bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
        for (int f = 0; f < int(seconds / GameHost::kFixedStep); ++f) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static bool Started() { return GameControl::instance && GeneralStats::ordersCompleted; }
    static bool CurtainGone() { return Started() && !Curtain::instance && Curtain::finished; }
    GameControl& Game() { return *GameControl::instance; }
    void Back() {
        host->world().PushInput(eng::InputEvent{eng::InputEvent::Type::Back, 0, {}, ""});
        Frame();
    }

    // A player who has completed an order (set while the curtain is still down), so no first
    // round starts by itself.
    void ReturningPlayer(int32_t gems = 0, int32_t orders = 1) {
        Launch();
        ASSERT_TRUE(RunUntil(Started));
        GeneralStats::ordersCompleted->SetValue(orders, false);
        GeneralStats::hardCoins->SetValue(gems, false);
        ASSERT_TRUE(RunUntil(CurtainGone));
        ASSERT_EQ(Game().status, GameStatus::main);
        ASSERT_TRUE(Game().InputEnabled());
        SpecialEventController::instance->Close();  // the day's event popup, dismissed
    }
};

}  // namespace

TEST_F(GameFlow, AFreshInstallOpensOnTheMainScreenAndTheFirstRoundStartsWhenTheCurtainLifts) {
    Launch();
    ASSERT_TRUE(RunUntil(Started));
    EXPECT_EQ(Game().status, GameStatus::main);
    EXPECT_TRUE((*GeneralStats::unlockedRestaurants)[0].content());
    EXPECT_EQ(GameControl::activePanel, 0);
    EXPECT_FALSE(Game().InputEnabled());  // until the intro allows it

    // Nothing starts during the curtain's middle step, however fast the scene loaded: the
    // round begins in the frame the middle step ends, after its two seconds.
    ASSERT_TRUE(RunUntil([&] {
        Curtain* c = Curtain::instance;
        if (c && c->step == 2) return true;
        EXPECT_EQ(Game().status, GameStatus::main);
        return false;
    }));
    EXPECT_GT(Curtain::instance->time, Curtain::minMiddleTime);
    EXPECT_EQ(Game().status, GameStatus::playing);
    EXPECT_TRUE((*GeneralStats::firstScenarioGame)[0].content());
}

TEST_F(GameFlow, EveryStatusTransition) {
    ReturningPlayer();
    GameControl& g = Game();
    g.PlayButton();
    EXPECT_EQ(g.status, GameStatus::playing);
    // Leaving the round from its pause panel.
    g.HardLeave();
    EXPECT_EQ(g.status, GameStatus::main);
    // A round that ends: the round sets gameOver and shows the game-over panel; its back
    // button hands over to the new-chef panel, whose back button returns to the main screen.
    g.PlayButton();
    ASSERT_NE(Cooking::instance, nullptr);
    Cooking::instance->EndGame();
    EXPECT_EQ(g.status, GameStatus::gameOver);
    Frame();
    g.ExitGameOver();
    EXPECT_EQ(g.status, GameStatus::gameOver);
    Frame();
    g.ExitClienchefsPanel();
    EXPECT_EQ(g.status, GameStatus::main);
    EXPECT_EQ(GameControl::activePanel, 0);
    // The first-time play button starts a round too.
    g.FirstTime();
    EXPECT_EQ(g.status, GameStatus::playing);
}

TEST_F(GameFlow, TheBackKeyTogglesTheExitPopupOnTheMainScreen) {
    ReturningPlayer();
    Back();
    ASSERT_NE(Game().exitPopupInstance, nullptr);
    EXPECT_NE(host->world().Find("/PopupCanvas/ExitPopupContainer/ExitPopup"), nullptr);
    Back();
    EXPECT_EQ(Game().exitPopupInstance, nullptr);
    Frame();
    EXPECT_EQ(host->world().Find("/PopupCanvas/ExitPopupContainer/ExitPopup"), nullptr);
    // Its Yes quits the game.
    Back();
    ASSERT_NE(Game().exitPopupInstance, nullptr);
    Game().exitPopupInstance->Yes();
    EXPECT_TRUE(host->QuitRequested());
}

TEST_F(GameFlow, TheBackKeyPausesAndResumesARound) {
    ReturningPlayer(0, 50);  // past the lessons, which cannot be paused
    GameControl& g = Game();
    g.PlayButton();
    ASSERT_EQ(g.status, GameStatus::playing);
    ASSERT_NE(Cooking::instance, nullptr);
    ASSERT_NE(Cooking::instance->pause, nullptr);
    Back();
    EXPECT_TRUE(Cooking::instance->pause->Shown());
    EXPECT_EQ(eng::StateReport::Collect()["game"]["popups"], nlohmann::json::array({"pause"}));
    EXPECT_EQ(host->world().time().timeScale, 0);
    EXPECT_EQ(g.exitPopupInstance, nullptr);
    Back();
    EXPECT_FALSE(Cooking::instance->pause->Shown());
    EXPECT_EQ(host->world().time().timeScale, 1);
    EXPECT_EQ(g.status, GameStatus::playing);
}

TEST_F(GameFlow, UnlockingARestaurantCostsItsPriceInGemsOrOpensTheStore) {
    ReturningPlayer(14);
    GameControl& g = Game();
    g.NextScenario();
    ASSERT_EQ(GeneralStats::actualScenario->content(), 1);
    EXPECT_TRUE(GameControl::panelVeilActive);
    EXPECT_FALSE(g.curtain->IsOpen());
    g.PlayButton();  // 14 gems: the store, nothing spent
    EXPECT_FALSE((*GeneralStats::unlockedRestaurants)[1].content());
    EXPECT_EQ(GeneralStats::hardCoins->content(), 14);
    EXPECT_EQ(g.status, GameStatus::main);

    GeneralStats::hardCoins->SetValue(15, false);
    int32_t totalBefore = GeneralStats::totalHardCoins->content();
    g.PlayButton();
    EXPECT_TRUE((*GeneralStats::unlockedRestaurants)[1].content());
    EXPECT_EQ(GeneralStats::hardCoins->content(), 0);
    EXPECT_EQ(GeneralStats::totalHardCoins->content(), totalBefore);
    EXPECT_FALSE(GameControl::panelVeilActive);
    EXPECT_TRUE(g.curtain->Animating());
    EXPECT_EQ(g.status, GameStatus::main);
    ASSERT_TRUE(RunUntil([&] { return g.curtain->IsOpen(); }, 3));
    g.PlayButton();
    EXPECT_EQ(g.status, GameStatus::playing);
}

TEST_F(GameFlow, RestaurantsWrapAroundBothWays) {
    ReturningPlayer();
    GameControl& g = Game();
    g.PrevScenario();
    EXPECT_EQ(GeneralStats::actualScenario->content(), g.ScenarioCount() - 1);
    EXPECT_EQ(g.actualScenarioIndex, g.ScenarioCount() - 1);
    g.NextScenario();
    EXPECT_EQ(GeneralStats::actualScenario->content(), 0);
    EXPECT_TRUE(g.curtain->IsOpen());
    EXPECT_FALSE(GameControl::panelVeilActive);
}

TEST_F(GameFlow, TheDebugOverlayStopsTimeAndKeepsTheLogShort) {
    ReturningPlayer();
    GameControl& g = Game();
    g.log = std::string(6500, 'a') + "end";
    g.Pause();
    EXPECT_EQ(g.log.size(), 5000u);
    EXPECT_EQ(g.log.substr(g.log.size() - 3), "end");
    EXPECT_EQ(host->world().time().timeScale, 0);
    EXPECT_TRUE(g.logGO->activeSelf());
    g.Pause();
    EXPECT_EQ(host->world().time().timeScale, 1);
    EXPECT_FALSE(g.logGO->activeSelf());
}

TEST_F(GameFlow, FocusLossIsRememberedForTheUnlockCheck) {
    ReturningPlayer();
    host->world().PushInput(eng::InputEvent{eng::InputEvent::Type::FocusLost, 0, {}, ""});
    Frame();
    EXPECT_GT(Game().rTime, 0);
    int64_t lost = Game().rTime;
    host->world().PushInput(eng::InputEvent{eng::InputEvent::Type::FocusGained, 0, {}, ""});
    Frame();
    EXPECT_EQ(Game().rTime, lost);  // regaining focus with input enabled checks, and keeps the time
}

TEST_F(GameFlow, LosingFocusDuringARoundOpensThePausePanelAndKeepsItOpen) {
    ReturningPlayer(0, 50);  // past the lessons, which cannot be paused
    GameControl& g = Game();
    auto focus = [&](eng::InputEvent::Type type) {
        host->world().PushInput(eng::InputEvent{type, 0, {}, ""});
        Frame();
    };
    focus(eng::InputEvent::Type::FocusLost);  // on the main screen nothing opens
    EXPECT_EQ(g.exitPopupInstance, nullptr);
    g.PlayButton();
    ASSERT_EQ(g.status, GameStatus::playing);
    focus(eng::InputEvent::Type::FocusLost);
    EXPECT_TRUE(Cooking::instance->pause->Shown());
    EXPECT_EQ(host->world().time().timeScale, 0);
    // Coming back, or losing focus again, leaves the panel for the player to close.
    focus(eng::InputEvent::Type::FocusGained);
    focus(eng::InputEvent::Type::FocusLost);
    EXPECT_TRUE(Cooking::instance->pause->Shown());
    EXPECT_EQ(host->world().time().timeScale, 0);
}

TEST_F(GameFlow, TheKeysPressTheMainScreensButtonsOnlyWhereATapWould) {
    ReturningPlayer();
    GameControl& g = Game();
    auto key = [&](const char* name) {
        host->world().PushInput(eng::InputEvent{eng::InputEvent::Type::Key, 0, {}, name});
        RunUntil([] { return false; }, 1);  // the carousel settles
    };
    key("right");
    EXPECT_EQ(GeneralStats::actualScenario->content(), 1);
    key("left");
    EXPECT_EQ(GeneralStats::actualScenario->content(), 0);
    Back();  // the exit popup covers the play button
    ASSERT_NE(g.exitPopupInstance, nullptr);
    key("return");
    EXPECT_EQ(g.status, GameStatus::main);
    Back();
    key("return");
    EXPECT_EQ(g.status, GameStatus::playing);
}
