// The round's components as scene files write them: the defaults their data may leave out
// and the keys they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Node.h"
#include "engine/ParticleBurst.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "round/ConfetiController.h"
#include "round/RoundComponents.h"
#include "round/Shake.h"

namespace {

struct RoundFields : ::testing::Test {
    // The test's name is part of the path, so the tests of this fixture never read each other's
    // files. It is known this early because gtest builds a new fixture for each test.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tuppino_round_fields_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared after the directory and before the loader: members are built in this order, and the
    // loader takes both.
    eng::World world{eng::Services{}};
    eng::SceneLoader loader{world, dir.string(), nullptr};  // no art: the shake lists still load
    // The component types must be registered before Load, which meets them by name in the JSON.
    void SetUp() override {
        std::filesystem::create_directories(dir);
        eng::RegisterEngineComponents();
        RegisterRoundComponents();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each text under its own name: the loader keeps the files it has read.
    std::string Load(const std::string& text, const std::string& name = "round") {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the loader opens it.
        std::ofstream(dir / (name + ".json")) << text;
        std::string error;
        // The message is the result: an empty one means the scene loaded.
        loader.Load(name, &error);
        return error;
    }
};

TEST_F(RoundFields, ConfettiTakesTheBurstOnItsNodeAndShakeListsLoadWithoutArt) {
    ASSERT_EQ(Load(R"({"nodes": [
        {"name": "Own", "components": [{"type": "ParticleBurst"}, {"type": "ConfetiController"}]},
        {"name": "Named", "components": [{"type": "ParticleBurst"}, {"type": "ConfetiController", "confeti": "/Own"}]},
        {"name": "Glass", "components": [{"type": "Shake", "normalShakeSprites": ["a", "b", "c"]}]}]})"),
              "");
    // Without a "confeti" key the controller takes the burst beside it.
    EXPECT_EQ(world.Find("/Own")->Get<ConfetiController>()->confeti,
              world.Find("/Own")->Get<eng::ParticleBurst>());
    // This node has a burst as well, but the path in the data wins.
    EXPECT_EQ(world.Find("/Named")->Get<ConfetiController>()->confeti,
              world.Find("/Own")->Get<eng::ParticleBurst>());
    const Shake& glass = *world.Find("/Glass")->Get<Shake>();
    // A name without a picture still takes its place as null, so the list keeps its length and
    // later entries keep their index.
    EXPECT_EQ(glass.normalShakeSprites, (std::vector<const eng::Sprite*>{nullptr, nullptr, nullptr}));
    EXPECT_TRUE(glass.milkShakeSprites.empty());
}

// Three kinds of mistake: a key the component does not have, a reference to a node that is not
// there, and a word the field cannot take. Only fragments of the message are checked, so its
// wording may change.
TEST_F(RoundFields, MisspelledKeysAndMissingNodesNameFileNodeAndKey) {
    struct Case {
        const char* component;
        std::vector<std::string> mentions;
    } cases[] = {
        {R"({"type": "ArrowMovement", "movementSped": 2})", {"bad0.json", "/A", "movementSped", "unknown"}},
        {R"({"type": "Pause", "pauseMenu": "Menu"})", {"bad1.json", "/A", "pauseMenu", "Menu"}},
        {R"({"type": "ClientController", "figure": "three"})", {"bad2.json", "/A", "figure"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The case's index goes into the file name, so the table's order has to match the bad0 to
        // bad2 it mentions.
        const std::string error =
            Load(std::string(R"({"nodes": [{"name": "A", "components": [)") + c.component + "]}]}",
                 "bad" + std::to_string(i));
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << c.component << ": " << error;
    }
}

}  // namespace
