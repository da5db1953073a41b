#pragma once
#include "engine/Component.h"

// The upgrades panel of the main screen (more round time, bigger tips, a chance of gems).
// One scene instance. Not built yet: its operations do nothing.
class UpgradesPanelController : public eng::Component {
  public:
    static inline UpgradesPanelController* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Levels, prices and buttons from the stored upgrade levels.
    void Refresh() {}
    void RefreshTexts() {}
    // The price colours after the balances changed.
    void RefreshPrices() {}
};
