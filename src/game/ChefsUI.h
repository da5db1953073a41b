#pragma once
#include <cstdint>

#include "engine/Component.h"

// The chefs panel of the main screen: a slot per chef of the selected restaurant with its
// progress. One scene instance. Not built yet: its operation does nothing.
class ChefsUI : public eng::Component {
  public:
    static inline ChefsUI* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Every slot from the chefs of `restaurant`.
    void RefreshAll(int32_t restaurant) {}
};
