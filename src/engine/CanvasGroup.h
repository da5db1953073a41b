#pragma once
#include "engine/Component.h"

namespace eng {

// Fades, and turns off the pointer for, a whole UI subtree: alphas multiply down the tree;
// `interactable` false disables every button below; `blocksRaycasts` false lets the pointer
// pass through the subtree as if it were not there.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the UI subtree below it to its own rectangle; inverted, it hides what falls inside
// the rectangle instead (a veil with a hole for spotlights).
class RectMask : public Component {
public:
    bool inverted = false;
};

}  // namespace eng
