/*
 * Fills the panel of one upgrade, chosen by index, from the data UpgradesPanelController holds.
 * Refresh switches between the look with a next level and the finished look and writes the
 * numbers, RefreshLocalizedTexts writes the worded lines, and RefreshPrice colours the price by
 * the player's coins. They write different parts of the panel, so a change of level needs all
 * three, a change of language the second, and a change of coins the last.
 */
#include "game/NewUpgradePanel.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "game/UpgradesPanelController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"

// The methods below use these pointers without checking them, which is why the entries are
// required.
eng::FieldTable<NewUpgradePanel> NewUpgradePanel::Fields() {
    using eng::Need;
    return {{"actualUpgradeInfo", &NewUpgradePanel::actualUpgradeInfo, Need::required},
            {"nextUpgradeInfo", &NewUpgradePanel::nextUpgradeInfo, Need::required},
            {"finalUpgradeInfo", &NewUpgradePanel::finalUpgradeInfo, Need::required},
            {"lvl", &NewUpgradePanel::lvl, Need::required},
            {"price", &NewUpgradePanel::price, Need::required},
            {"completed", &NewUpgradePanel::completed, Need::required},
            {"button", &NewUpgradePanel::button, Need::required},
            {"progressBar", &NewUpgradePanel::progressBar, Need::required},
            {"progress", &NewUpgradePanel::progress, Need::required},
            {"tick", &NewUpgradePanel::tick, Need::required}};
}

namespace {
// Light enough to read on the price's dark outline.
constexpr eng::Color kShort{0xFF / 255.f, 0x6F / 255.f, 0x66 / 255.f, 1};
constexpr eng::Color kCovered{1, 1, 1, 1};
}  // namespace

void NewUpgradePanel::Refresh() {
    UpgradesPanelController::Upgrade u = UpgradesPanelController::Get(index);
    int32_t level = u.Level();
    bool next = u.HasNext();
    actualUpgradeInfo->GetNode().SetActive(next);
    button->SetActive(next);
    nextUpgradeInfo->GetNode().SetActive(next);
    progressBar->SetActive(next);
    completed->GetNode().SetActive(!next);
    finalUpgradeInfo->GetNode().SetActive(!next);
    tick->SetActive(!next);
    // The entry at level + 1 is read just when a next level exists; the 0 otherwise lands in a
    // text that was switched off above.
    nextUpgradeInfo->text = std::to_string(next ? u.effect[size_t(level + 1)] : 0) + u.unit;
    price->text = std::to_string(next ? u.price[size_t(level + 1)] : 0);
    // Entry 0 of effect belongs to level 0, so the steps number one less than the entries: level 2
    // of six entries fills 2 / 5 = 0.4.
    progress->fillAmount = float(level) / float(u.effect.size() - 1);
}

void NewUpgradePanel::RefreshLocalizedTexts() {
    UpgradesPanelController::Upgrade u = UpgradesPanelController::Get(index);
    int32_t level = u.Level();
    std::string name = Localization::GetText("upgrades_panel", 1 + index);
    std::string value = std::to_string(u.effect[size_t(level)]) + u.unit;
    // At level 0 the name stands alone, with no value behind it.
    actualUpgradeInfo->text = level > 0 ? name + ": " + value : name;
    finalUpgradeInfo->text = name + ": " + value;
    lvl->text = Localization::GetText("upgrades_panel", 5) + " " + std::to_string(level);
}

bool NewUpgradePanel::PriceRed() const {
    UpgradesPanelController::Upgrade u = UpgradesPanelController::Get(index);
    // HasNext goes first so that price is not read past the last level. At level 2 the coins are
    // compared with price[3], and having exactly that many is enough.
    return u.HasNext() && GeneralStats::coins->content() < u.price[size_t(u.Level() + 1)];
}

void NewUpgradePanel::RefreshPrice() {
    price->color = PriceRed() ? kShort : kCovered;
}
