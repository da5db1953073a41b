#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
}
class NewUpgradePanel;
class PrefInt;

// The upgrades panel of the main screen: more round time (0), bigger tips (1) and a better
// chance of gems (2), bought with coins one level at a time. One scene instance.
class UpgradesPanelController : public eng::Component {
  public:
    static eng::FieldTable<UpgradesPanelController> Fields();  // the scene fields
    static inline UpgradesPanelController* instance = nullptr;
    std::vector<NewUpgradePanel*> panels;  // the rows, in upgrade order

    // One upgrade's level, its effect and price tables (entry n: level n; the price of
    // reaching level n) and the unit its effect is shown in.
    struct Upgrade {
        PrefInt* level;
        std::span<const int32_t> effect, price;
        const char* unit;
        int32_t Level() const;
        bool HasNext() const { return Level() + 1 < int32_t(effect.size()); }
    };
    static Upgrade Get(int32_t index);
    static constexpr int32_t kCount = 3;
    // Some upgrade has a next level the coins cover (the upgrades badge).
    static bool AnyAffordable();

    void Awake() override;
    void OnDestroy() override;

    // Every row from the stored levels: states, numbers, texts and price colours.
    void Refresh();
    void RefreshLocalizedTexts();
    // The price colours: red while the coins fall short of a next level.
    void RefreshTexts();
    // The coins popup paid: the prices may have turned affordable.
    void RefreshPrices() { RefreshTexts(); }
    // Buys the next level of upgrade `index`; short of coins (or a bad index) the store opens.
    void Button(int32_t index);
};
