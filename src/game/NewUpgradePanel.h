#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class Text;
}  // namespace eng
class UpgradesPanelController;

// One row of the upgrades panel: what the upgrade gives now and at the next level, its level,
// price and buy button, and its progress bar; at the last level, the final value and a tick.
class NewUpgradePanel : public eng::Component {
  public:
    static eng::FieldTable<NewUpgradePanel> Fields();  // the scene fields
    eng::Text *actualUpgradeInfo = nullptr, *nextUpgradeInfo = nullptr, *finalUpgradeInfo = nullptr,
              *lvl = nullptr, *price = nullptr, *completed = nullptr;
    eng::Node *button = nullptr, *progressBar = nullptr, *tick = nullptr;
    eng::Image* progress = nullptr;
    UpgradesPanelController* controller = nullptr;
    int32_t index = 0;  // the row's upgrade, given by the controller at its start

    void Refresh();
    void RefreshLocalizedTexts();
    void RefreshPrice();
    bool PriceRed() const;
};
