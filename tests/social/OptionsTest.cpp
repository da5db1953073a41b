#include "social/Options.h"

#include "../persistence/StoreFixture.h"
#include "audio/TazzoAudio.h"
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
        steps.options = Options::Initialize;
        SaveCentral::Initialize(steps);
    }
};

TEST_F(OptionsTest, AFreshInstallHasEverythingOnAndTheDeviceLanguage) {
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
    Options::RefreshOptionsStatic();
    EXPECT_EQ(TazzoAudio::sfxVolume, 1.f);
}

TEST_F(OptionsTest, TheLocalizationLoadsTheStoredLanguageOrTheDeviceOneForMinusOne) {
    for (auto [stored, loaded] : {std::pair{5, 5}, std::pair{0, 0}, std::pair{-1, 3}}) {
        Options::Reset();
        Localization::Bind(nullptr, "German", nullptr);
        Restart();
        secure().SetInt("options_language", stored);
        Start();
        Localization::Initialize();
        EXPECT_EQ(Localization::currentLang, loaded) << stored;
    }
}

}  // namespace
