#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/GameWorldFixture.h"
#include "../support/TestListener.h"
#include "audio/TazzoAudio.h"
#include "audio/TazzoAudioData.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "game/shared/CoinsPool.h"
#include "game/shared/CoinsPopup.h"
#include "app/Game.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/store/SqliteStore.h"
#include "results/ClienchefsGameOverController.h"
#include "results/GameOverUI.h"
#include "results/NewSkinPopupController.h"
#include "round/Cooking.h"
#include "round/IngredientPopup.h"
#include "services/PublisherSDK.h"

// Both results panels from their templates on the headless engine, with the real game, store,
// atlas, text table and publisher layer; a bare round for its experience rules. The sound
// system runs without definitions; tests read the events sent to it in order.
class ResultsFixture : public GameWorldFixture {
  protected:
    ResultsFixture() : GameWorldFixture("results") {}
    static constexpr float kStep = 1 / 60.f;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGame(&random, &clock, "main"));
        SaveCentral::Initialize(steps);
        world->CreateNode("Audio").Add<TazzoAudio>().LoadData(std::make_shared<TazzoAudioData>());
        TazzoAudio::sent.Connect(MakeListener(*world), [this](const std::string& name) { sounds.push_back(name); });
        cooking = &world->CreateNode("Cooking").Add<Cooking>();
        // The hearts fly from the main scene's coin pool.
        CoinsPool& pool = world->CreateNode("CoinsPool").Add<CoinsPool>();
        for (const char* sprite : {"ui/icon_coin", "ui/icon_gem", "ui/icon_heart"})
            pool.coinTypeSprites.push_back(atlas.Find(sprite));
        pool.speedChange = eng::AnimationCurve::Linear(0, 0, 1, 1);
        std::string error;
        // The level-reward popups live on the game's popup canvas.
        eng::Node& popups = world->CreateNode("PopupCanvas");
        popups.EnsureRect();
        popups.Add<eng::Canvas>().sortingLayer = "Popups";
        ASSERT_TRUE(loader->Instantiate("templates/ingredient_popup", &popups, &error)) << error;
        ASSERT_TRUE(loader->Instantiate("templates/coins_popup", &popups, &error)) << error;
        ASSERT_TRUE(loader->Instantiate("templates/gameover_panel", nullptr, &error)) << error;
        ASSERT_TRUE(loader->Instantiate("templates/clienchefs_panel", nullptr, &error)) << error;
        // The new-chef popup is the main scene's, shared with the skins.
        ASSERT_TRUE(loader->Instantiate("templates/new_chef_popup", nullptr, &error)) << error;
        gameOver = GameOverUI::instance;
        panel = ClienchefsGameOverController::instance;
        ASSERT_TRUE(gameOver && panel && NewSkinPopupController::instance && IngredientPopup::instance &&
                    CoinsPopup::instance);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    void SetAdsEnabled(bool on) { store->Plain().SetInt(PublisherSDK::kAdsEnabledSetting, on ? 1 : 0); }
    // Watches the advert on screen to the end and lets its reward arrive.
    void WatchAdvert() {
        ASSERT_TRUE(PublisherSDK::GetInstance().FinishAdvert());
        Frames(3);
    }

    // The sound events sent since `sounds` was last cleared, in order.
    const std::vector<std::string>& Sounds() const { return sounds; }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    static std::shared_ptr<CookingOrder> Order(float total, float left, int32_t fails, int32_t ingredients) {
        auto o = std::make_shared<CookingOrder>();
        o->totalClientTime = total;
        o->leftClientTime = left;
        o->fails = fails;
        o->ingredients = ingredients;
        o->finished = true;
        return o;
    }

    static PrefInt& Level(int32_t r = 0) { return (*GeneralStats::zonesLevel)[static_cast<size_t>(r)]; }
    static PrefInt& Xp(int32_t r = 0) { return (*GeneralStats::zonesActualXP)[static_cast<size_t>(r)]; }
    static Chef& ChefAt(int32_t i) { return GeneralStats::chefs[static_cast<size_t>(i)]; }

    // The round's end for the results: chefs' progress, experience and the panel prepared,
    // as Cooking.EndGame hands them over.
    void EndRound(const std::vector<int32_t>& served) {
        int32_t xp = 0;
        for (size_t k = 0; k < served.size(); ++k) {
            ChefAt(static_cast<int32_t>(k)).AddProgress(served[k]);
            xp += served[k];
        }
        const int32_t initial = Xp().content();
        std::vector<CookingReward> rewards;
        cooking->ManageXP(xp, rewards);
        panel->PrepareFor(initial, rewards, served, xp, false);
    }

    SaveCentral::StartSteps steps;  // the other subsystems' start-up steps: none by default
    eng::Random random{3};
    eng::ManualClock clock{1.7e9};
    Cooking* cooking = nullptr;
    std::vector<std::string> sounds;
    GameOverUI* gameOver = nullptr;
    ClienchefsGameOverController* panel = nullptr;
};
