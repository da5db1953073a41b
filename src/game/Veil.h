#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}

// A screen veil shown for a while (to stop taps during a transition).
class Veil : public eng::Component {
  public:
    static eng::FieldTable<Veil> Fields();  // the scene fields
    static inline Veil* instance = nullptr;
    eng::Node* veilImage = nullptr;
    bool activeTimer = false;
    float timer = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ActiveVeilWithTimer(float seconds);
    void DisableVeil();
};
