// The sound event system in a real world, heard through the loopback mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../platform/AudioProbe.h"
#include "audio/SoundAssets.h"
#include "audio/TazzoAudio.h"
#include "audio/TazzoAudioInstance.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/openal/WavWriter.h"
#include "platform/os/AssetFolder.h"

namespace {

using namespace audio_probe;
namespace fs = std::filesystem;

// Both the world's frame and the stretch of sound rendered after it use this length.
constexpr float kStep = 1.f / 60;

// The definitions under test, in this order (the pause panel holds the second one).
const char* const kData = R"({
  "version": 1, "noneTrigger": "none",
  "triggers": ["tap", "hum_on", "hum_off", "music_on", "music_off", "late_on", "late_off",
               "chain_on", "chain_stop", "chain_end", "old_on", "old_off", "wobble"],
  "sounds": [
    {"namet": "Music", "clip": "long", "version": 1, "music": true, "loop": true, "cancel": true,
     "triggers": [{"trigger": "music_on", "fade": true, "fadeTime": 2}],
     "triggerCancels": [{"trigger": "music_off", "fade": true, "fadeTime": 2}]},
    {"namet": "Hum", "clip": "long", "version": 1, "loop": true, "cancel": true,
     "triggers": [{"trigger": "hum_on"}], "triggerCancels": [{"trigger": "hum_off"}]},
    {"namet": "Tap", "clip": "tone", "version": 1, "triggers": [{"trigger": "tap"}]},
    {"namet": "Late", "clip": "tone", "version": 1, "useDelay": true, "delay": 1, "cancel": true,
     "triggers": [{"trigger": "late_on"}], "triggerCancels": [{"trigger": "late_off", "fade": true, "fadeTime": 2}]},
    {"namet": "Chain", "clip": "blip", "version": 1, "hasTriggerEnd": true, "endedTrig": "chain_end", "cancel": true,
     "triggers": [{"trigger": "chain_on"}], "triggerCancels": [{"trigger": "chain_stop"}]},
    {"namet": "Echo", "clip": "long", "version": 1, "loop": true, "triggers": [{"trigger": "chain_end"}]},
    {"namet": "Old", "clip": "long", "loop": true, "trigger": "old_on", "fadein": true,
     "cancel": true, "triggerCancel": "old_off", "fadeout": false},
    {"namet": "Wobble", "clip": "blip", "version": 1, "pitchAuto": false, "pitch": 0.9, "pitch2": 1.1,
     "triggers": [{"trigger": "wobble"}]}
  ]})";

