// The loading curtain of the boot scene over a real additive scene load, fast and slow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/FlowReset.h"
#include "game/InitEntry.h"
#include "localization/Localization.h"
#include "platform/os/AssetFolder.h"

namespace {

constexpr float kStep = 1 / 60.f;

// The boot screen reads its text from the tables of the device's language.
struct Tables {
    plat::AssetFolder assets{TUPPINO_ASSET_DIR};
    explicit Tables(const char* deviceLanguage = "English") {
        Localization::Reset();
        Localization::Bind(&assets, deviceLanguage, nullptr);
    }
    ~Tables() { Localization::Reset(); }
};

struct CurtainTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_curtain_" + std::to_string(::getpid()));
    Tables tables;
    eng::World world{eng::Services{}};
    std::unique_ptr<eng::SceneLoader> loader;
    Curtain* curtain = nullptr;
    InitEntry* entry = nullptr;
    eng::Text* text = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        // "fast" has one node; "slow" has 300, built one a frame: five seconds at 60 frames a second.
        WriteScene("fast", 1);
        WriteScene("slow", 300);
        loader = std::make_unique<eng::SceneLoader>(world, dir.string(), nullptr);
    }
    void TearDown() override {
        ResetFlow();
        std::filesystem::remove_all(dir);
    }
    void WriteScene(const std::string& name, int nodes) {
        nlohmann::json scene{{"nodes", nlohmann::json::array()}};
        for (int i = 0; i < nodes; ++i) scene["nodes"].push_back({{"name", "N" + std::to_string(i)}});
        std::ofstream(dir / (name + ".json")) << scene.dump();
    }
    // The boot scene's pieces as its file makes them: the curtain, the text, the entry.
    void Boot(const std::string& scene) {
        world.BeginBuild();
        eng::Node& c = world.CreateNode("Curtain");
        curtain = &c.Add<Curtain>();
        eng::Node& canvas = world.CreateNode("LoadingCanvas");
        text = &world.CreateNode("Loading", &canvas).Add<eng::Text>();
        curtain->tex = text;
        curtain->loadingCanvas = &canvas;
        curtain->endAnimTime = 0.5f;
        eng::Node& boot = world.CreateNode("Boot");
        entry = &boot.Add<InitEntry>();
        entry->curtain = curtain;
        entry->tex = text;
        entry->loader = loader.get();
        entry->scene = scene;
        entry->nodesPerFrame = 1;
        world.EndBuild();
        for (eng::Node* n : {&c, &canvas, &boot}) world.WakeUp(*n);
    }

    struct Timeline {
        double middleStart = -1, loaded = -1, endStart = -1, gone = -1;
    };
    // Runs until the curtain is gone, noting when each phase began (game seconds).
    Timeline Run() {
        Timeline t;
        for (int f = 0; f < 60 * 30 && t.gone < 0; ++f) {
            world.Frame(kStep);
            double now = world.time().time;
            int step = Curtain::instance ? Curtain::instance->step : 3;
            if (step >= 1 && t.middleStart < 0) t.middleStart = now;
            if (Curtain::finished && t.loaded < 0) t.loaded = now;
            if (step >= 2 && t.endStart < 0) t.endStart = now;
            if (step == 3 && t.gone < 0) t.gone = now;
        }
        return t;
    }
};

}  // namespace

TEST_F(CurtainTest, AFastLoadStillHoldsTheCurtainForTheMiddleStep) {
    Boot("fast");
    Timeline t = Run();
    EXPECT_NEAR(t.middleStart, Curtain::startTime, 2 * kStep);
    ASSERT_GE(t.loaded, 0);
    EXPECT_LT(t.loaded - t.middleStart, 0.2);
    EXPECT_NEAR(t.endStart - t.middleStart, Curtain::minMiddleTime, 2 * kStep);
    // The end step lasts as long as the middle step did.
    EXPECT_NEAR(t.gone - t.endStart, t.endStart - t.middleStart, 2 * kStep);
    EXPECT_NE(world.FindScene("fast"), nullptr);
    EXPECT_EQ(world.Find("/Boot"), nullptr);
    EXPECT_EQ(world.Find("/LoadingCanvas"), nullptr);
    EXPECT_EQ(world.Find("/Curtain"), nullptr);
}

TEST_F(CurtainTest, ASlowLoadKeepsTheCurtainDownUntilTheSceneIsThere) {
    Boot("slow");
    std::vector<std::string> texts;
    for (int f = 0; f < 60 * 4; ++f) {
        world.Frame(kStep);
        if (texts.empty() || texts.back() != text->text) texts.push_back(text->text);
    }
    // Four seconds in, two of them in the middle step: still loading, curtain down.
    ASSERT_NE(Curtain::instance, nullptr);
    EXPECT_EQ(Curtain::instance->step, 1);
    EXPECT_FALSE(Curtain::finished);
    EXPECT_EQ(curtain->GetNode().Position().y, 0);
    EXPECT_EQ(texts.front(), "");
    EXPECT_EQ(texts[1], "Loading... 9%");
    EXPECT_GT(texts.size(), 20u);

    Timeline t = Run();
    ASSERT_GE(t.loaded, 0);
    EXPECT_NEAR(t.endStart, t.loaded, 2 * kStep);
    double middle = t.endStart - Curtain::startTime;
    EXPECT_GT(middle, 4.5);  // 300 nodes at one a frame
    EXPECT_NEAR(t.gone - t.endStart, middle, 3 * kStep);
    EXPECT_EQ(world.Find("/LoadingCanvas"), nullptr);
}

TEST(CurtainProgress, ShowsTheLoadWithNineAddedAndNeverAHundred) {
    {
        Tables english;
        EXPECT_EQ(InitEntry::ProgressText(0), "Loading... 9%");
        EXPECT_EQ(InitEntry::ProgressText(0.456f), "Loading... 54%");
        EXPECT_EQ(InitEntry::ProgressText(0.9f), "Loading... 99%");
        EXPECT_EQ(InitEntry::ProgressText(1), "Loading... 99%");
    }
    Tables russian("Russian");
    EXPECT_EQ(InitEntry::ProgressText(0.456f), "Загрузка... 54%");
}
