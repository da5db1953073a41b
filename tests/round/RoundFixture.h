#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "persistence/SaveCentral.h"
#include "round/Cooking.h"
#include "audio/TazzoAudio.h"
#include "round/RoundEvents.h"
#include "../support/TestListener.h"

// A round on a headless world over the real store: the statistics loaded, one Cooking
// without scene objects, a seeded random source, the round's sounds (as sent) and its debug
// log (as told).
class RoundFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SaveCentral::Initialize();
        NewWorld(1);
    }

    void TearDown() override {
        world.reset();
        StoreFixture::TearDown();
    }

    // A fresh world and round with the random source seeded.
    void NewWorld(uint64_t seed) {
        world.reset();
        random.Seed(seed);
        eng::Services services;
        services.random = &random;
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
        cooking = &world->CreateNode("Cooking").Add<Cooking>();
        sounds.clear();
        TestListener& listener = MakeListener(*world);
        TazzoAudio::sent.Connect(listener, [this](const std::string& name) { sounds.push_back(name); });
        RoundEvents::log.Connect(listener, [this](const std::string& line) { log += line; });
    }

    // Stores a tuning value before the round first reads it.
    static void TuneFloat(const std::string& key, float value) {
        PrefFloat(key, Pref::MergeType::Greater, value + 1, false).SetValue(value, false);
    }
    static void TuneInt(const std::string& key, int32_t value) {
        PrefInt(key, Pref::MergeType::Greater, value + 1, false).SetValue(value, false);
    }

    // Unlock states: the five burger ingredients and two extras of restaurant 0, the shakes.
    static void SetZone(std::vector<int32_t> states) {
        for (size_t i = 0; i < states.size(); ++i)
            (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(states[i], false);
    }
    static void SetShakes(std::vector<int32_t> states) {
        for (size_t i = 0; i < states.size(); ++i)
            (*GeneralStats::unlockedShakeState)[i].SetValue(states[i], false);
    }
    static void UnlockEverything() {
        SetZone({1, 1, 1, 1, 1, 1, 1});
        SetShakes(std::vector<int32_t>(14, 1));
    }

    // Makes `order` the current one, at the counter, as the last of the round's orders.
    std::shared_ptr<Cooking::Order> Serve(Cooking::Order order) {
        cooking->actualOrder = std::make_shared<Cooking::Order>(std::move(order));
        cooking->orders.push_back(cooking->actualOrder);
        cooking->burguerSequenceIndex = 0;
        cooking->orderDelayTimer = -1;
        return cooking->actualOrder;
    }

    // Serves the current order completely, item by item as the player would.
    void ServeAll() {
        const Cooking::Order o = *cooking->actualOrder;
        for (int32_t i : o.burguerSequence) cooking->ChooseIngredient(i);
        if (o.extraAdded != -1) cooking->Extra(o.extraAdded);
        if (o.siropeAdded != -1) cooking->Sirope(o.siropeAdded);
        for (int s = 0; s < 4; ++s)
            if (o.Color(s) != -1) cooking->Color(o.Color(s));
        if (o.toppingAdded != -1) cooking->Topping(o.toppingAdded);
    }

    void Frames(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) world->Frame(step);
    }

    eng::Random random;
    eng::ManualClock clock{1.7e9};
    std::unique_ptr<eng::World> world;
    Cooking* cooking = nullptr;
    std::vector<std::string> sounds;
    std::string log;
};
