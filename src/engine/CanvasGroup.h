#pragma once
#include "engine/Component.h"

namespace eng {

template <class C>
class FieldTable;

// Fades, and turns off the pointer for, a whole UI subtree: alphas multiply down the tree;
// `interactable` false disables every button below; `blocksRaycasts` false lets the pointer
// pass through the subtree as if it were not there.
class CanvasGroup : public Component {
public:
    static constexpr uint8_t kKind = kCanvasGroupKind;
    using KindOf = CanvasGroup;
    CanvasGroup() : Component(kKind) {}
    static FieldTable<CanvasGroup> Fields();  // the scene fields
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Node;

// Clips the UI subtree below it to its own rectangle; inverted, it hides what falls inside
// the hole instead (a veil with a hole for spotlights): the rectangle of `hole`, or its own.
// With `clips` off it only bounds: the scene promises that the subtree draws within the
// rectangle grown by `margin` (canvas units), so that the subtree is passed over whole while
// that lies off what may be drawn (a panel slid off the screen), and nothing is clipped.
class RectMask : public Component {
public:
    static constexpr uint8_t kKind = kRectMaskKind;
    using KindOf = RectMask;
    RectMask() : Component(kKind) {}
    static FieldTable<RectMask> Fields();  // the scene fields
    bool inverted = false;
    Node* hole = nullptr;
    bool clips = true;
    float margin = 0;
};

}  // namespace eng
