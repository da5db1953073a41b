/*
 * Keeps the player's settings as saved values and applies them to the sound, the bound world and
 * the localization. Initialize creates the values and must run before a toggle, SetLanguage or
 * RefreshOptionsStatic, which use them unchecked. A tap flips a stored value, then RefreshOptions
 * applies the settings and has the board redraw from them, so the board keeps no copy. Bind can
 * come before or after Initialize: without a world, the motion and text size wait for the next
 * refresh.
 */
#include "social/Options.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/PublisherSdk.h"
#include "engine/Scheduler.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "persistence/SaveCentral.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/PublisherSDK.h"
#include "services/Vantor.h"
#include "social/ComfortPage.h"
#include "social/OptionsPanel.h"
#include "social/RateUsPoupup.h"

namespace {

using MergeType = Pref::MergeType;

// Language indices run from 0 to 9. They also pick the entry of the "languages" texts that the
// board shows as the language's name.
constexpr int32_t kLanguages = 10;
// The studio's page in the app store, unless the remote configuration says otherwise.
constexpr const char* kBrivoStore = "https://play.google.com/store/apps/dev?id=tuppino.studio";

// The save is given the object itself. Returning the unique_ptr moves only the ownership, so the
// object keeps its address.
template <class T>
std::unique_ptr<T> Registered(std::unique_ptr<T> pref) {
    SaveCentral::AddPref(*pref);
    return pref;
}

std::unique_ptr<PrefBool> Switch(const char* key, bool on = true) {
    return Registered(std::make_unique<PrefBool>(key, MergeType::Local, on, true));
}

// Not owned. Null until Bind and again after Reset, so each use checks it first.
eng::World* boundWorld = nullptr;

// A value that does not exist yet counts as off, even for a switch whose default is on.
bool On(const std::unique_ptr<PrefBool>& pref) {
    return pref && pref->content();
}

void Flip(PrefBool& pref) {
    pref.SetValue(!pref.content(), false);
}

// Replaces the first "{0}" only, and returns a text without one unchanged. For example, "No {0}
// id" with "Games" becomes "No Games id".
std::string Filled(const std::string& text, const std::string& value) {
    std::string out = text;
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

}  // namespace

eng::FieldTable<Options> Options::Fields() {
    using eng::Need;
    return {{"popup", &Options::popup, Need::required},
            {"SupportBtn", &Options::SupportBtn, Need::required},
            {"board", &Options::board, Need::required}};
}

void Options::Initialize() {
    sfx = Switch("options_sfx");
    music = Switch("options_music");
    connected = Switch("options_connected");
    notificationsEnabled = Switch("options_notifications");
    // The default is read from Localization::GetLang() before the language source is set below, so
    // it does not come from the value being created.
    language = Registered(
        std::make_unique<PrefInt>("options_language", MergeType::Local, Localization::GetLang(), true));
    relaxedPace = Switch("options_relaxed_pace", false);
    reducedMotion = Switch("options_reduced_motion", false);
    leftHanded = Switch("options_left_handed", false);
    largeGlyphs = Switch("options_large_glyphs", false);
    textSize = Registered(std::make_unique<PrefInt>("options_text_size", MergeType::Local, 0, true));
    // From this line on, the localization asks LanguageInUse for the language, so the language
    // value has to exist already.
    Localization::SetLanguageSource(LanguageInUse);
    RefreshOptionsStatic();
}

// Works before Initialize and after Reset too: a missing value is treated like a stored -1 and
// gives Localization::GetLang().
int32_t Options::LanguageInUse() {
    const int32_t stored = language ? language->content() : -1;
    return stored == -1 ? Localization::GetLang() : stored;
}

void Options::Bind(eng::World& world) {
    boundWorld = &world;
    // What the comfort settings hold and what the world does with them.
    eng::StateReport::Register("comfort", [] {
        nlohmann::json j;
        j["relaxedPace"] = On(relaxedPace);
        j["reducedMotion"] = On(reducedMotion);
        j["leftHanded"] = On(leftHanded);
        j["largeGlyphs"] = On(largeGlyphs);
        j["textSize"] = textSize ? textSize->content() : 0;
        j["pageOpen"] = ComfortPage::instance != nullptr;
        // The world's own figures are added only while one is bound. Set beside the stored values,
        // they show whether a setting has reached the world.
        if (boundWorld) {
            j["worldReducedMotion"] = boundWorld->ReducedMotion();
            j["textScale"] = boundWorld->TextScale();
            j["longestTween"] = boundWorld->scheduler().LongestTween();
        }
        return j;
    });
}

// Sets the effects volume even without a world, then stops. A text size of 1 gives the scale 1.25;
// any other stored number gives 1. The music volume is not touched:
// OptionsPanel::ToggleMusicVolume sets it after its own flip.
void Options::RefreshOptionsStatic() {
    TazzoAudio::sfxVolume = sfx->content() ? 1.f : 0.f;
    if (!boundWorld) return;
    boundWorld->SetReducedMotion(On(reducedMotion));
    boundWorld->SetTextScale(textSize && textSize->content() == 1 ? kLargeTextScale : 1.f);
}

// Returns a copy of the values as they are now, so later toggles do not change it. Reduced motion
// and text size are left out because RefreshOptionsStatic gives them to the world.
RoundComfort Options::Comfort() {
    RoundComfort c;
    c.relaxedPace = On(relaxedPace);
    c.leftHanded = On(leftHanded);
    c.largeGlyphs = On(largeGlyphs);
    return c;
}

// Afterwards the switches read as off and LanguageInUse falls back to Localization::GetLang(),
// until Initialize runs again. The "comfort" section goes as well, and Bind has to be called again
// to bring it back.
void Options::Reset() {
    sfx.reset();
    music.reset();
    connected.reset();
    notificationsEnabled.reset();
    language.reset();
    relaxedPace.reset();
    reducedMotion.reset();
    leftHanded.reset();
    largeGlyphs.reset();
    textSize.reset();
    boundWorld = nullptr;
    eng::StateReport::Unregister("comfort");
    onVersion = false;
    instance = nullptr;
    Localization::SetLanguageSource(nullptr);
}

// The latest component to start becomes the instance. Its handler and report capture this, so
// OnDestroy has to remove them.
void Options::Awake() {
    instance = this;
    eng::Handlers::Register("Options.Show", [this](const std::string&) {
        TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
        Show();
    });
    eng::StateReport::Register("options", [this] { return Report(); });
}

// Missing switches and a missing rate-us popup are reported as off or empty. The board, its texts
// and SupportBtn are used unchecked, which relies on the scene having set them.
nlohmann::json Options::Report() const {
    auto on = [](const std::unique_ptr<PrefBool>& p) { return p && p->content(); };
    const RateUsPoupup* rate = RateUsPoupup::instance;
    return {{"shown", Shown()},
            {"sfx", on(sfx)},
            {"music", on(music)},
            {"notifications", on(notificationsEnabled)},
            {"connected", on(connected)},
            {"language", LanguageInUse()},
            {"languageText", board->languageSelectedText->text},
            {"versionText", board->versionText->text},
            {"identityText", board->idText->text},
            {"support", SupportBtn->activeSelf()},
            {"rateUs",
             {{"shown", rate && rate->Shown()},
              {"origin", rate ? rate->origin : ""},
              {"never", rate && rate->dontShowButton->activeSelf()}}}};
}

void Options::OnDestroy() {
    // A component that is no longer the instance leaves without unregistering, since the names may
    // by now belong to its successor.
    if (instance != this) return;
    eng::Handlers::Unregister("Options.Show");
    eng::StateReport::Unregister("options");
    instance = nullptr;
}

void Options::Show() {
    popup->SetActive(true);
    // Redraws the board on each opening, because the games-service login and the ids can change
    // while the popup is closed.
    RefreshOptions();
    // SupportBtn keeps its previous state until one of the two callbacks runs. Success stores the
    // contact that ClickSupport later passes on; failure hides the button but leaves the old
    // contact in text.
    PublisherSDK::GetInstance().CSContactInformationAPI(
        {[this](const std::string& contact) {
             text = contact;
             SupportBtn->SetActive(true);
         },
         [this](const std::string&) { SupportBtn->SetActive(false); }});
}

bool Options::Shown() const {
    return popup->activeSelf();
}

void Options::Close() {
    popup->SetActive(false);
}

void Options::RefreshOptions() {
    RefreshOptionsStatic();
    board->UpdateOptionsBoard();
}

void Options::ToggleSFXVolume() {
    Flip(*sfx);
    RefreshOptions();
}

void Options::ToggleMusicVolume() {
    Flip(*music);
    RefreshOptions();
}

void Options::ToggleNotifications() {
    Flip(*notificationsEnabled);
    RefreshOptions();
}

void Options::ToggleGPALog() {
    // Stores the state the tap asks for, taken from the actual login and not from the old stored
    // value. It is read before Toggle, which may change logged.
    connected->SetValue(!GCenter::logged, false);
    GCenter::Toggle();
    RefreshOptions();
}

// Wraps at the end: from 9, (9 + 1) % 10 gives 0.
void Options::NextLanguage() {
    SetLanguage((LanguageInUse() + 1) % kLanguages);
}

// Adding kLanguages first keeps the left side of % from going negative: from 0, (0 + 10 - 1) % 10
// gives 9, whereas -1 % 10 would stay -1.
void Options::PreviousLanguage() {
    SetLanguage((LanguageInUse() + kLanguages - 1) % kLanguages);
}

// The order matters. The value is stored first because the localization's source reads it; the
// texts and quests are then rebuilt in the new language, and listeners of languageChanged are told
// only after that. The index is not range-checked; the two callers above keep it within 0 to 9.
void Options::SetLanguage(int32_t index) {
    language->SetValue(index, false);
    Localization::Initialize();
    LocalizedText::RefreshAll();
    if (QuestController::instance) {
        QuestController::instance->LoadQuests();
        QuestController::instance->RefreshAchievementsPanel(false);
    }
    languageChanged.Emit();
    RefreshOptions();
}

// Redraws the board alone, as no stored setting changes. onVersion stays set until Reset, so
// closing the popup does not bring back the "Version" spelling.
void Options::ClickVersion() {
    onVersion = true;
    board->UpdateOptionsBoard();
}

void Options::ClickPrivacyPolicy() {
    PublisherSDK::GetInstance().PrivacyPolicy();
}

void Options::ClickSupport() {
    // Titled in the player's language ("Support"), not with the publisher's fixed Chinese title.
    PublisherSDK::GetInstance().CSContactInformationDialog(Localization::GetText("options_menu", 6), text);
}

// Static, so it reaches the platform through the instance; with no instance or no platform it logs
// and opens nothing. The built-in address serves twice, as the variable's default and when GetVar
// returns null.
void Options::OpenMoreGamesURL() {
    ServerString* address = ServerConfigs::GetVar("brivoStore", std::string(kBrivoStore), ProviderType::Any);
    eng::Platform* platform = instance ? instance->GetWorld().services().platform : nullptr;
    if (!platform) {
        eng::Log::Write("[OPTIONS] no platform to open the store page");
        return;
    }
    platform->OpenUrl(address ? address->content() : kBrivoStore);
}

void Options::ShowRankings() {
    GCenter::ShowLeaderboard();
}

// Without a platform the number is left empty, which gives "Version  - Android".
std::string Options::ApplicationVersion() {
    eng::Platform* platform = instance ? instance->GetWorld().services().platform : nullptr;
    return std::string(onVersion ? "VERSION " : "Version ") + (platform ? platform->AppVersion() : "") +
           " - Android";
}

std::string Options::Gcen() {
    return Localization::GetText("options_menu", 7);
}

// Builds the id line, then one or two lines for the games service. If the current id (gsId)
// differs from the stored one (gc_id), both are listed, current first; if they are equal, one line
// is enough. Each empty id is replaced by a "cloud_messages" text naming the service. With id
// "A1", no current id and "G7" stored, the lines are "Id: A1", message 1 and "G7".
std::string Options::ControlString() {
    const std::string id = Vantor::id ? Vantor::id->content().value_or("") : "";
    const std::string gcId = Vantor::gc_id ? Vantor::gc_id->content().value_or("") : "";
    const std::string gsId = GCenter::Id();
    auto cloud = [](int entry) { return Filled(Localization::GetText("cloud_messages", entry), Gcen()); };
    std::string out = "Id: " + (id.empty() ? cloud(0) : id) + "\n";
    if (gsId != gcId) {
        out += (gsId.empty() ? cloud(1) : gsId) + "\n";
        out += gcId.empty() ? cloud(2) + "\n" : gcId + "\n";
    } else {
        // Both ids are equal here, so testing gcId covers gsId too. A real id ends the text
        // without a line break.
        out += gcId.empty() ? cloud(1) + "\n" : gcId;
    }
    return out;
}
