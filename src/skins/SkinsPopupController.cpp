/*
 * Sells one locked skin at a time, found by its display position rather than its id.
 * PrepareForSkin stores that position and redraws the popup; buying and stepping read the stored
 * position back, so a skin has to be prepared before either runs. Prices, locks and wearing come
 * from SkinsController, balances and unlock flags from GeneralStats, and the screen above hears of
 * the results through SkinsEvents. A granted reward skin takes a shorter path that charges nothing
 * and ends in the same Close.
 */
#include "skins/SkinsPopupController.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "quests/QuestController.h"
#include "round/ConfetiController.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinPanel.h"
#include "skins/SkinsController.h"
#include "skins/SkinsEvents.h"

eng::FieldTable<SkinsPopupController> SkinsPopupController::Fields() {
    using eng::Need;
    return {{"popup", &SkinsPopupController::popup, Need::required},
            {"chef", &SkinsPopupController::chef, Need::required},
            {"description", &SkinsPopupController::description, Need::required},
            {"buyButton", &SkinsPopupController::buyButton, Need::required},
            {"buyPrice", &SkinsPopupController::buyPrice, Need::required},
            {"buyCurrency", &SkinsPopupController::buyCurrency, Need::required},
            {"currencyNormal", &SkinsPopupController::currencyNormal, Need::required},
            {"currencyHard", &SkinsPopupController::currencyHard, Need::required}};
}

void SkinsPopupController::Awake() {
    // The lambdas hold this, so OnDestroy has to drop the same names; a new handler needs a line
    // in both places.
    eng::Handlers::Register("SkinsPopupController.Button", [this](const std::string&) { Button(); });
    eng::Handlers::Register("SkinsPopupController.Next", [this](const std::string&) { Next(); });
    eng::Handlers::Register("SkinsPopupController.Prev", [this](const std::string&) { Prev(); });
    eng::Handlers::Register("SkinsPopupController.Close", [this](const std::string&) { Close(); });
}

void SkinsPopupController::OnDestroy() {
    for (const char* h : {"SkinsPopupController.Button", "SkinsPopupController.Next",
                          "SkinsPopupController.Prev", "SkinsPopupController.Close"})
        eng::Handlers::Unregister(h);
}

bool SkinsPopupController::Shown() const {
    return popup->activeSelf();
}

int32_t SkinsPopupController::GetActualSkin() const {
    return SkinsController::instance->skinPositionDictionary.at(actualSkinPosition);
}

void SkinsPopupController::PrepareForSkin(int32_t index) {
    // Stored first, because GetActualSkin below reads it to find the id; set later, the popup
    // would show the previous skin.
    actualSkinPosition = index;
    popup->SetActive(true);
    SkinsEvents::popupShown.Emit(true);
    const SkinsController& skins = *SkinsController::instance;
    const int32_t id = GetActualSkin();
    chef->SetSkin(id);
    chef->RefreshState();
    description->text = Localization::GetText("skin_texts", 0);
    const int32_t cost = skins.skinsPricesDictionary.at(id);
    // A negative price marks a skin that is not sold, so its button goes; a price of 0 keeps the
    // button.
    buyButton->SetActive(cost >= 0);
    buyPrice->text = std::to_string(cost);
    buyCurrency->sprite = skins.priceIsSoftDictionary.at(id) ? currencyNormal : currencyHard;
}

void SkinsPopupController::Button() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    SkinsController& skins = *SkinsController::instance;
    const int32_t id = GetActualSkin();
    const int32_t cost = skins.skinsPricesDictionary.at(id);
    // Asked again at the press: once the skin is unlocked, another press charges nothing.
    if (cost < 0 || !skins.SkinLocked(id)) return;
    const bool soft = skins.priceIsSoftDictionary.at(id);
    // One reference serves both the check and the deduction, so they cannot fall on different
    // currencies.
    PrefInt& balance = soft ? *GeneralStats::coins : *GeneralStats::hardCoins;
    // A balance equal to the cost is enough: 300 against 300 leaves 0. When short, nothing has
    // been written yet and the popup stays open.
    if (balance.content() < cost) {
        SkinsEvents::storeAsked.Emit();
        return;
    }
    // The balance and the unlock flag are written before the signals and the achievement check,
    // which would otherwise see the state before the purchase.
    balance.SetValue(balance.content() - cost, false);
    (*GeneralStats::skinsUnlocked)[size_t(id)].SetValue(true, false);
    SkinsEvents::coinsChanged.Emit();
    skins.Wear(id);
    skins.RefreshPanels();
    Close();
    SkinsEvents::bought.Emit();
    TazzoAudio::WEvent(SoundEvents::wee, 0, 1, 1);
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    SkinsEvents::changed.Emit();
}

void SkinsPopupController::Step(int32_t step) {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    const SkinsController& skins = *SkinsController::instance;
    const int32_t n = int32_t(skins.skinsIndex.size());
    int32_t p = actualSkinPosition;
    // At most n tries, the last of which is the starting position itself; with no skins the loop
    // is skipped, so the remainder is never taken by 0.
    for (int32_t i = 0; i < n; ++i) {
        // C++ keeps the sign of the dividend, so the sum is needed to wrap backwards: from 0 by -1
        // with n = 5, -1 + 5 gives 4.
        p = ((p + step) % n + n) % n;
        const int32_t id = skins.skinPositionDictionary.at(p);
        if (skins.SkinLocked(id) && skins.skinsPricesDictionary.at(id) >= 0) {
            PrepareForSkin(p);
            return;
        }
    }
    PrepareForSkin(actualSkinPosition);
}

void SkinsPopupController::Next() {
    Step(1);
}

void SkinsPopupController::Prev() {
    Step(-1);
}

void SkinsPopupController::Close() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    popup->SetActive(false);
    SkinsEvents::popupShown.Emit(false);
}

void SkinsPopupController::ZibbleCallback() {
    WearReward(SkinCatalogue::zibbleSkin);
}

void SkinsPopupController::QuillonCallback() {
    WearReward(SkinCatalogue::quillonSkin);
}

// Expects the skin to be granted already: this method writes no unlock flag and touches no
// balance.
void SkinsPopupController::WearReward(int32_t skin) {
    SkinsController& skins = *SkinsController::instance;
    skins.Wear(skin);
    skins.RefreshPanels();
    Close();
    if (ConfetiController::instance) ConfetiController::instance->Play();
    SkinsEvents::rewardWorn.Emit();
    TazzoAudio::WEvent(SoundEvents::wee, 0, 1, 1);
}
