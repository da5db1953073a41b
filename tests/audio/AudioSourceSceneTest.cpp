// Audio sources written in scene files, their clips named as the cooked sounds are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/SoundAssets.h"
#include "engine/AudioSource.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/os/AssetFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a loopback device, a world and a loader of its own, plus a scratch folder into
// which Make writes one template for the loader to read back. The loader resolves clip names
// through SoundAssets::Clip, so the sounds are bound to the device and the asset folder first.
class AudioSourceSceneTest : public ::testing::Test {
  protected:
    AudioSourceSceneTest() : dev(plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback)) {
        // The process id keeps test binaries that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("audio_scene_" + std::to_string(::getpid()));
        fs::create_directories(folder / "templates");
        SoundAssets::Bind(dev.get(), &assets);
        eng::RegisterEngineComponents();
        eng::Services s;
        s.audio = dev.get();
        world = std::make_unique<eng::World>(s);
        loader = std::make_unique<eng::SceneLoader>(*world, folder.string(), nullptr);
        loader->SetClipLoader(SoundAssets::Clip);
    }
    ~AudioSourceSceneTest() override {
        // The world was given a raw pointer to the device, so it goes first, while the device is
        // open and the clips are still bound.
        world.reset();
        SoundAssets::Reset();
        fs::remove_all(folder);
    }
    eng::Node* Make(const std::string& component, std::string* error) {
        // The stream is a temporary that closes at the end of this statement, so the template is
        // on disk before Instantiate reads it.
        std::ofstream(folder / "templates" / "speaker.json")
            << R"({"node": {"name": "Speaker", "components": [)" << component << "]}}";
        return loader->Instantiate("templates/speaker", nullptr, error);
    }

    plat::AssetFolder assets{TUPPINO_ASSET_DIR};
    std::unique_ptr<plat::OpenAlDevice> dev;
    fs::path folder;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::SceneLoader> loader;
};

TEST_F(AudioSourceSceneTest, ReadsItsFieldsAndPlaysTheNamedClip) {
    std::string error;
    eng::Node* n = Make(R"({"type": "AudioSource", "clip": "coin", "loop": true, "pitch": 1.5, "volume": 0.5,
                           "pan": -1, "priority": 3})",
                        &error);
    ASSERT_NE(n, nullptr) << error;
    auto* a = n->Get<eng::AudioSource>();
    // The scene's clip name must resolve to the same id as a direct lookup.
    EXPECT_EQ(a->clip, SoundAssets::Clip("coin"));
    EXPECT_TRUE(a->loop);
    EXPECT_FLOAT_EQ(a->pitch, 1.5f);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    EXPECT_FLOAT_EQ(a->panStereo, -1);
    EXPECT_EQ(a->priority, 3);
    a->Play();
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioSourceSceneTest, AnUnknownClipIsAnErrorNamingFileNodeAndKey) {
    std::string error;
    EXPECT_EQ(Make(R"({"type": "AudioSource", "clip": "no_such_sound"})", &error), nullptr);
    // The error gives the file with its extension, though Instantiate was asked for
    // "templates/speaker".
    EXPECT_NE(error.find("templates/speaker.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/Speaker"), std::string::npos) << error;
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
    EXPECT_NE(error.find("no_such_sound"), std::string::npos) << error;
}

}  // namespace
