// Coin flights: rewards fly to the counters' icons and the numbers climb as coins land.
#include <gtest/gtest.h>

#include "../persistence/StoreFixture.h"
#include "../platform/SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPool.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/IngameCoinsController.h"
#include "util/Parking.h"

namespace {

// Builds a small headless world by hand on top of the store fixture: a coin pool, a canvas and a
// HUD whose controller has an icon and a text for each currency. A test credits GeneralStats first
// and then starts a flight, so the balance is already final while the text still lags behind it.
// Frames of 1/60 s then carry the coins to the icon, and the text is compared with the balance
// once the flight list is empty. The last test wires a second controller by hand, whose numbers
// come from Cooking's prize pools instead.
struct Coins : StoreFixture {
    sdltest::Headless screen{{540, 960}};
    eng::Random random{3};
    std::unique_ptr<eng::World> world;
    CoinsPool* pool = nullptr;
    CoinsController* counters = nullptr;
    eng::Text* coinsText = nullptr;
    eng::Text* gemsText = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        // The tests dereference GeneralStats::coins and hardCoins, so the prefs are loaded before
        // anything else is built.
        GeneralStats::LoadPrefs();
        world = std::make_unique<eng::World>(
            eng::Services{screen.renderer.get(), nullptr, nullptr, nullptr, &random});
        world->CreateScene("coins");
        world->CreateNode("Camera").Add<eng::Camera>();
        eng::Node& poolNode = world->CreateNode("Pool");
        pool = &poolNode.Add<CoinsPool>();
        pool->speedChange = eng::AnimationCurve::Linear(0, 0, 1, 1);
        pool->orthogonalDeviation = eng::AnimationCurve::EaseInOut(0, 0, 1, 0);
        pool->speed = 2;  // half a second from origin to icon
        eng::Node& canvas = world->CreateNode("Canvas");
        canvas.Add<eng::Canvas>();
        eng::Node& hud = world->CreateNode("Hud", &canvas);
        hud.EnsureRect().sizeDelta = {1080, 1920};
        counters = &hud.Add<CoinsController>();
        // The order matters: index 0 of coinsTransform is the coin icon and index 1 the gem icon,
        // the same numbers StartAnim takes as its first argument.
        for (const char* name : {"CoinIcon", "GemIcon"}) {
            eng::Node& holder = world->CreateNode(std::string(name) + "Holder", &hud);
            holder.EnsureRect().anchoredPosition = {300, 800};
            eng::Node& icon = world->CreateNode(name, &holder);
            icon.EnsureRect();
            counters->coinsTransform.push_back(&icon);
        }
        coinsText = &world->CreateNode("CoinsText", &hud).Add<eng::Text>();
        gemsText = &world->CreateNode("GemsText", &hud).Add<eng::Text>();
        counters->coinsText = coinsText;
        counters->hardCoinsText = gemsText;
        // Initialize comes last, when the icons and both texts are already assigned.
        counters->Initialize("UI", 20);
    }
    // The world is destroyed first, so its components go before the store fixture is taken down.
    void TearDown() override {
        world.reset();
        StoreFixture::TearDown();
    }
    // The frame count is truncated: Run(1.5f) steps 90 frames, and less than 1/60 s steps none.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world->Frame(1 / 60.f);
    }
    // Returns a copy, so a test can keep the coins of a flight and inspect them after coinsAnim
    // has emptied.
    std::vector<Coin*> Flying() { return counters->coinsAnim; }
};

}  // namespace

TEST_F(Coins, BigRewardsFlyFiftyCoinsAndTheCounterEndsOnTheBalance) {
    // A flight has at most 50 sprites, and the reward is split evenly among them: 120 / 50 = 2.4
    // and 500 / 50 = 10. Up to 50, each sprite carries one coin, so 7 gives 7 sprites worth 1.
    struct Case {
        int qty, sprites;
        float each;
    } cases[] = {{120, 50, 2.4f}, {500, 50, 10.f}, {50, 50, 1.f}, {7, 7, 1.f}};
    for (const Case& c : cases) {
        // Read before AddCoins, which raises the balance at once; the text must go on showing this
        // older number until coins land.
        int before = GeneralStats::coins->content();
        GeneralStats::AddCoins(c.qty);
        counters->StartAnim(0, {0, -3, 0}, c.qty, false);
        ASSERT_EQ(Flying().size(), size_t(c.sprites)) << c.qty;
        for (Coin* coin : Flying()) EXPECT_FLOAT_EQ(coin->value, c.each);
        EXPECT_EQ(coinsText->text, std::to_string(before)) << "nothing lands before the coins do";
        counters->SoftRefresh();
        EXPECT_EQ(coinsText->text, std::to_string(before)) << "a soft refresh waits for the flight";
        // 18 frames are less than the half-second flight, so the check accepts an unchanged number
        // and only rules out a drop. The next 90 frames leave time for late starters to land.
        Run(0.3f);
        int midway = std::stoi(coinsText->text);
        EXPECT_GE(midway, before);
        Run(1.5f);
        EXPECT_TRUE(Flying().empty());
        EXPECT_EQ(coinsText->text, std::to_string(GeneralStats::coins->content())) << c.qty;
    }
    // The four flights launch 50 + 50 + 50 + 7 = 157 coins, but each ends before the next begins,
    // so 50 sprites are enough.
    EXPECT_EQ(pool->pool.size(), 50u) << "later flights reuse the sprites";
}

