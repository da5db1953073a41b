#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "platform/store/SqliteStore.h"

// A save in a scratch folder with everything unlocked and the lessons behind, and a world
// with a seeded random source. The log's sink is silenced: the round writes a line per shake.
struct RoundBed {
    std::string folder = (std::filesystem::temp_directory_path() / "tuppino-bench-XXXXXX").string();
    bool ok = mkdtemp(folder.data()) != nullptr;
    std::unique_ptr<plat::SqliteStore> store;
    eng::Random random{7};
    eng::ManualClock clock{1.7e9};
    std::unique_ptr<eng::World> world;

    RoundBed() {
        if (!ok) return;
        eng::Log::SetSink([](const std::string&) {});
        store = plat::SqliteStore::Open(folder);
        Pref::Bind(&store->Secure(), &store->Plain());
        SaveCentral::Initialize();
        GeneralStats::ordersCompleted->SetValue(50, false);
        for (size_t i = 0; i < 7; ++i) (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(1, false);
        for (size_t i = 0; i < 14; ++i) (*GeneralStats::unlockedShakeState)[i].SetValue(1, false);
        eng::Services services;
        services.random = &random;
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
    }
    ~RoundBed() {
        world.reset();
        Persistence::Reset();
        store.reset();
        if (ok) std::filesystem::remove_all(folder);
        eng::Log::SetSink(nullptr);
    }
};