// Writes three sine clips and kData into a scratch folder, then lets the component load them as it
// would real assets. Tests send events with WEvent, call Run to hear the result, and pick sounds
// by their place in kData: 0 Music, 1 Hum, 2 Tap, 3 Late, 4 Chain, 5 Echo, 6 Old, 7 Wobble.
// Inserting a definition shifts these numbers.
class TazzoAudioTest : public ::testing::Test {
  protected:
    // RandomPitchComesFromTheSeededSource builds a second generator from the same seed, so the two
    // must stay equal.
    TazzoAudioTest() : dev(plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback)), random(7) {
        folder = fs::temp_directory_path() / ("tazzo_audio_" + std::to_string(::getpid()));
        fs::create_directories(folder / "sound");
        fs::create_directories(folder / "TazzoAudio");
        // The lengths matter: a tone outlasts the 0.1 second stretches it is measured in, and a
        // blip is over well within Run(0.3).
        WriteTone("tone", 440, 0.3);
        WriteTone("blip", 880, 0.1);
        WriteTone("long", 330, 3);
        // The temporary stream closes here, so the definitions are complete on disk before the
        // component loads them.
        std::ofstream(folder / "TazzoAudio" / "data.json") << kData;
        assets.emplace(folder.string());
        SoundAssets::Bind(dev.get(), &*assets);
        eng::Log::Reset();
        eng::Services s;
        s.audio = dev.get();
        s.random = &random;
        world = std::make_unique<eng::World>(s);
        audio = &world->CreateNode("TazzoAudio").Add<TazzoAudio>();
    }
    ~TazzoAudioTest() override {
        // The world goes first, while the device and the bound clips its sounds use still exist.
        world.reset();
        SoundAssets::Reset();
        TazzoAudio::Reset();
        fs::remove_all(folder);
    }
    void WriteTone(const std::string& name, double freq, double seconds) {
        const auto samples = Sine(freq, seconds);
        // Under the cooked name: the device reads a clip by its content, so WAV will do.
        plat::WavWriter w((folder / "sound" / (name + ".ogg")).string(), kRate, 1);
        w.Append(samples.data(), int(samples.size()));
        w.Close();
    }
    // Runs frames and mixes their sound, in step.
    Mix Run(double seconds) {
        Mix all;
        // Rounded, not truncated: kStep as a float is slightly above 1/60, so 0.3 / kStep falls
        // just below 18 and truncation would lose a frame.
        for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) {
            world->Frame(kStep);
            Mix m = Render(*dev, kStep);
            all.lr.insert(all.lr.end(), m.lr.begin(), m.lr.end());
        }
        return all;
    }
    TazzoAudio::TazzoAudioSoundEntry& Entry(size_t i) { return *audio->sounds[i]; }
    TazzoAudioInstance* Playing(size_t i) { return Entry(i).FirstPlaying(); }

    std::unique_ptr<plat::OpenAlDevice> dev;
    eng::Random random;
    fs::path folder;
    // Optional because the folder's path is known only in the constructor's body.
    std::optional<plat::AssetFolder> assets;
    std::unique_ptr<eng::World> world;
    TazzoAudio* audio = nullptr;
};

TEST_F(TazzoAudioTest, OneShotSentTwiceInOneFramePlaysTwiceOnTheSharedSource) {
    TazzoAudio::WEvent("tap");
    const double once = Run(0.1).Rms(0, kSettle);
    ASSERT_GT(once, 0.05);
    // With the 0.1 seconds already run this makes 0.5, so the first 0.3 second tone is over before
    // the next measurement.
    Run(0.4);
    TazzoAudio::WEvent("tap");
    TazzoAudio::WEvent("tap");
    // Two equal waves that start together add in phase and double the level. Started apart, they
    // would generally give another ratio.
    EXPECT_NEAR(Run(0.1).Rms(0, kSettle) / once, 2, 0.05);
    EXPECT_EQ(audio->GetNode().ChildCount(), 0u);  // no playing object was made
}

TEST_F(TazzoAudioTest, LoopStartedTwiceNeedsTwoCancels) {
    TazzoAudio::WEvent("hum_on");
    TazzoAudio::WEvent("hum_on");
    ASSERT_EQ(Entry(1).instances.size(), 1u);
    // Starting a running loop raises its count instead of making a second object. The first
    // "hum_off" brings 2 down to 1 and the hum goes on; the second brings it to 0 and ends it.
    EXPECT_EQ(Entry(1).instances[0]->semaphore, 2);
    TazzoAudio::WEvent("hum_off");
    EXPECT_GT(Run(0.3).Rms(0, kSettle), 0.1);
    TazzoAudio::WEvent("hum_off");
    // One frame is run and discarded before the silence is required to be exactly 0.
    Run(kStep);
    EXPECT_EQ(Run(0.2).Rms(0), 0);
    EXPECT_TRUE(Entry(1).instances.empty());

    // Cancelled and started again within one frame, the loop plays on a fresh object.
    TazzoAudio::WEvent("hum_on");
    TazzoAudio::WEvent("hum_off");
    TazzoAudio::WEvent("hum_on");
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.1);
    ASSERT_NE(Playing(1), nullptr);
    EXPECT_EQ(Playing(1)->semaphore, 1);
}

