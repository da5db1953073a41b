#pragma once
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Camera;
class Canvas;
class Node;
}  // namespace eng

// Registers a canvas with the screen fitting (its reference resolution follows the camera
// aspect) and keeps the rectangles in `safeContent` inside the device's safe area.
class CanvasFix : public eng::Component {
  public:
    static eng::FieldTable<CanvasFix> Fields();  // the scene fields
    eng::Canvas* canvas = nullptr;
    eng::Camera* camer = nullptr;  // empty: the main camera
    std::vector<eng::Node*> safeContent;
    bool done = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Register();
};
