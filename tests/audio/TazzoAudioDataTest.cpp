// The game's own sound data: every event the code sends is declared and heard, and the
// music cross-fades between the main screen and the round.
#include <gtest/gtest.h>

#include <set>

#include "audio/SoundAssets.h"
#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "audio/TazzoAudioInstance.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/os/AssetFolder.h"

namespace {

// Runs TazzoAudio on the project's asset folder instead of definitions written by the test. The
// log is cleared before the component is added, so a line found in it afterwards comes from the
// setup.
class TazzoAudioDataTest : public ::testing::Test {
  protected:
    TazzoAudioDataTest() : dev(plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback)) {
        SoundAssets::Bind(dev.get(), &assets);
        eng::Log::Reset();
        eng::Services s;
        s.audio = dev.get();
        s.random = &random;
        world = std::make_unique<eng::World>(s);
        audio = &world->CreateNode("TazzoAudio").Add<TazzoAudio>();
    }
    ~TazzoAudioDataTest() override {
        world.reset();
        SoundAssets::Reset();
        TazzoAudio::Reset();
    }
    // Renders one frame's worth of sound after each world frame, so fades and playback advance
    // together. The buffer holds two channels, hence the doubling, and its samples are thrown
    // away. Run(0.75) makes 45 frames.
    void Run(double seconds) {
        std::vector<float> lr(size_t(plat::OpenAlDevice::kLoopbackRate / 60) * 2);
        for (int i = 0; i < int(seconds * 60); ++i) {
            world->Frame(1.f / 60);
            dev->Render(lr.data(), int(lr.size() / 2));
        }
    }
    // Null means that the sound exists but is silent. An unknown name also gives null but adds a
    // failure, so a misspelt name cannot satisfy a check for silence.
    const TazzoAudioInstance* Playing(const std::string& namet) {
        for (auto& e : audio->sounds)
            if (e->template_->namet == namet) return e->FirstPlaying();
        ADD_FAILURE() << "no sound " << namet;
        return nullptr;
    }

    plat::AssetFolder assets{TUPPINO_ASSET_DIR};
    std::unique_ptr<plat::OpenAlDevice> dev;
    eng::Random random;
    std::unique_ptr<eng::World> world;
    TazzoAudio* audio = nullptr;
};

TEST_F(TazzoAudioDataTest, EveryEventTheCodeSendsIsDeclaredAndStartsOrStopsASound) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    ASSERT_TRUE(eng::Log::Recent().empty()) << eng::Log::Recent().front();
    ASSERT_NE(audio->data, nullptr);
    const auto& declared = audio->data->triggers;
    for (const std::string name : SoundEvents::all)
        EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end())
            << name << " is not declared";
    // The other direction: a declared event must have a subscriber.
    for (const std::string& name : declared)
        EXPECT_FALSE(audio->subscription[name].empty()) << name << " does nothing";
}

TEST_F(TazzoAudioDataTest, MusicCrossFadesBetweenTheMainScreenAndTheRound) {
    // The round's pause panel holds the second sound: it must be the round's music.
    const TazzoAudioSound& second = *audio->data->sounds.at(1);
    EXPECT_TRUE(second.music && second.loop && second.triggers.at(0).trigger == "ingame");

    TazzoAudio::WEvent("app_start");
    Run(1.5);
    ASSERT_NE(Playing("MenuMusic"), nullptr);
    TazzoAudio::WEvent("ingame");
    Run(0.75);
    ASSERT_NE(Playing("MenuMusic"), nullptr);  // both sound while they cross
    ASSERT_NE(Playing("RoundMusic"), nullptr);
    // This brings the time since "ingame" to 1.75 seconds, so the menu music's fade-out must last
    // beyond 0.75 and be over by then.
    Run(1);
    EXPECT_EQ(Playing("MenuMusic"), nullptr);
    TazzoAudio::WEvent("endgame");
    Run(2.5);
    EXPECT_EQ(Playing("RoundMusic"), nullptr);
    ASSERT_NE(Playing("MenuMusic"), nullptr);
    // One start is outstanding. A count left over from "app_start" would make it 2, and the next
    // single cancel would not stop the music.
    EXPECT_EQ(Playing("MenuMusic")->semaphore, 1);
}

}  // namespace