TEST_F(TazzoAudioTest, FadingOutLoopStartedAgainFadesInFromTheLevelReached) {
    TazzoAudio::WEvent("music_on");
    // The fade-in takes 2 seconds, so the sound from 2.3 on is at full level and serves as the
    // reference.
    const double full = Run(2.5).Rms(0, 2.3);
    TazzoAudio::WEvent("music_off");
    Run(1);  // halfway down
    TazzoAudio::WEvent("music_on");
    // At the fade-in's own rate: from one half to full in the second left of its two.
    const Mix back = Run(1.2);
    // The level starts at 0.5 and rises by 0.5 a second: 0.75 at half a second, 1 at one second,
    // and full in the stretch from 1.1 on.
    EXPECT_NEAR(back.Rms(0, kSettle, 0.1) / full, 0.5, 0.05);
    EXPECT_NEAR(back.Rms(0, 0.45, 0.55) / full, 0.75, 0.05);
    EXPECT_NEAR(back.Rms(0, 1.1) / full, 1, 0.02);
    // The restart leaves a single instance in the entry, not an old one fading out beside a new
    // one.
    EXPECT_EQ(Entry(0).instances.size(), 1u);
}

TEST_F(TazzoAudioTest, CancelWithFadeDuringThePendingDelayReturnsAtOnce) {
    TazzoAudio::WEvent("late_on");
    Run(0.2);
    TazzoAudioInstance* late = Playing(3);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->DelayPending());
    // The cancel asks for a 2 second fade, but only 0.2 of the 1 second delay has passed and
    // nothing sounds yet. There is no level to fade, so the object goes back to the free list
    // without waiting for a frame.
    TazzoAudio::WEvent("late_off");
    EXPECT_FALSE(late->Active());
    EXPECT_EQ(audio->freeInstances.back(), late);
    // Listening for 1.5 seconds goes past the end of the delay, so a start that was still pending
    // would be heard.
    EXPECT_EQ(Run(1.5).Rms(0), 0);
}

TEST_F(TazzoAudioTest, MusicAtVolumeZeroKeepsRunningAndIsHeardAtOne) {
    TazzoAudio::musicVolume = 0;
    TazzoAudio::WEvent("music_on");
    EXPECT_EQ(Run(2.5).Rms(0), 0);
    TazzoAudioInstance* music = Playing(0);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->source->isPlaying());
    // The playhead moved while the music was silent. At 2.5 seconds the 3 second clip has not
    // wrapped yet, so its time can be compared directly.
    EXPECT_NEAR(music->source->time(), 2.5, 0.05);
    TazzoAudio::musicVolume = 1;
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.2);
}

TEST_F(TazzoAudioTest, DestroyAllSoundsLeavesTheMusic) {
    TazzoAudio::WEvent("music_on");
    TazzoAudio::WEvent("hum_on");
    TazzoAudio::WEvent("late_on");
    Run(2.5);
    // Music is the only definition in kData with the music flag, and that flag is what spares it
    // here.
    audio->DestroyAllSounds();
    Run(kStep);
    EXPECT_EQ(Playing(1), nullptr);
    EXPECT_EQ(Playing(3), nullptr);
    ASSERT_NE(Playing(0), nullptr);
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.2);
}

TEST_F(TazzoAudioTest, UnknownEventIsLoggedAndIgnored) {
    TazzoAudio::WEvent("nope");
    const auto& lines = eng::Log::Recent();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[TAZZOAUDIO] Unrecognized trigger: nope"), lines.end());
    EXPECT_EQ(Run(0.1).Rms(0), 0);
}

