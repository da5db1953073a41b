#pragma once
#include "engine/Component.h"

namespace eng {
class Canvas;
}

// Keeps a world object at the height of a line of a screen canvas: `canvasY` canvas units below
// the screen's top, plus `offset` world units. The restaurant's counter, tray and client walk
// line up with the in-game HUD this way at every screen shape, although the HUD follows the
// screen's top and the kitchen the camera's centre.
class ScreenTopPin : public eng::Component {
  public:
    eng::Canvas* canvas = nullptr;
    float canvasY = 0;
    float offset = 0;

    void Awake() override { Update(); }
    void Update() override;
};
