#pragma once
// The cooked sprite index (pages stand-ins: nothing is drawn) and a scene loader over the
// cooked scenes, with every component type registered: what the chef and client tests build on.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/DataReader.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "app/Game.h"

struct ChefArt {
    std::optional<eng::SpriteAtlas> atlas;
    std::unique_ptr<eng::SceneLoader> loader;

    void Load(eng::World& world) {
        std::string error;
        const std::string index = std::string(TUPPINO_ASSET_DIR) + "/atlas/index.json";
        atlas = eng::SpriteAtlas::ParseIndex(
            eng::DataNode::ReadFile(index, "atlas/index.json"), index,
            [](const std::string&) { return eng::TextureId{1}; }, error);
        ASSERT_TRUE(atlas) << error;
        RegisterComponents();
        loader =
            std::make_unique<eng::SceneLoader>(world, std::string(TUPPINO_ASSET_DIR) + "/scenes", &*atlas);
    }
    const eng::Sprite* Sprite(const std::string& name) const { return atlas->Find(name); }
};
