/*
 * Switches a mission card's icon between a picture, a shake and a chef figure, and sets its bar
 * and progress text. Each Prepare method starts with ClearIcon, so one kind of icon replaces
 * another and an earlier chef figure is destroyed before a new one is built. The scene pointers
 * are used without null checks, so the fields must be bound before any of these methods run.
 */
#include "quests/MissionPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "results/ResultsEvents.h"
#include "round/Shake.h"

eng::FieldTable<MissionPanel> MissionPanel::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &MissionPanel::loader},
            {"progressionBar", &MissionPanel::progressionBar, Need::required},
            {"progressionBarObject", &MissionPanel::progressionBarObject, Need::required},
            {"description", &MissionPanel::description, Need::required},
            {"progressionText", &MissionPanel::progressionText, Need::required},
            {"prizeText", &MissionPanel::prizeText, Need::required},
            {"claimButton", &MissionPanel::claimButton, Need::required},
            {"chefTransform", &MissionPanel::chefTransform, Need::required},
            {"shake", &MissionPanel::shake, Need::required},
            {"auxIcon", &MissionPanel::auxIcon, Need::required},
            {"background", &MissionPanel::background, Need::required},
            {"checkIcon", &MissionPanel::checkIcon, Need::required},
            {"notifIcon", &MissionPanel::notifIcon, Need::required}};
}

namespace {
constexpr float kChefScale = 0.3f;
}

// Nulling chef after the destroy lets this run repeatedly without destroying the same node twice.
void MissionPanel::ClearIcon() {
    if (chef) GetWorld().Destroy(*chef);
    chef = nullptr;
    shake->Reset();
    shake->GetNode().SetActive(false);
    auxIcon->GetNode().SetActive(false);
}

void MissionPanel::PrepareForAux(const eng::Sprite* aux) {
    ClearIcon();
    auxIcon->sprite = aux;
    // A null picture leaves the card with no icon at all.
    auxIcon->GetNode().SetActive(aux != nullptr);
}

void MissionPanel::PrepareForShake(const int32_t (&colors)[4], bool sirup, bool cream) {
    ClearIcon();
    shake->GetNode().SetActive(true);
    shake->DoColor(colors[0], colors[1], colors[2], colors[3]);
    if (sirup) shake->DoSirup(0);
    if (cream) shake->DoTopping(0);
}

// The index must be a valid position in skinsEquipped; it is not checked here.
void MissionPanel::PrepareForRestaurant(int32_t index) {
    ClearIcon();
    // The restaurant's working chef, in the skin it wears there.
    const std::optional<FigureSkin> look =
        ResultsEvents::skinLook.Ask(std::nullopt, (*GeneralStats::skinsEquipped)[size_t(index)].content());
    chef = &ChefController::InPanel(*loader, GeneralStats::GetChef(index), *chefTransform, kChefScale,
                                    "InGameInterfaceSpriteRenderers", false, look ? &*look : nullptr)
                .GetNode();
}

void MissionPanel::ShowProgress(float done, int32_t qty) {
    // With done 7.6 and qty 25 the bar fills to 0.304 while the text shows the rounded "8 / 25". A
    // qty of 0 or less skips the division and shows a full bar.
    progressionBar->fillAmount = qty > 0 ? std::clamp(done / float(qty), 0.f, 1.f) : 1.f;
    progressionText->text = std::to_string(int64_t(std::lround(done))) + " / " + std::to_string(qty);
}
