#pragma once
#include <vector>

namespace eng {

class World;
class Camera;
class Canvas;
class SpriteRenderer;
class SpriteClip;

// One entry of the frame's drawing order: a sprite or a whole canvas.
struct DrawItem {
    int layer = 0, order = 0, sequence = 0;
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
    const SpriteClip* clip = nullptr;  // the band a world sprite is clipped to
};

// What a frame draws, in order: each camera (by depth) with its sprites and canvases sorted
// by layer, order and scene order (canvases without a camera belong to the main camera's
// pass); without a main camera, the screen canvases by layer and order.
// Hit testing walks the same list backwards.
struct FramePlan {
    struct CameraPass {
        Camera* camera;
        std::vector<DrawItem> items;
    };
    std::vector<CameraPass> cameras;
    std::vector<DrawItem> screen;
};
FramePlan PlanFrame(World& world);

}  // namespace eng
