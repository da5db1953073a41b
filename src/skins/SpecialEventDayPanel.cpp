/*
 * Draws one ladder tile from its index, the number of steps collected and its prize. Refresh
 * writes the state into the nodes and Look reads it back from them, so no separate copy has to be
 * kept in step.
 */
#include "skins/SpecialEventDayPanel.h"

#include <string>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "localization/Localization.h"

eng::FieldTable<SpecialEventDayPanel> SpecialEventDayPanel::Fields() {
    using eng::Need;
    using P = SpecialEventDayPanel;
    return {{"normalBackground", &P::normalBackground, Need::required},
            {"normalBackgroundSprite", &P::normalBackgroundSprite, Need::required},
            {"collectedBackgroundSprite", &P::collectedBackgroundSprite, Need::required},
            {"selectedBackground", &P::selectedBackground, Need::required},
            {"tick", &P::tick, Need::required},
            {"topText", &P::topText, Need::required},
            {"bottomText", &P::bottomText, Need::required},
            {"currency", &P::currency, Need::required},
            {"softCoin", &P::softCoin, Need::required},
            {"hardCoin", &P::hardCoin, Need::required}};
}

std::string SpecialEventDayPanel::DayText(int day) {
    return Localization::Fill(Localization::GetText("special_event", 3), "{x}", std::to_string(day));
}

void SpecialEventDayPanel::Refresh(int i, int progression, int32_t qty, bool soft) {
    bottomText->text = std::to_string(qty);
    currency->sprite = soft ? softCoin : hardCoin;
    // Today's tile swaps the plain background for the selected one. At progression 2, tiles 0 and
    // 1 are ticked, tile 2 is selected and tile 3 is plain.
    normalBackground->GetNode().SetActive(i != progression);
    normalBackground->sprite = i <= progression ? collectedBackgroundSprite : normalBackgroundSprite;
    selectedBackground->SetActive(i == progression);
    tick->SetActive(i < progression);
    // Written in both cases, so a dimmed prize returns to full strength when the ladder starts
    // again.
    currency->color.a = i < progression ? 0.5f : 1.f;
}

const char* SpecialEventDayPanel::Look() const {
    if (tick->activeSelf()) return "collected";
    return selectedBackground->activeSelf() ? "today" : "ahead";
}
