#pragma once
#include "engine/Component.h"

// Swipes the strip of the five bottom panels of the main screen. One scene instance. Not
// built yet: it only keeps its flag.
class DragController : public eng::Component {
  public:
    static inline DragController* instance = nullptr;
    bool blockInteraction = false;  // first-time mode: the strip does not move

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
