/*
 * Links the buttons of the options board to their actions and writes the current settings into its
 * switches and texts. A tap arrives as a named handler, plays the button sound and usually goes on
 * to Options, which stores the change and calls UpdateOptionsBoard back. The board therefore keeps
 * no settings of its own. The toggle, language and close handlers use Options::instance unchecked,
 * so an Options component has to be alive while they can be pressed.
 */
#include "social/OptionsPanel.h"

#include <utility>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "quests/GCenter.h"
#include "social/Options.h"
#include "social/RateUsPoupup.h"
#include "social/SocialManager.h"

namespace {

void Sound(const std::string& name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

// Expects exactly two nodes, the "off" picture and then the "on" picture; a list of another size
// is ignored. SetActive is called only on a node whose state has to change. With on true, node 1
// is shown and node 0 hidden.
void Show(const std::vector<eng::Node*>& pair, bool on) {
    if (pair.size() != 2) return;
    if (pair[1]->activeSelf() != on) pair[1]->SetActive(on);
    if (pair[0]->activeSelf() == on) pair[0]->SetActive(!on);
}

// The board's buttons, as the scene data names their handlers.
const std::pair<const char*, void (OptionsPanel::*)()> kHandlers[] = {
    {"OptionsPanel.ToggleSFXVolume", &OptionsPanel::ToggleSFXVolume},
    {"OptionsPanel.ToggleMusicVolume", &OptionsPanel::ToggleMusicVolume},
    {"OptionsPanel.ToggleNotifications", &OptionsPanel::ToggleNotifications},
    {"OptionsPanel.LerpToNextLanguage", &OptionsPanel::LerpToNextLanguage},
    {"OptionsPanel.LerpToPreviousLanguage", &OptionsPanel::LerpToPreviousLanguage},
    {"OptionsPanel.ToggleGPALog", &OptionsPanel::ToggleGPALog},
    {"OptionsPanel.OpenMoreGamesURL", &OptionsPanel::OpenMoreGamesURL},
    {"OptionsPanel.OpenRanking", &OptionsPanel::OpenRanking},
    {"OptionsPanel.RateApp", &OptionsPanel::RateApp},
    {"OptionsPanel.Close", &OptionsPanel::Close}};

// Buttons that act on the options themselves.
const std::pair<const char*, void (Options::*)()> kOptionsHandlers[] = {
    {"OptionsPanel.ClickVersion", &Options::ClickVersion},
    {"OptionsPanel.ClickPrivacyPolicy", &Options::ClickPrivacyPolicy},
    {"OptionsPanel.ClickSupport", &Options::ClickSupport}};

}  // namespace

eng::FieldTable<OptionsPanel> OptionsPanel::Fields() {
    using eng::Need;
    // The strings are the field names in the scene data. iosRestorePanel is the one entry not
    // marked required, so it may stay null and is checked before use.
    return {{"gamecenterPanelTitleText", &OptionsPanel::gamecenterPanelTitleText, Need::required},
            {"idText", &OptionsPanel::idText, Need::required},
            {"versionText", &OptionsPanel::versionText, Need::required},
            {"languageSelectedText", &OptionsPanel::languageSelectedText, Need::required},
            {"sfxSlider", &OptionsPanel::sfxSlider, Need::required},
            {"musicSlider", &OptionsPanel::musicSlider, Need::required},
            {"notificationsSlider", &OptionsPanel::notificationsSlider, Need::required},
            {"gPASliderButton", &OptionsPanel::gPASliderButton, Need::required},
            {"iosRestorePanel", &OptionsPanel::iosRestorePanel}};
}

void OptionsPanel::Awake() {
    // A second board registers nothing, so the handlers keep pointing at the first one.
    if (instance) return;
    instance = this;
    for (auto [name, method] : kHandlers)
        eng::Handlers::Register(name, [this, method = method](const std::string&) { (this->*method)(); });
    for (auto [name, method] : kOptionsHandlers)
        eng::Handlers::Register(name, [method = method](const std::string&) {
            Sound(SoundEvents::button);
            // Options::instance is looked up at the press, not at registration, so the two
            // components may start in either order. Without one, only the sound plays.
            if (Options::instance) (Options::instance->*method)();
        });
    eng::Handlers::Register("OptionsPanel.Like", [this](const std::string& app) { Like(app); });
}

void OptionsPanel::OnDestroy() {
    // A duplicate that registered nothing must not remove the first board's handlers.
    if (instance != this) return;
    for (auto [name, method] : kHandlers) eng::Handlers::Unregister(name);
    for (auto [name, method] : kOptionsHandlers) eng::Handlers::Unregister(name);
    eng::Handlers::Unregister("OptionsPanel.Like");
    instance = nullptr;
}

// Reads everything afresh from Options, GCenter and the localization, so it can be called at any
// time after Options::Initialize has created the values.
void OptionsPanel::UpdateOptionsBoard() {
    gamecenterPanelTitleText->text = Options::Gcen();
    Show(sfxSlider, Options::sfx->content());
    Show(musicSlider, Options::music->content());
    Show(notificationsSlider, Options::notificationsEnabled->content());
    languageSelectedText->text = Localization::GetText("languages", Options::LanguageInUse());
    // Shows the real login state and not the stored "connected" value, so a login that failed or
    // is still pending appears as off.
    Show(gPASliderButton, GCenter::ready && GCenter::logged);
    versionText->text = Options::ApplicationVersion();
    idText->text = Options::ControlString();
    if (iosRestorePanel) iosRestorePanel->SetActive(false);
}

// Writes just the two texts on this board that follow the language directly. It reads
// LanguageInUse, so it has to come after the language was changed.
void OptionsPanel::UpdateLanguageSelected() {
    languageSelectedText->text = Localization::GetText("languages", Options::LanguageInUse());
    gamecenterPanelTitleText->text = Options::Gcen();
}

void OptionsPanel::ToggleSFXVolume() {
    Sound(SoundEvents::button);
    Options::instance->ToggleSFXVolume();
}

void OptionsPanel::ToggleMusicVolume() {
    Sound(SoundEvents::button);
    Options::instance->ToggleMusicVolume();
    // Options::RefreshOptionsStatic applies only the effects volume, so the music volume is set
    // here, after the flip, from the new value.
    TazzoAudio::musicVolume = Options::music->content() ? 1.f : 0.f;
}

void OptionsPanel::ToggleNotifications() {
    Sound(SoundEvents::button);
    Options::instance->ToggleNotifications();
}

void OptionsPanel::LerpToNextLanguage() {
    Sound(SoundEvents::button);
    Options::instance->NextLanguage();
    UpdateLanguageSelected();
}

void OptionsPanel::LerpToPreviousLanguage() {
    Sound(SoundEvents::button);
    Options::instance->PreviousLanguage();
    UpdateLanguageSelected();
}

// Options asks GCenter to log in or out and then redraws. If the login finishes later, the switch
// follows at the next redraw.
void OptionsPanel::ToggleGPALog() {
    Sound(SoundEvents::button);
    Options::instance->ToggleGPALog();
}

void OptionsPanel::OpenMoreGamesURL() {
    Sound(SoundEvents::button);
    Options::OpenMoreGamesURL();
}

void OptionsPanel::OpenRanking() {
    Sound(SoundEvents::button);
    GCenter::ShowLeaderboard();
}

void OptionsPanel::RateApp() {
    Sound(SoundEvents::button);
    Sound(SoundEvents::popup);
    // The origin "options" makes the popup leave out its "never" button and centre "later".
    RateUsPoupup::Show("options");
}

// With no connection or no platform the tap only makes its sound. UrlClick is not reached, so the
// network is not marked as liked either.
void OptionsPanel::Like(const std::string& app) {
    Sound(SoundEvents::button);
    eng::Platform* platform = GetWorld().services().platform;
    if (platform && platform->InternetReachable()) SocialManager::UrlClick(app);
}

// Hides the popup through Options, which owns its node; the board and its handlers stay registered
// for the next opening.
void OptionsPanel::Close() {
    Sound(SoundEvents::button);
    Options::instance->Close();
}
