// Every scene and template the game ships loads with the real atlas: no unknown field, no
// reference that does not resolve, no sprite the atlas lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/GameWorldFixture.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "game/GameControl.h"
#include "persistence/SaveCentral.h"

namespace {

class SceneData : public GameWorldFixture {
  protected:
    SceneData() : GameWorldFixture("scenedata") {}
};

TEST_F(SceneData, EverySceneAndTemplateLoads) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SaveCentral::Initialize(GameControl::SaveSteps());  // the counters show the stored balances
    for (const char* scene : {"boot", "main"}) {
        std::string error;
        EXPECT_TRUE(loader->Load(scene, &error)) << scene << ": " << error;
    }
    world->SetActiveScene(world->CreateScene("templates"));
    eng::Node& canvas = world->CreateNode("TemplateCanvas");
    canvas.Add<eng::Canvas>();
    int count = 0;
    for (const auto& f : std::filesystem::directory_iterator(Asset("scenes/templates"))) {
        if (f.path().extension() != ".json") continue;
        const std::string name = "templates/" + f.path().stem().string();
        std::string error;
        EXPECT_TRUE(loader->Instantiate(name, &canvas, &error)) << name << ": " << error;
        ++count;
    }
    EXPECT_GT(count, 20) << "the templates were found";
}

}  // namespace