TEST_F(TazzoAudioTest, NaturalEndSendsTheEndEventButACancelDoesNot) {
    TazzoAudio::WEvent("chain_on");
    // The cancel comes before the 0.1 second blip can end by itself. If it counted as an end,
    // "chain_end" would start Echo, which loops and would still be playing after the run.
    TazzoAudio::WEvent("chain_stop");
    Run(0.3);
    EXPECT_EQ(Playing(5), nullptr);
    TazzoAudio::WEvent("chain_on");
    Run(0.3);
    ASSERT_NE(Playing(5), nullptr);  // "chain_end" started the echo
    EXPECT_EQ(Playing(4), nullptr);
}

TEST_F(TazzoAudioTest, VersionZeroDefinitionIsUpgraded) {
    // This definition has no version and uses the flat keys trigger, fadein, triggerCancel and
    // fadeout. Loading must turn them into the two lists, with a fade time of 1 that the data does
    // not give.
    const TazzoAudioSound& old = *audio->data->sounds[6];
    EXPECT_EQ(old.version, 1);
    ASSERT_EQ(old.triggers.size(), 1u);
    EXPECT_EQ(old.triggers[0].trigger, "old_on");
    EXPECT_TRUE(old.triggers[0].fade);
    EXPECT_EQ(old.triggers[0].fadeTime, 1);
    ASSERT_EQ(old.triggerCancels.size(), 1u);
    EXPECT_EQ(old.triggerCancels[0].trigger, "old_off");
    EXPECT_FALSE(old.triggerCancels[0].fade);
    TazzoAudio::WEvent("old_on");
    EXPECT_NEAR(Run(0.5).Rms(0, 0.4) / Run(1).Rms(0, 0.8), 0.5, 0.1);  // fading in over a second
    // With fadeout false the cancel has no fade, so one frame is enough to end the loop.
    TazzoAudio::WEvent("old_off");
    Run(kStep);
    EXPECT_EQ(Playing(6), nullptr);
}

TEST_F(TazzoAudioTest, RandomPitchComesFromTheSeededSource) {
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        TazzoAudio::WEvent("wobble");
        // No frame runs between the events, so the newest instance is at the back and its pitch is
        // the one just drawn.
        pitches.push_back(Entry(7).instances.back()->source->pitch);
    }
    eng::Random same(7);
    // The draws must match in order. Another use of the world's random source before or between
    // the three events would shift the sequence and fail here.
    for (float p : pitches) EXPECT_FLOAT_EQ(p, same.Range(0.9f, 1.1f));
}

TEST_F(TazzoAudioTest, PausePanelHoldsTheSecondSoundAndPooledObjectsComeBackUnpaused) {
    TazzoAudio::WEvent("hum_on");
    Run(0.2);
    audio->PauseSecondSound();
    EXPECT_EQ(Run(0.2).Rms(0), 0);
    // Read while paused: after the resume the clip must go on from this point, neither restarting
    // nor counting the silent 0.2 seconds.
    const float at = Playing(1)->source->time();
    audio->ResumePausedEntry();
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.1);
    EXPECT_NEAR(Playing(1)->source->time(), at + 0.2, 0.03);

    // An object returned while paused plays and ends normally when it is used again.
    TazzoAudioInstance* hum = Playing(1);
    audio->Pause();
    TazzoAudio::WEvent("hum_off");
    TazzoAudio::WEvent("wobble");
    // The object freed by "hum_off" is the one handed out next, so the blip runs on an object that
    // was paused.
    EXPECT_EQ(Entry(7).instances.back(), hum);
    EXPECT_GT(Run(0.05).Rms(0), 0);
    // Even at the lowest pitch, 0.9, the 0.1 second blip lasts about 0.11 seconds, so it has ended
    // by now.
    Run(0.3);
    EXPECT_EQ(Playing(7), nullptr);
}

