/*
 * Sells the upgrades and keeps the rows in step with the stored levels. Awake hands each row its
 * index and a pointer back to this controller, and registers the buy handler and a state report.
 * Button looks the upgrade up through Get, takes the coins, raises the level and then redraws
 * through Refresh. Levels and coins live in GeneralStats, so the panel holds no copy that could go
 * stale.
 */
#include "game/UpgradesPanelController.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "game/GameControl.h"
#include "game/NewUpgradePanel.h"
#include "persistence/GeneralStats.h"

eng::FieldTable<UpgradesPanelController> UpgradesPanelController::Fields() {
    return {{"panels", &UpgradesPanelController::panels, eng::Need::required}};
}

// A missing preference reads as level 0.
int32_t UpgradesPanelController::Upgrade::Level() const {
    return level ? level->content() : 0;
}

// An index other than 0 or 1 yields the gems upgrade, so callers must check the range first, as
// Button does. The level pointer is borrowed from GeneralStats, not owned.
UpgradesPanelController::Upgrade UpgradesPanelController::Get(int32_t index) {
    switch (index) {
        case 0:
            return {GeneralStats::timeUpgradeLvl.get(), GeneralStats::timeUpgrades,
                    GeneralStats::timeUpgradesPrice, "s"};
        case 1:
            return {GeneralStats::tipsUpgradeLvl.get(), GeneralStats::tipsUpgrades,
                    GeneralStats::tipsUpgradesPrice, "%"};
        default:
            return {GeneralStats::gemsUpgradeLvl.get(), GeneralStats::gemsUpgrades,
                    GeneralStats::gemsUpgradesPrice, "%"};
    }
}

bool UpgradesPanelController::AnyAffordable() {
    for (int32_t i = 0; i < kCount; ++i) {
        Upgrade u = Get(i);
        // HasNext comes first because it keeps the price lookup in range, provided the price table
        // is as long as the effect table. With four entries, level 2 looks at price[3], while
        // level 3 is the last and is skipped.
        if (u.HasNext() && GeneralStats::coins->content() >= u.price[size_t(u.Level() + 1)]) return true;
    }
    return false;
}

void UpgradesPanelController::Awake() {
    instance = this;
    // A row's position decides which upgrade it sells, so a wrong number of rows stops the scene
    // here.
    if (panels.size() != size_t(kCount)) throw std::logic_error("the upgrades panel needs three rows");
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i]->index = int32_t(i);
        panels[i]->controller = this;
    }
    eng::Handlers::Register("UpgradesPanelController.Button", [this](const std::string& arg) {
        // Stays -1 if the argument is not a number or does not fit an int; Button then opens the
        // store.
        int32_t index = -1;
        try {
            index = std::stoi(arg);
        } catch (const std::exception&) {
        }
        Button(index);
    });
    // Captures nothing and goes through the static instance, giving an empty array when there is
    // none.
    eng::StateReport::Register("upgrades", [] {
        nlohmann::json rows = nlohmann::json::array();
        if (!instance) return rows;
        for (NewUpgradePanel* p : instance->panels)
            rows.push_back({{"level", Get(p->index).Level()},
                            {"current", p->actualUpgradeInfo->text},
                            {"next", p->nextUpgradeInfo->text},
                            {"final", p->finalUpgradeInfo->text},
                            {"lvl", p->lvl->text},
                            {"price", p->price->text},
                            {"priceRed", p->PriceRed()},
                            {"buyShown", p->button->ActiveInHierarchy()},
                            {"completed", p->completed->GetNode().activeSelf()},
                            {"fill", p->progress->fillAmount}});
        return rows;
    });
}

void UpgradesPanelController::OnDestroy() {
    // If another component has become the instance, the registrations are left in place for it.
    if (instance != this) return;
    eng::Handlers::Unregister("UpgradesPanelController.Button");
    eng::StateReport::Unregister("upgrades");
    instance = nullptr;
}

void UpgradesPanelController::Refresh() {
    for (NewUpgradePanel* p : panels) p->Refresh();
    RefreshLocalizedTexts();
    RefreshTexts();
}

void UpgradesPanelController::RefreshLocalizedTexts() {
    for (NewUpgradePanel* p : panels) p->RefreshLocalizedTexts();
}

void UpgradesPanelController::RefreshTexts() {
    for (NewUpgradePanel* p : panels) p->RefreshPrice();
}

void UpgradesPanelController::Button(int32_t index) {
    if (index < 0 || index >= kCount) {
        GameControl::instance->Store();
        return;
    }
    Upgrade u = Get(index);
    if (!u.HasNext()) return;  // the buy button is hidden at the last level; nothing to sell
    // Read before the level is raised: afterwards Level() + 1 would point at the price of the
    // level after the one being bought.
    int32_t price = u.price[size_t(u.Level() + 1)];
    if (GeneralStats::coins->content() < price) {
        GameControl::instance->Store();
        return;
    }
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    u.level->SetValue(u.Level() + 1, false);
    GeneralStats::coins->Add(-price);
    Refresh();
    GameControl::instance->RefreshCoins();
}
