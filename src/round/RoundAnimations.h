#pragma once
#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng

// The round's small motions, driven by the timers the round sets: the pop of every correct
// item, the order table's shake on a mistake, the on-fire sign rising in and the arrow at
// the next item of the order display.
class RoundAnimations : public eng::Component {
  public:
    static eng::FieldTable<RoundAnimations> Fields();  // the scene fields

    eng::AnimationCurve ingredientAnim;  // 0..1 -> squash amount
    eng::AnimationCurve orderTableAnim;  // 0..1 -> sideways push
    float orderTableAnimScale = 24;      // canvas units of the push
    float onFireRise = 160;              // canvas units the sign rises into place
    eng::Node* flecha = nullptr;         // beside the order display's burger parent
    float flechaOffset = 60;
    float speedScaler = 10;

    void Start() override;
    void Update() override;

  private:
    void Pop(float timer, eng::Node* target) const;
    eng::Vec2 tableHome_, fireHome_;
};
