/*
 * Presents one reward at a time and offers extra currency for a rewarded video. PrepareFor stores
 * the request, opens the popup and starts the coin flight; ADbtn passes on a callback that pays
 * the bonus and then closes, and Close emits the signals other screens react to. These steps share
 * the request fields, which a new PrepareFor overwrites.
 */
#include "game/shared/CoinsPopup.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/CoinsController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "services/PublisherSDK.h"
#include "services/RewardedVideo.h"

eng::FieldTable<CoinsPopup> CoinsPopup::Fields() {
    return {{"coinsController", &CoinsPopup::coinsController},
            {"popup", &CoinsPopup::popup},
            {"coinSpriteRenderer", &CoinsPopup::coinSpriteRenderer},
            {"normalCoinSprite", &CoinsPopup::normalCoinSprite},
            {"hardCoinSprite", &CoinsPopup::hardCoinSprite},
            {"topText", &CoinsPopup::topText},
            {"coinNumberText", &CoinsPopup::coinNumberText},
            {"videoButton", &CoinsPopup::videoButton},
            {"niceButton", &CoinsPopup::niceButton},
            {"Abutton", &CoinsPopup::Abutton},
            {"CloseButton", &CoinsPopup::CloseButton}};
}

namespace {

// Awake uses these by position, and OnDestroy unregisters the whole list because the handlers
// capture this object.
const char* const kHandlers[] = {"CoinsPopup.Close", "CoinsPopup.ADbtn"};

void Show(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void CoinsPopup::Awake() {
    instance = this;
    eng::Handlers::Register(kHandlers[0], [this](const std::string&) { Close(); });
    eng::Handlers::Register(kHandlers[1], [this](const std::string&) { ADbtn(); });
}

void CoinsPopup::OnDestroy() {
    for (const char* name : kHandlers) eng::Handlers::Unregister(name);
    GetWorld().scheduler().StopAll(this);
    if (instance == this) instance = nullptr;
}

void CoinsPopup::PrepareFor(bool _softCoin, int32_t _qty, std::function<void()> _specialEventCallback,
                            bool video, bool ISQuest, bool IsAchievement) {
    softCoin = _softCoin;
    qty = _qty;
    specialEventcallback = std::move(_specialEventCallback);
    IsQ = ISQuest;
    IsA = IsAchievement;
    Show(popup, true);
    shown.Emit(true);
    // Must run before StartAnim below: it sets the layer and order the new sprites take, and
    // resets the counters to the stored balances they climb from.
    OnShown();

    const int32_t coinType = softCoin ? 0 : 1;
    if (coinSpriteRenderer) {
        coinSpriteRenderer->sprite = softCoin ? normalCoinSprite : hardCoinSprite;
        if (coinsController)
            coinsController->StartAnim(coinType, eng::WorldPointOf(coinSpriteRenderer->GetNode()), qty,
                                       false);
    }
    if (topText) topText->text = Localization::GetText("coins_popup", softCoin ? 1 : 0);
    if (coinNumberText)
        coinNumberText->text =
            std::to_string(qty) + " " + Localization::GetText("store_menu", softCoin ? 1 : 2);
    Show(Abutton, IsAchievement);
    Show(videoButton, video || ISQuest);
    // With no flag set this is the only one of the three buttons; a special-event callback adds it
    // to whatever the flags show.
    Show(niceButton, !(video || ISQuest || IsAchievement) || specialEventcallback != nullptr);
}

void CoinsPopup::OnShown() {
    if (eng::Renderer* renderer = GetWorld().services().renderer)
        PublisherSDK::GetInstance().NonCoveredInterstitialAds(float(renderer->OutputSize().x), 960);
    // A moment to see the reward before it can be dismissed.
    Show(CloseButton, false);
    // A timer left from an earlier showing would reveal the button too soon: if the popup reopened
    // 1.5 s later, it would fire after 0.5 s. Unscaled time keeps the wait running while game time
    // is paused.
    GetWorld().scheduler().StopAll(this);
    GetWorld().scheduler().DelayedCall(
        this, kCloseDelay, [this] { Show(CloseButton, true); }, eng::TimeMode::Unscaled);
    if (coinsController) coinsController->Initialize("Popups", 10);
}

void CoinsPopup::ADbtn() {
    if (!IsQ && !IsA) return;
    // Copied because another PrepareFor could replace the request before the callback runs. If
    // both flags are set, the quest payment wins.
    const bool quest = IsQ;
    const int32_t amount = qty;
    PayAfterRewardedVideo(
        *this,
        [this, quest, amount] {
            // A quest pays the quantity in coins; an achievement pays four times the quantity in
            // gems, so 10 pays 40. The balance is credited before VideoBonus so that counters
            // reading it already include the bonus.
            if (quest) {
                GeneralStats::AddCoins(amount);
                VideoBonus(0, amount);
            } else {
                GeneralStats::AddHardCoins(4 * amount);
                VideoBonus(1, amount);
            }
        },
        "播放广告");
}

void CoinsPopup::VideoBonus(int32_t coinType, int32_t amount) {
    bonusPaid.Emit(coinType, videoButton ? eng::WorldPointOf(*videoButton) : eng::WorldPointOf(GetNode()),
                   amount);
    Close();
}

void CoinsPopup::Close() {
    PublisherSDK::GetInstance().DestroyAds(PublisherSDK::kBannerAdType);
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    Show(popup, false);
    shown.Emit(false);
    // Stopped before the closing signals: a listener may call PrepareFor again, and the timer that
    // starts must survive.
    GetWorld().scheduler().StopAll(this);
    closed.Emit();
    settled.Emit();
}
