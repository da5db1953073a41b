/*
 * Runs one popup in two forms, for a won skin or a new chef, and pays one hard coin for a share
 * while dailyShareGemClaimed is unset. PrepareForSkin and PrepareForChef both open it through
 * Prepare, then record the form in `skin` and the item in actualIndex. Share and Close read that
 * state to choose the chef to share and the step after closing, so one of the two must have run
 * first.
 */
#include "results/NewSkinPopupController.h"

#include <string>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/ChefController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "results/ClienchefsGameOverController.h"
#include "results/ResultsEvents.h"
#include "round/ConfetiController.h"

eng::FieldTable<NewSkinPopupController> NewSkinPopupController::Fields() {
    return {{eng::fromLoader, &NewSkinPopupController::loader},
            {"popup", &NewSkinPopupController::popup},
            {"chefTransform", &NewSkinPopupController::chefTransform},
            {"coinsController", &NewSkinPopupController::coinsController},
            {"popupTitle", &NewSkinPopupController::popupTitle},
            {"chefScale", &NewSkinPopupController::chefScale}};
}

void NewSkinPopupController::Awake() {
    instance = this;
    eng::Handlers::Register("NewSkinPopupController.Share", [this](const std::string&) { Share(); });
    eng::Handlers::Register("NewSkinPopupController.Close", [this](const std::string&) { Close(); });
}

void NewSkinPopupController::OnDestroy() {
    // Only the popup that woke last clears the pointer and the handlers.
    if (instance != this) return;
    instance = nullptr;
    eng::Handlers::Unregister("NewSkinPopupController.Share");
    eng::Handlers::Unregister("NewSkinPopupController.Close");
}

bool NewSkinPopupController::Shown() const {
    return popup && popup->activeSelf();
}

void NewSkinPopupController::PrepareForSkin(int32_t index) {
    const std::optional<FigureSkin> look = ResultsEvents::skinLook.Ask(std::nullopt, index);
    // The figure is the current scenario's chef, while `index` names only the skin. The pointer
    // refers to the local `look`, so it is good only during this call; with no look it is null.
    Prepare(GeneralStats::GetChef(GeneralStats::actualScenario->content()), 0, look ? &*look : nullptr);
    skin = true;
    actualIndex = index;
}

void NewSkinPopupController::PrepareForChef(int32_t nindex) {
    Prepare(nindex, 1, nullptr);
    skin = false;
    actualIndex = nindex;
}

void NewSkinPopupController::Prepare(int32_t figure, int32_t title, const FigureSkin* look) {
    if (ConfetiController::instance) ConfetiController::instance->Play();
    if (popup) popup->SetActive(true);
    // The old preview goes first, or two figures would stand in the popup.
    if (chef) GetWorld().Destroy(chef->GetNode());
    // Cleared so that, without a chefTransform, no pointer to the destroyed figure remains.
    chef = nullptr;
    if (chefTransform)
        chef = &ChefController::InPanel(*loader, figure, *chefTransform, chefScale, "PopupSpriteRenderers",
                                        true, look);
    ResultsEvents::mainCoinsShown.Emit(false);
    if (popupTitle) popupTitle->text = Localization::GetText("new_skin_popup", title);
    // The hint shows only while the gem can still be earned.
    if (coinsController) coinsController->SetActive(!GeneralStats::dailyShareGemClaimed->content());
}

void NewSkinPopupController::Share() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // A skin is shown on the chef who wears it: that chef's picture is shared.
    const int32_t figure =
        skin ? GeneralStats::GetChef(GeneralStats::actualScenario->content()) : actualIndex;
    // The gem is not paid here but in ShareCallback, passed along to run once the share is done.
    ResultsEvents::chefShared.Emit(figure, [this] { ShareCallback(); });
}

void NewSkinPopupController::ShareCallback() {
    // Sharing again after the claim pays nothing more; the flag is set below along with the
    // payment.
    if (GeneralStats::dailyShareGemClaimed->content()) return;
    GeneralStats::dailyShareGemClaimed->SetValue(true, false);
    GeneralStats::AddHardCoins(1);
    ResultsEvents::coinsChanged.Emit();
    if (coinsController) coinsController->SetActive(false);
}

void NewSkinPopupController::Close() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    if (popup) popup->SetActive(false);
    // Undoes the hiding done in Prepare.
    ResultsEvents::mainCoinsShown.Emit(true);
    if (!skin && ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->ClosedChefPopup();
    // Only the skin form asks for a rating: at least three claimed chests, showRateUs on and
    // rateUsShowed still off.
    if (skin && GeneralStats::claimedChests->content() >= 3 && GeneralStats::showRateUs->content() &&
        !GeneralStats::rateUsShowed->content())
        ResultsEvents::rateUsAsked.Emit("newSkin");
}
