#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Camera;
class Canvas;
}  // namespace eng

// A simple fitter for one camera and canvas: the camera size moves from `referenceSize` at
// the starting shape to `inflexSize` at the inflexion shape, and the canvas matches height
// on screens wider than the inflexion, width on narrower ones.
class AspectRatioCorrector : public eng::Component {
  public:
    static eng::FieldTable<AspectRatioCorrector> Fields();  // the scene fields
    eng::Camera* cam = nullptr;
    float referenceSize = 5, inflexSize = 6;
    int32_t startingWidth = 9, startingLength = 16, inflexWidth = 9, inflexLength = 19;
    eng::Canvas* canvasScaler = nullptr;

    void Update() override;
    // The camera size wanted at a screen aspect (width / height).
    float WantedSize(float aspect) const;
};