TEST_F(Coins, GemsStartOneHundredthOfASecondApartAndLandOnTheGemCounter) {
    GeneralStats::AddHardCoins(3);
    counters->StartAnim(1, {0, 0, 0}, 3, true);
    auto coins = Flying();
    ASSERT_EQ(coins.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(coins[i]->delay, 0.01f * float(i));
        EXPECT_EQ(coins[i]->type, 1);
        EXPECT_EQ(coins[i]->origin, (eng::Vec3{0, 0, 0})) << "forced to the centre";
    }
    // The last gem leaves at 0.02 s and flies for half a second, so one second covers all three.
    Run(1);
    EXPECT_EQ(gemsText->text, std::to_string(GeneralStats::hardCoins->content()));
    // Uses the copied list, since the controller's own is empty by now; landed sprites must be
    // back at the parking position.
    for (Coin* c : coins) EXPECT_EQ(c->instance->Position(), kSpriteParking);
}

TEST_F(Coins, FinishingEndsEveryFlightAtOnce) {
    GeneralStats::AddCoins(40);
    counters->StartAnim(0, {1, 1, 0}, 40, false);
    // Six frames, 0.1 s into a half-second flight: the coins are still in the air, so the full
    // balance can only come from FinishAnimation.
    Run(0.1f);
    counters->FinishAnimation();
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(coinsText->text, std::to_string(GeneralStats::coins->content()));
    for (auto& c : pool->pool) EXPECT_FALSE(c->active);
    // Hiding the counters does the same.
    counters->StartAnim(0, {1, 1, 0}, 5, false);
    // No AddCoins matches this second flight, so only the flight list is checked and not the
    // number.
    counters->GetNode().SetActive(false);
    EXPECT_TRUE(Flying().empty());
}

// The round's counters count the round's pools, not the balances: from 0 at the round's start
// to the pool total, silently, each landing bumping the icon itself.
TEST_F(Coins, TheRoundsCountersStartAtZeroAndSettleOnTheRoundsPools) {
    Cooking& cooking = world->CreateNode("Cooking").Add<Cooking>();
    cooking.prizePoolNormal = 100;
    cooking.prizePoolTip = 20;
    cooking.prizePoolHard = 1;
    // A balance that differs from the pools' 100 + 20 = 120 exposes a counter that reads the wrong
    // source.
    GeneralStats::AddCoins(999);
    eng::Node& round = world->CreateNode("RoundCoins", world->Find("/Canvas/Hud"));
    // This local hides the fixture's member of the same name; from here on the test drives the
    // round's controller.
    auto& counters = round.Add<IngameCoinsController>();
    std::vector<eng::Node*> holders;
    for (const char* name : {"Coin", "Gem"}) {
        eng::Node& holder = world->CreateNode(std::string(name) + "Holder", &round);
        holder.EnsureRect().anchoredPosition = {-300, 800};
        holders.push_back(&holder);
        counters.coinsTransform.push_back(&world->CreateNode(name, &holder));
        counters.coinsTransform.back()->EnsureRect();
    }
    eng::Text& coins = world->CreateNode("Coins", &round).Add<eng::Text>();
    eng::Text& gems = world->CreateNode("Gems", &round).Add<eng::Text>();
    counters.coinsText = &coins;
    counters.hardCoinsText = &gems;

    counters.Initialize("InGameInterface", 1);
    EXPECT_EQ(coins.text, "0");
    EXPECT_EQ(gems.text, "0");
    counters.PrizeFlight(0, 120);
    counters.PrizeFlight(1, 1);
    // 120 coins are capped at 50 sprites, and the single gem adds one more.
    ASSERT_EQ(counters.coinsAnim.size(), 51u);
    bool iconBumped = false;
    // Stops when the last coin lands, or after 120 frames (two seconds). The bump is brief, so the
    // scale is sampled each frame and the flag stays set once it has been seen.
    for (int f = 0; f < 120 && !counters.coinsAnim.empty(); ++f) {
        world->Frame(1 / 60.f);
        iconBumped |= counters.coinsTransform[0]->localScale.x > 1.01f;
        EXPECT_FLOAT_EQ(holders[0]->localScale.x, 1) << "the icon bumps, not its holder";
    }
    EXPECT_TRUE(iconBumped);
    EXPECT_EQ(coins.text, "120");
    EXPECT_EQ(gems.text, "1");
    counters.SoftRefresh();
    EXPECT_EQ(coins.text, "120") << "the pools, not the stored balance";
}
