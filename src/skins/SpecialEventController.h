#pragma once
#include "engine/Component.h"

// The monthly login event: a ladder of daily rewards ending in the month's skin. One scene
// instance. Not built yet: its operation does nothing.
class SpecialEventController : public eng::Component {
  public:
    static inline SpecialEventController* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Once per UTC day after a completed order: shows the event popup with the day's tile.
    void Initialize() {}
};
