// The carousel's layout at the three screen shapes the game is made for: the chefs stand clear
// of the kitchen's decoration and of the round buttons in the top corners, and the pieces above
// them (curtain padlock, level bar, store badge) stand clear of the chefs and of each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../support/HeadlessHost.h"
#include "app/GameHost.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "skins/SpecialEventController.h"

namespace {

namespace fs = std::filesystem;

// The diner's round sign as its backdrop draws it, in the backdrop's 720x960 design pixels:
// the ring's centre and the outer edge of its outline.
constexpr float kBackdropW = 720, kBackdropH = 960;
constexpr float kRingX = 360, kRingY = 96, kRingOuter = 59.25f;

struct CarouselLayout : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_carousel_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    void TearDown() override {
        host.reset();
        fs::remove_all(dir);
    }
    void Frame() { host->Frame(GameHost::kFixedStep); }
    void Seconds(float s) {
        for (int i = 0; i < int(s / GameHost::kFixedStep + 0.5f); ++i) Frame();
    }
    // A returning player on the main screen at `size`, the intro over.
    void Start(const std::string& size) {
        host.reset();
        fs::remove_all(dir);
        host = HeadlessHost("3", size, (dir / "data").string());
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        for (int f = 0; f < 900 && !(GameControl::instance && GeneralStats::ordersCompleted); ++f) Frame();
        ASSERT_TRUE(GeneralStats::ordersCompleted);
        GeneralStats::ordersCompleted->SetValue(3, false);
        for (int f = 0; f < 900 && (Curtain::instance || !Curtain::finished); ++f) Frame();
        ASSERT_EQ(GameControl::instance->status, GameStatus::main);
        SpecialEventController::instance->Close();
        Seconds(1.5f);
    }
    static std::optional<eng::Rect> Shown(const eng::Node* n) {
        if (!n || !n->ActiveInHierarchy()) return std::nullopt;
        const auto r = eng::ScreenRectOfNode(*n);
        if (!r || r->w <= 0 || r->h <= 0) return std::nullopt;
        return r;
    }
    static const eng::Node& Chef(size_t j) {
        return MainMenuController::instance->orderedSpawnedCharacters.at(j).second->GetNode();
    }
    // Where the chef's head shows: head, ears and headgear together.
    static std::optional<eng::Rect> HeadOf(const eng::Node& chef) {
        std::optional<eng::Rect> head;
        for (const char* part : {"Head", "Ears", "Headgear"})
            if (const auto r = Shown(chef.Find(part))) {
                if (!head) {
                    head = r;
                    continue;
                }
                const float x0 = std::min(head->x, r->x), y0 = std::min(head->y, r->y);
                head = eng::Rect{x0, y0, std::max(head->xMax(), r->xMax()) - x0,
                                 std::max(head->yMax(), r->yMax()) - y0};
            }
        return head;
    }
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        const eng::Rect i = a.Intersect(b);
        return i.w > 0 && i.h > 0;
    }
};

}  // namespace

TEST_F(CarouselLayout, TheCentreHatClearsTheRoundSignAndTheCornerButtonsLeaveEveryNeighboursHeadFree) {
    const char* const corners[] = {"Store", "Leaderboard", "Options", "Share"};
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        Start(size);
        ASSERT_EQ(GeneralStats::actualScenario->content(), 0) << "the diner, with the round sign";
        const eng::Node* backdrop = host->world().Find("/Kitchen/Scenario/Scenario/Backdrop");
        const auto wall = Shown(backdrop);
        ASSERT_TRUE(wall);
        const float ringBottom = wall->y + (kRingY + kRingOuter) / kBackdropH * wall->h;
        const float ringLeft = wall->x + (kRingX - kRingOuter) / kBackdropW * wall->w;
        const float ringRight = wall->x + (kRingX + kRingOuter) / kBackdropW * wall->w;
        const auto hat = Shown(Chef(2).Find("Headgear"));
        ASSERT_TRUE(hat);
        ASSERT_TRUE(hat->x < ringRight && hat->xMax() > ringLeft) << "the hat stands under the sign";
        EXPECT_GT(hat->y, ringBottom) << "the centre chef's hat reaches into the sign's ring";

        // Every restaurant in turn, so that each one's chef stands beside the corners once.
        for (int32_t page = 0; page < GeneralStats::maxRestaurants; ++page) {
            MainMenuController::instance->GoToScreen(page);
            Seconds(1);
            for (size_t j = 0; j < MainMenuController::instance->orderedSpawnedCharacters.size(); ++j) {
                if (j == 2) continue;
                const auto head = HeadOf(Chef(j));
                if (!head) continue;
                for (const char* corner : corners) {
                    const auto button =
                        Shown(host->world().Find(std::string("/Canvas/SafeArea/MainHUD/") + corner));
                    ASSERT_TRUE(button) << corner;
                    EXPECT_FALSE(Overlap(*button, *head))
                        << corner << " covers the head of restaurant "
                        << MainMenuController::instance->orderedSpawnedCharacters[j].first
                        << "'s chef on page " << page;
                }
            }
        }
    }
}

