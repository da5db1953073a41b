/*
 * Shows the rate-us popup and carries out its three answers. Show finds the scene's instance and
 * Prepare sets the popup up for whoever asked: offers from the game get a "never" button, the
 * options' rate button does not. Rate opens the store page through SocialManager, while "later"
 * and "never" both end in Close. What must outlast the popup is kept in GeneralStats.
 */
#include "social/RateUsPoupup.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "skins/SkinsController.h"
#include "social/Options.h"
#include "social/SkinnedFigure.h"
#include "social/SocialManager.h"

namespace {
// Used twice, for the outfit the figure shows and for the one Callback puts on, so the player gets
// what was pictured.
constexpr int32_t kRewardSkin = 42;
constexpr float kFigureScale = 1.3f;
constexpr float kLaterBesideNever = -160;  // canvas units; alone, "later" is centred
}  // namespace

eng::FieldTable<RateUsPoupup> RateUsPoupup::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &RateUsPoupup::loader},
            {"popup", &RateUsPoupup::popup, Need::required},
            {"catTransform", &RateUsPoupup::catTransform, Need::required},
            {"dontShowButton", &RateUsPoupup::dontShowButton, Need::required},
            {"laterButton", &RateUsPoupup::laterButton, Need::required}};
}

// Any origin except "options" counts as an offer: "newSkin" passes true for forced, "options"
// passes false. Without an instance the request is logged and dropped.
void RateUsPoupup::Show(const std::string& origin) {
    if (!instance) {
        eng::Log::Write("[RATEUS] no rate-us popup in the scene; asked by " + origin);
        return;
    }
    instance->Prepare(origin != "options", origin);
}

void RateUsPoupup::Awake() {
    instance = this;
    eng::Handlers::Register("RateUsPoupup.Rate", [this](const std::string&) { Rate(); });
    // "Later" passes false, so an options popup underneath stays open.
    eng::Handlers::Register("RateUsPoupup.Later", [this](const std::string&) { Close(false); });
    eng::Handlers::Register("RateUsPoupup.Never", [this](const std::string&) { DontShowAgain(); });
    // The popup's first activation turns the automatic offers off. Applied at start-up, so
    // the first press of the options' rate button shows the popup instead of closing it.
    if (GeneralStats::showRateUs && GeneralStats::showRateUs->content())
        GeneralStats::showRateUs->SetValue(false, false);
    popup->SetActive(false);
}

void RateUsPoupup::OnDestroy() {
    // Only the current instance removes the handlers; an older one would take away those of its
    // successor.
    if (instance != this) return;
    for (const char* name : {"RateUsPoupup.Rate", "RateUsPoupup.Later", "RateUsPoupup.Never"})
        eng::Handlers::Unregister(name);
    instance = nullptr;
}

bool RateUsPoupup::Shown() const {
    return popup->activeSelf();
}

// forced decides only whether "never" is offered and where "later" stands; the popup opens either
// way. The showing is recorded in rateUsShowed when that value exists.
void RateUsPoupup::Prepare(bool forced, const std::string& from) {
    origin = from;
    popup->SetActive(true);
    if (GeneralStats::rateUsShowed) GeneralStats::rateUsShowed->SetValue(true, false);
    // The figure is built at the first opening and kept, so reopening does not add a second one to
    // catTransform.
    if (!chef)
        chef = CreateSkinnedFigure(0, *catTransform, "StoreOptionsSpriteRenderers", *loader, kFigureScale,
                                   kRewardSkin);
    dontShowButton->SetActive(forced);
    // Set at each opening, since the same popup serves both layouts: -160 beside "never", 0 when
    // alone.
    laterButton->EnsureRect().anchoredPosition.x = forced ? kLaterBesideNever : 0;
}

void RateUsPoupup::Rate() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    eng::Platform* platform = GetWorld().services().platform;
    // Offline or without a platform nothing opens, and as UrlClick also sets wasRateMade, no
    // rating is recorded.
    if (platform && platform->InternetReachable()) SocialManager::UrlClick("rate");
}

void RateUsPoupup::Callback() {
    // The outfit is put on before the panels refresh, so that they draw the new one. Needs a live
    // SkinsController.
    SkinsController::instance->Wear(kRewardSkin);
    SkinsController::instance->RefreshPanels();
    Close(true);
    TazzoAudio::WEvent(SoundEvents::wee, 0, 1, 1);
}

// force also closes the options popup if it is open, returning the player to what lies behind
// both. The button sound plays in either case.
void RateUsPoupup::Close(bool force) {
    popup->SetActive(false);
    if (force && Options::instance && Options::instance->Shown()) Options::instance->Close();
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
}

// The stored choice is skipped if the value does not exist, but the popup closes all the same.
void RateUsPoupup::DontShowAgain() {
    if (GeneralStats::showRateUs) GeneralStats::showRateUs->SetValue(false, false);
    Close(false);
}
