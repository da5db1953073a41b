// The AudioSource component in a real world, heard through the loopback mix.
#include <gtest/gtest.h>

#include "AudioProbe.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

namespace {

using namespace audio_probe;

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest()
        : dev(plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback)), world(MakeServices()) {
        tone = dev->CreateClip(Sine(440, 2), 1, kRate);
        source = &world.CreateNode("speaker").Add<eng::AudioSource>();
        source->clip = tone;
    }
    eng::Services MakeServices() {
        eng::Services s;
        s.audio = dev.get();
        return s;
    }
    Mix Render(double seconds) { return audio_probe::Render(*dev, seconds); }

    // Must stay declared before world: MakeServices reads dev while world is being constructed,
    // and the reverse order of destruction keeps the device alive until the world and its source
    // are gone.
    std::unique_ptr<plat::OpenAlDevice> dev;
    eng::World world;
    eng::AudioClipId tone = 0;
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysWithItsFieldsAndFollowsChangesWhilePlaying) {
    source->pitch = 2;
    source->panStereo = 1;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const Mix first = Render(0.2);
    // Pitch 2 turns the 440 Hz tone into 880 Hz, and a full right pan leaves next to nothing on
    // the left.
    EXPECT_NEAR(first.Frequency(1), 880, 9);
    EXPECT_LT(first.Rms(0), 0.001);
    const double level = first.Rms(1);

    source->volume = 0.5f;
    source->panStereo = -1;
    // The fields were changed without another Play, so this frame is the source's chance to hand
    // them to the voice that is already sounding.
    world.Frame(1.f / 60);
    const Mix after = Render(0.1);
    EXPECT_NEAR(after.Rms(0, kSettle), level * 0.5, level * 0.01);
    EXPECT_LT(after.Rms(1, kSettle), 0.001);
    EXPECT_NEAR(source->time(), 0.6, 0.01);  // 0.3 s at double speed
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
    const auto shot = dev->CreateClip(Sine(440, 0.2), 1, kRate);
    source->volume = 0.5f;
    source->PlayOneShot(shot, 1);
    const double one = Render(0.1).Rms(0);
    source->PlayOneShot(shot, 1);
    // The second shot starts 0.1 s after the first, which is 44 whole cycles of 440 Hz, so the two
    // add in phase and the level doubles.
    EXPECT_NEAR(Render(0.05).Rms(0) / one, 2, 0.02);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Render(0.05).Rms(0), 0);
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePlace) {
    source->Play();
    Render(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Render(0.2).Rms(0), 0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Render(0.1);
    // 0.3 s before the pause plus 0.1 s after it; the 0.2 s rendered while paused must not count.
    EXPECT_NEAR(source->time(), 0.4, 0.01);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesStayStopped) {
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"component", [&](bool on) { source->SetEnabled(on); }},
        {"node", [&](bool on) { source->GetNode().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->Play();
        source->PlayOneShot(tone, 1);
        c.set(false);
        EXPECT_FALSE(source->isPlaying());
        // Starting a clip or a one-shot while disabled must be ignored, not remembered for later.
        source->Play();
        source->PlayOneShot(tone, 1);
        EXPECT_FALSE(source->isPlaying());
        c.set(true);
        world.Frame(1.f / 60);
        EXPECT_FALSE(source->isPlaying());  // enabling again does not resume
        EXPECT_EQ(Render(0.05).Rms(0), 0);
    }
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    source->loop = true;
    source->Play();
    // The tone loops, so silence after the next frame must come from destroying the node and not
    // from the clip running out.
    world.Destroy(source->GetNode());
    world.Frame(1.f / 60);
    EXPECT_EQ(Render(0.05).Rms(0), 0);
}

TEST(AudioSourceWithoutDevice, StaysQuiet) {
    // These services carry no audio device, so playing has to be harmless and the source reports a
    // stopped state at time 0.
    eng::World world{eng::Services{}};
    auto& s = world.CreateNode("mute").Add<eng::AudioSource>();
    s.Play();
    s.PlayOneShot(1, 1);
    world.Frame(1.f / 60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
}

}  // namespace