// The closed curtain's padlock hangs where no chef ever stands: at every frame of a swipe, from
// an open restaurant to a locked one, between two locked ones and back, it shows whole, clear of
// every chef and of the top bar and corner buttons.
TEST_F(CarouselLayout, TheClosedCurtainsPadlockNeverHidesBehindAChefDuringASwipe) {
    const char* const hud[] = {"Coins", "Record", "Gems", "Store", "Leaderboard", "Options", "Share"};
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        Start(size);
        ASSERT_FALSE((*GeneralStats::unlockedRestaurants)[1].content());
        ASSERT_FALSE((*GeneralStats::unlockedRestaurants)[2].content());
        const eng::Node* lock = host->world().Find("/Kitchen/KitchenCurtain/Cloth/Lock");
        ASSERT_NE(lock, nullptr);
        const eng::Vec2i screen = host->renderer().OutputSize();
        int closedFrames = 0;
        for (int32_t page : {1, 2, 0}) {
            MainMenuController::instance->GoToScreen(page);
            for (int f = 0; f < 60; ++f) {
                Frame();
                const auto padlock = Shown(lock);
                ASSERT_TRUE(padlock);
                if (padlock->yMax() <= 0) continue;  // the curtain is up
                ++closedFrames;
                SCOPED_TRACE("page " + std::to_string(page) + ", frame " + std::to_string(f));
                EXPECT_TRUE(padlock->x >= 0 && padlock->y >= 0 && padlock->xMax() <= screen.x &&
                            padlock->yMax() <= screen.y);
                std::string covering;
                for (const auto& spawned : MainMenuController::instance->orderedSpawnedCharacters)
                    spawned.second->GetNode().VisitActive([&](eng::Node& part) {
                        if (!part.Get<eng::SpriteRenderer>() || !covering.empty()) return;
                        if (const auto r = Shown(&part); r && Overlap(*r, *padlock)) covering = part.Path();
                    });
                EXPECT_EQ(covering, "") << "a chef covers the padlock";
                for (const char* piece : hud) {
                    const auto r =
                        Shown(host->world().Find(std::string("/Canvas/SafeArea/MainHUD/") + piece));
                    ASSERT_TRUE(r) << piece;
                    EXPECT_FALSE(Overlap(*r, *padlock)) << piece << " covers the padlock";
                }
            }
        }
        EXPECT_GT(closedFrames, 60)
            << "the curtain stays closed while the carousel moves on from a locked restaurant";
    }
}

// The level bar beside the round sign keeps a clear gap to the options button at every shape.
TEST_F(CarouselLayout, TheLevelBarStopsShortOfTheOptionsButton) {
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        Start(size);
        const auto bar = Shown(host->world().Find("/Canvas/SafeArea/MainHUD/LevelBar/Group/Bar"));
        const auto options = Shown(host->world().Find("/Canvas/SafeArea/MainHUD/Options"));
        ASSERT_TRUE(bar && options);
        EXPECT_GE(options->x - bar->xMax(), 0.01f * host->renderer().OutputSize().x);
    }
}

// The store button and its badge, on the button's rim, stay below the coin counter all through
// the button's pulse.
TEST_F(CarouselLayout, TheStoreButtonAndItsBadgeLeaveTheCoinCounterFree) {
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        Start(size);
        const eng::Node* store = host->world().Find("/Canvas/SafeArea/MainHUD/Store");
        const auto coins = Shown(host->world().Find("/Canvas/SafeArea/MainHUD/Coins"));
        ASSERT_TRUE(coins && store);
        float button = 1e9f, badge = 1e9f;
        for (int f = 0; f < 60; ++f) {
            Frame();
            const auto mark = Shown(store->Find("Badge"));
            ASSERT_TRUE(mark) << "a new player's store has something waiting";
            badge = std::min(badge, mark->y);
            button = std::min(button, Shown(store)->y);
        }
        EXPECT_GE(badge, coins->yMax());
        EXPECT_GE(button, coins->yMax());
    }
}

// The carousel's centre chef is the round's cook: once the main screen's panels have gone, the
// cook still stands in the kitchen, its head on screen in the upper half.
TEST_F(CarouselLayout, TheCookStaysInTheKitchenWhenTheRoundStarts) {
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        Start(size);
        GameControl::instance->PlayButton();
        for (int f = 0; f < 900 && !(Cooking::instance && Cooking::instance->Playing()); ++f) Frame();
        ASSERT_TRUE(Cooking::instance && Cooking::instance->Playing());
        Seconds(1);
        const auto head = HeadOf(Chef(2));
        ASSERT_TRUE(head);
        const float screenH = float(host->renderer().OutputSize().y);
        EXPECT_GT(head->yMax(), 0.f);
        EXPECT_LT(head->y, screenH / 2) << "the cook's head is not in the kitchen";
    }
}