TEST_F(TazzoAudioTest, ReloadKeepsTheSameDefinitionsAndSilencesDroppedOnes) {
    TazzoAudio::WEvent("hum_on");
    TazzoAudio::WEvent("hum_on");
    Run(0.2);
    TazzoAudioInstance* hum = Playing(1);
    audio->LoadData(audio->data);  // the same definitions: entries and their sounds stay
    EXPECT_EQ(Playing(1), hum);
    // A second subscription would make one "hum_on" count as two starts, and a single cancel would
    // no longer stop the loop.
    EXPECT_EQ(audio->subscription["hum_on"].size(), 1u);
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.1);

    audio->Reload();  // new definitions: the old entries go, even a loop started twice
    EXPECT_FALSE(hum->Active());
    EXPECT_EQ(audio->sounds.size(), audio->data->sounds.size());
    EXPECT_EQ(Run(0.2).Rms(0, kSettle), 0);
    TazzoAudio::WEvent("hum_on");
    EXPECT_GT(Run(0.2).Rms(0, kSettle), 0.1);
}

// A clip that is missing or does not decode costs only its own sound: the rest of the
// definitions load and play through the mixer, and each bad clip is logged once.
TEST_F(TazzoAudioTest, AnUnusableClipLeavesOutOnlyItsSound) {
    std::ofstream(folder / "sound" / "broken.ogg") << "RIFF but no sound at all";
    std::string data = kData;
    // The name is part of the searched text because other sounds also use the clip "long". If
    // kData is edited so that a pair is not found, replace throws instead of leaving the data
    // unchanged.
    for (auto [from, to] :
         {std::pair{R"("namet": "Hum", "clip": "long")", R"("namet": "Hum", "clip": "broken")"},
          std::pair{R"("namet": "Echo", "clip": "long")", R"("namet": "Echo", "clip": "gone")"}})
        data.replace(data.find(from), std::string(from).size(), to);
    std::ofstream(folder / "TazzoAudio" / "data.json") << data;
    audio->Reload();
    ASSERT_TRUE(audio->data);
    std::vector<std::string> names;
    for (const auto& sound : audio->data->sounds) names.push_back(sound->namet);
    // Sounds are compared by name because leaving out Hum and Echo moves the later ones to other
    // positions.
    EXPECT_EQ(names, (std::vector<std::string>{"Music", "Tap", "Late", "Chain", "Old", "Wobble"}));
    for (const char* clip : {"broken", "gone"}) {
        int logged = 0;
        for (const auto& line : eng::Log::Recent())
            logged += line.find("[TAZZOAUDIO]") != std::string::npos && line.find(clip) != std::string::npos;
        EXPECT_EQ(logged, 1) << clip;
    }
    // The event is still declared but its sound was left out, so sending it must not disturb the
    // tap that follows.
    TazzoAudio::WEvent("hum_on");
    TazzoAudio::WEvent("tap");
    EXPECT_GT(Run(0.1).Rms(0, kSettle), 0.05) << "the other sounds still play";
}

}  // namespace

namespace {

// The cook and the loader agree on where each sound goes: every recipe loads as the clip of its
// name from the cooked assets, and decodes to some sound.
TEST(CookedSounds, EveryRecipeLoadsAsTheClipOfItsName) {
    auto dev = plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback);
    ASSERT_TRUE(dev);
    plat::AssetFolder assets(TUPPINO_ASSET_DIR);
    SoundAssets::Bind(dev.get(), &assets);
    int recipes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TUPPINO_SOURCE_DIR) / "assets" / "sound")) {
        if (entry.path().extension() != ".json") continue;
        ++recipes;
        const std::string name = entry.path().stem().string();
        const eng::AudioClipId clip = SoundAssets::Clip(name);
        // A failed expectation lets the loop go on, so one run reports each bad recipe and still
        // reaches the Reset at the end.
        EXPECT_NE(clip, 0u) << name;
        if (clip) {
            EXPECT_GT(dev->ClipLength(clip), 0.f) << name;
        }
    }
    // Without this, a folder with no recipes would pass with nothing checked.
    EXPECT_GT(recipes, 0);
    // The binding is dropped before the local device and asset folder it points to are destroyed.
    SoundAssets::Reset();
}

}  // namespace
