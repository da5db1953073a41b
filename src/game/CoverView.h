#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
}

// Keeps world art made for a size-5 camera covering the view on taller screens: the node's
// scale is its scene scale times camera size / 5 (never below it), updated as the camera
// changes size. With `undo`, a node inside such art divides by the same factor instead: the
// figures at the counter keep the size and the spacing they have on a 16:9 screen, so that
// cook and client still stand side by side on the narrower view of a tall screen.
class CoverView : public eng::Component {
  public:
    static eng::FieldTable<CoverView> Fields();  // the scene fields
    bool undo = false;

    void Awake() override;
    void Update() override;

  private:
    eng::Vec3 baseScale_{1, 1, 1};
};
