/*
 * Lays out a lesson's recipe as a row of pictures joined by plus signs, then ticks them off one by
 * one. PrepareFor restarts the ticks and fills the slots in serving order: sirup, colours,
 * topping. Tapped later moves the tick index one step on. Apart from the ticks and skipped
 * colours, PrepareFor only turns things on, so ResetPanel has to come before a recipe shorter than
 * the last one.
 */
#include "round/ShakeAdditionController.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "round/RoundComponents.h"

eng::FieldTable<ShakeAdditionController> ShakeAdditionController::Fields() {
    return {{"slots", &ShakeAdditionController::slots},
            {"checkIcons", &ShakeAdditionController::checkIcons},
            {"addIcons", &ShakeAdditionController::addIcons},
            {"colors",
             [](ShakeAdditionController& h, const eng::FieldReader& r) { ReadSpritesOrNone(h.colors, r); }},
            {"topping", &ShakeAdditionController::topping},
            {"sirup", &ShakeAdditionController::sirup}};
}

void ShakeAdditionController::ResetPanel() {
    for (eng::Image* slot : slots)
        if (slot) slot->GetNode().SetActive(false);
    for (eng::Node* plus : addIcons)
        if (plus) plus->SetActive(false);
}

void ShakeAdditionController::ShowSlot(size_t p, const eng::Sprite* sprite) {
    if (p > 0 && p - 1 < addIcons.size() && addIcons[p - 1]) addIcons[p - 1]->SetActive(true);
    if (p >= slots.size() || !slots[p]) return;
    slots[p]->GetNode().SetActive(true);
    slots[p]->sprite = sprite;
}

void ShakeAdditionController::PrepareFor(const std::vector<int32_t>& colorList, bool withTopping,
                                         bool withSirup) {
    sequenceIndex = 0;
    for (eng::Node* tick : checkIcons)
        if (tick) tick->SetActive(false);
    size_t p = 0;
    if (withSirup) {
        if (!slots.empty() && slots[0]) {
            slots[0]->GetNode().SetActive(true);
            slots[0]->sprite = sirup;
        }
        p = 1;
    }
    for (int32_t c : colorList) {
        // A negative colour takes no slot, so the next part moves up into its place: with sirup,
        // {0, -1, 2} puts colour 0 in slot 1 and colour 2 in slot 2.
        if (c >= 0) {
            ShowSlot(p, static_cast<size_t>(c) < colors.size() ? colors[static_cast<size_t>(c)] : nullptr);
            ++p;
        } else if (p < slots.size() && slots[p] && slots[p]->GetNode().activeSelf()) {
            slots[p]->GetNode().SetActive(false);
        }
    }
    if (withTopping) ShowSlot(p, topping);
}

void ShakeAdditionController::Tapped() {
    // Taps past the last tick change nothing, so the index stops at the number of ticks.
    if (sequenceIndex < static_cast<int32_t>(checkIcons.size())) {
        if (eng::Node* tick = checkIcons[static_cast<size_t>(sequenceIndex)]) tick->SetActive(true);
        ++sequenceIndex;
    }
}
