#pragma once
#include "engine/Component.h"
#include "engine/Curve.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}

// The curtain over the selected restaurant's kitchen on the main screen: closed over a
// locked restaurant, rising when one opens.
class IngameCurtainController : public eng::Component {
  public:
    static eng::FieldTable<IngameCurtainController> Fields();  // the scene fields
    static constexpr float kIdle = 100;
    eng::AnimationCurve startCurve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float endAnimTime = 1;
    eng::Node* startPos = nullptr;  // closed
    eng::Node* endPos = nullptr;    // open
    eng::Node* curtain = nullptr;
    float endAnimTimer = kIdle;

    void SetOpen();
    void SetClosed();
    void StartAnim();
    void Update() override;
    bool Animating() const { return endAnimTimer <= endAnimTime; }
    bool IsOpen() const;
};
