#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Keeps world art made for a size-5 camera covering the view on taller screens: the node's
// scale is its scene scale times camera size / 5 (never below it), updated as the camera
// changes size.
class CoverView : public eng::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    eng::Vec3 baseScale_{1, 1, 1};
};
