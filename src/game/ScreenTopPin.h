#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}

// Keeps a world object at the height of a line of a screen area: `canvasY` canvas units below
// the top of the UI node `area` (the canvas's safe area), plus `offset` world units. The
// restaurant's counter, tray and client walk line up with the in-game HUD this way at every
// screen shape and inset, although the HUD follows the screen's top and the kitchen the
// camera's centre.
class ScreenTopPin : public eng::Component {
  public:
    static eng::FieldTable<ScreenTopPin> Fields();  // the scene fields
    eng::Node* area = nullptr;
    float canvasY = 0;
    float offset = 0;

    void Awake() override { Update(); }
    void Update() override;
};
