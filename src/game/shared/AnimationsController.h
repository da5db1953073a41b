#pragma once
#include "engine/Component.h"
#include "engine/Curve.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

// Shared animation settings from the scene data: the clients' angry hands.
class AnimationsController : public eng::Component {
  public:
    static eng::FieldTable<AnimationsController> Fields();  // the scene fields
    static inline AnimationsController* instance = nullptr;
    eng::AnimationCurve angryHands;
    float angryHandsScaler = 1, angryHandsTimeScaler = 1, veryAngryHandsTimeScaler = 1;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
