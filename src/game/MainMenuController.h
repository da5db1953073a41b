#pragma once
#include <cstdint>

#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng

// The restaurant carousel of the main screen: the chefs of the ten restaurants, the selected
// one in front, the play and unlock buttons. One scene instance.
//
// Until the carousel is built it shows the selected restaurant's working chef alone, and the
// play button's label; the other operations are the carousel's and do nothing yet.
class MainMenuController : public eng::Component {
  public:
    static eng::FieldTable<MainMenuController> Fields();  // the scene fields
    static inline MainMenuController* instance = nullptr;
    // Where the carousel's chefs stand on the main screen; the middle anchor is the centre,
    // where the selected chef waits above the panels until a round takes it to the kitchen.
    std::vector<eng::Node*> characterPositions;
    int32_t newScenario = -1;  // the restaurant unlocked last, for its entrance
    bool avoidSFX = true;      // no page tick while the game sets the carousel up

    void Awake() override;
    void OnDestroy() override;
    void Update() override;  // the selected chef stands at the centre anchor on the main screen

    // Builds the carousel's pages (nothing to build while it shows one chef).
    void Initialize();
    // False while the interface is locked, a restaurant change is pending or a drag runs.
    bool Ready() const { return true; }
    // Ready, and the selected restaurant is open: the bottom panels take presses.
    bool ReadyBottomPanel() const;
    // The restaurant of the chef in front.
    int32_t SelectedIndex() const;
    // The selected restaurant's working chef stands in its scene, locked or not.
    void ShowChef(int32_t restaurant);
    // The working chef of `restaurant` changed: its figure is made again.
    void ChangedChef(int32_t restaurant);
    // The intro rise; input is allowed when it ends (at once while there is no carousel).
    void StartAnim();
    // Only the selected chef stays visible for the round.
    void PrepareForPlay();
    void ResetPos() {}
    // Greys the locked restaurants' chefs.
    void RefreshLocked() {}
    // The play or unlock button with the selected restaurant's state and price.
    void EnableButtons();
    void SetFirstTime() {}
    void CancelFirstTime() {}
};
