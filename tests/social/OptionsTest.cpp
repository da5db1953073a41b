/*
 * Checks how the player's options come out of the store and reach what they control: the effects
 * volume, the language, and the comfort settings of the world and the round. The tests write
 * values to the secure store first and then call Start, which runs Options::Initialize as a step
 * of SaveCentral's start. A later change takes two calls, SetValue and then RefreshOptionsStatic.
 * Options, audio and localization are static, so the fixture resets them between tests.
 */
#include "social/Options.h"

#include "../persistence/StoreFixture.h"
#include "audio/TazzoAudio.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/SaveCentral.h"

namespace {

class OptionsTest : public StoreFixture {
  protected:
    void SetUp() override {
        Options::Reset();
        StoreFixture::SetUp();
        // No tables are needed: the language choice is what is looked at.
        Localization::Bind(nullptr, "German", nullptr);
    }
    void TearDown() override {
        Options::Reset();
        TazzoAudio::Reset();
        Localization::Reset();
        StoreFixture::TearDown();
    }
    void Start() {
        SaveCentral::StartSteps steps;
        // Only the options step is filled in; the others keep their defaults.
        steps.options = Options::Initialize;
        SaveCentral::Initialize(steps);
    }
};

TEST_F(OptionsTest, AFreshInstallHasEverythingOnAndTheDeviceLanguage) {
    // A value that neither on nor off would give, so the 1 expected below proves that starting
    // applied the option.
    TazzoAudio::sfxVolume = 0.5f;
    Start();
    for (auto* option : {&Options::sfx, &Options::music, &Options::connected, &Options::notificationsEnabled})
        EXPECT_TRUE((*option)->content()) << (*option)->key;
    EXPECT_EQ(Options::language->content(), 3) << "German";
    EXPECT_EQ(TazzoAudio::sfxVolume, 1.f);
    for (const char* key :
         {"options_sfx", "options_music", "options_connected", "options_notifications", "options_language"}) {
        EXPECT_EQ(SaveCentral::GetPref(key).merge, Pref::MergeType::Local) << key;
        EXPECT_FALSE(secure().HasKey(key)) << key << ": reading writes nothing";
    }
}

TEST_F(OptionsTest, StoredChoicesWinAndTheEffectsVolumeFollowsThem) {
    // On and off are stored as integers, 0 being off.
    secure().SetInt("options_sfx", 0);
    secure().SetInt("options_notifications", 0);
    secure().SetInt("options_language", 5);
    Start();
    EXPECT_FALSE(SaveCentral::GetBool("options_notifications"));
    EXPECT_TRUE(SaveCentral::GetBool("options_music"));
    EXPECT_EQ(SaveCentral::GetInt("options_language"), 5);
    EXPECT_EQ(TazzoAudio::sfxVolume, 0.f);
    EXPECT_EQ(TazzoAudio::musicVolume, 1.f) << "the music volume is the game controller's";

    Options::sfx->SetValue(true, false);
    // Carries the new value to the audio; SetValue alone changes just the stored option.
    Options::RefreshOptionsStatic();
    EXPECT_EQ(TazzoAudio::sfxVolume, 1.f);
}

TEST_F(OptionsTest, TheLocalizationLoadsTheStoredLanguageOrTheDeviceOneForMinusOne) {
    // A stored 0 is a real choice and must load language 0. Only -1 falls back to the device's,
    // here German, which is 3.
    for (auto [stored, loaded] : {std::pair{5, 5}, std::pair{0, 0}, std::pair{-1, 3}}) {
        Options::Reset();
        Localization::Bind(nullptr, "German", nullptr);
        Restart();
        // Written between Restart and Start: the new session's store has to be open, and Start is
        // what reads the value.
        secure().SetInt("options_language", stored);
        Start();
        Localization::Initialize();
        EXPECT_EQ(Localization::currentLang, loaded) << stored;
    }
}

TEST_F(OptionsTest, ComfortSettingsStartOffAndStoredOnesReachTheWorldAndTheRound) {
    {
        // The block ends this world before the second half builds its own, so the two halves act
        // as separate launches.
        eng::World world(eng::Services{});
        // The world is bound before Start, so that the stored settings reach it as the options
        // load.
        Options::Bind(world);
        Start();
        const RoundComfort c = Options::Comfort();
        EXPECT_FALSE(c.relaxedPace || c.leftHanded || c.largeGlyphs);
        EXPECT_FALSE(world.ReducedMotion());
        EXPECT_EQ(world.TextScale(), 1.f);
        for (const char* key : {"options_relaxed_pace", "options_reduced_motion", "options_left_handed",
                                "options_large_glyphs", "options_text_size"}) {
            EXPECT_EQ(SaveCentral::GetPref(key).merge, Pref::MergeType::Local) << key;
            EXPECT_FALSE(secure().HasKey(key)) << key << ": reading writes nothing";
        }
    }
    Options::Reset();
    Localization::Bind(nullptr, "German", nullptr);
    Restart();
    for (const char* key : {"options_relaxed_pace", "options_reduced_motion", "options_large_glyphs"})
        secure().SetInt(key, 1);
    // Text size is a choice, not a switch: 0 gives a scale of 1 and 1 gives kLargeTextScale.
    secure().SetInt("options_text_size", 1);
    eng::World world(eng::Services{});
    Options::Bind(world);
    Start();
    const RoundComfort c = Options::Comfort();
    EXPECT_TRUE(c.relaxedPace);
    EXPECT_TRUE(c.largeGlyphs);
    // Nothing was stored for this one, so it must stay off while its neighbours are on.
    EXPECT_FALSE(c.leftHanded);
    EXPECT_TRUE(world.ReducedMotion());
    // Reduced motion also reaches the scheduler, whose tweens then jump to their end.
    EXPECT_TRUE(world.scheduler().TweensJump());
    EXPECT_EQ(world.TextScale(), Options::kLargeTextScale);

    Options::reducedMotion->SetValue(false, false);
    Options::textSize->SetValue(0, false);
    Options::RefreshOptionsStatic();
    EXPECT_FALSE(world.scheduler().TweensJump()) << "applies at once";
    EXPECT_EQ(world.TextScale(), 1.f);
}

}  // namespace
