/*
 * Shows one chef's figure and progress in a panel that is hidden and reused, not rebuilt; the
 * close button reaches it through a named handler.
 */
#include "game/ChefPopup.h"

#include <string>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"

eng::FieldTable<ChefPopup> ChefPopup::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &ChefPopup::loader},
            {"popup", &ChefPopup::popup, Need::required},
            {"chefTransform", &ChefPopup::chefTransform, Need::required},
            {"progress", &ChefPopup::progress, Need::required},
            {"clientBar", &ChefPopup::clientBar, Need::required}};
}

namespace {
constexpr float kFigureScale = 0.7f;
}

void ChefPopup::Awake() {
    instance = this;
    eng::Handlers::Register("ChefPopup.Close", [this](const std::string&) { Close(); });
}

void ChefPopup::OnDestroy() {
    // The handler captures `this`, so it has to go with the popup that is the current instance.
    if (instance != this) return;
    eng::Handlers::Unregister("ChefPopup.Close");
    instance = nullptr;
}

bool ChefPopup::Shown() const {
    return popup->activeSelf();
}

void ChefPopup::PrepareForSkin(int32_t index) {
    // A bad index, negative ones included since the cast makes them huge, throws here before the
    // popup changes.
    const Chef& c = GeneralStats::chefs.at(size_t(index));
    popup->SetActive(true);
    // Close just hides the panel, so the figure from the last opening is still there and must go
    // first.
    if (chef) GetWorld().Destroy(chef->GetNode());
    chef =
        &ChefController::InPanel(*loader, index, *chefTransform, kFigureScale, "PopupSpriteRenderers", true);
    progress->text = std::to_string(c.Progress()) + "/" + std::to_string(c.MaxProgress());
    // Progress 30 of 40 fills 0.75; a maximum of 0 gives a full bar instead of a division by zero.
    clientBar->fillAmount = c.MaxProgress() > 0 ? float(c.Progress()) / float(c.MaxProgress()) : 1.f;
}

void ChefPopup::Close() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    popup->SetActive(false);
}
