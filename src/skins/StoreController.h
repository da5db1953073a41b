#pragma once
#include "engine/Component.h"

// The store popup: free packs paid by rewarded videos, the daily skin offer and the
// restaurant pack. One scene instance. Not built yet: its operations do nothing.
class StoreController : public eng::Component {
  public:
    static inline StoreController* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Renews the day's packs when a new UTC day has begun.
    void Initialize() {}
    // Opens the store popup.
    void Open() {}
};
