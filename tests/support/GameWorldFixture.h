#pragma once
// A game world on the headless renderer with the cooked atlas, scenes, fonts and text table,
// the real store in a scratch folder and the publisher layer bound: where the tests of
// screens built from the game's templates start.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../platform/SdlTestSupport.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "app/Game.h"
#include "localization/Localization.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/store/SqliteStore.h"
#include "services/PublisherSDK.h"

class GameWorldFixture : public ::testing::Test {
  protected:
    explicit GameWorldFixture(const char* scratchName) : scratch(scratchName) {}

    // Builds the world and the game; with a scene name, that scene is made the active one
    // before the game binds its registries.
    void StartGame(eng::Random* random = nullptr, const eng::Clock* clock = nullptr,
                   const char* activeScene = nullptr) {
        eng::Log::Reset();
        eng::Log::SetSink([](const std::string&) {});
        nlohmann::json layers = eng::DataNode::ReadFile(Asset("scenes/layers.json"), "layers.json");
        eng::SortingLayers::Set(eng::DataNode(layers, "layers.json", "").StringList("layers"));
        platform = std::make_unique<plat::SdlPlatform>(
            *screen.app, plat::SdlPlatformConfig{TUPPINO_ASSET_DIR, "test", scratch.File("data"), ""});
        store = plat::SqliteStore::Open(scratch.File("store"));
        ASSERT_TRUE(store);
        eng::Services s;
        s.renderer = screen.renderer.get();
        s.text = &text;
        s.platform = platform.get();
        s.store = &store->Secure();
        s.settings = &store->Plain();
        s.random = random;
        s.clock = clock;
        s.http = http;
        world = std::make_unique<eng::World>(s);
        if (activeScene) world->SetActiveScene(world->CreateScene(activeScene));
        game = std::make_unique<Game>(*world);
        ASSERT_TRUE(atlas.Load(*screen.renderer, Asset("atlas/index.json")));
        RegisterComponents();
        loader = std::make_unique<eng::SceneLoader>(*world, "scenes", &atlas);
        PublisherSDK::BindScenes(*loader);
        Localization::Initialize();
    }
    void TearDown() override {
        world.reset();  // as the game host does: the world goes before the game's statics
        game.reset();
        eng::Log::SetSink(nullptr);
        eng::Log::Reset();
    }
    static std::string Asset(const std::string& relative) {
        return std::string(TUPPINO_ASSET_DIR) + "/" + relative;
    }

    sdltest::Headless screen{{540, 960}};
    sdltest::Scratch scratch;
    plat::SdlText text{*screen.renderer, TUPPINO_ASSET_DIR "/fonts"};
    std::unique_ptr<plat::SdlPlatform> platform;
    std::unique_ptr<plat::SqliteStore> store;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<Game> game;
    eng::SpriteAtlas atlas;
    std::unique_ptr<eng::SceneLoader> loader;
    eng::HttpClient* http = nullptr;  // set before StartGame; must outlive the world
};
