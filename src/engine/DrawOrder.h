#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class World;
class Node;
class Component;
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

// Works out the frame plan. What a walk of the trees finds (the cameras, world sprites and
// canvases of the active subtrees in scene order, and the sprite clips above them) is kept while
// the trees keep their shape (Node::ShapeVersion); each plan then reads only what may change
// without one: which of them are enabled, their layers and orders, the cameras' settings.
class FramePlanner {
  public:
    // The plan as things stand; valid until the next call.
    const FramePlan& Plan(World& world);

  private:
    struct Found {
        Component* component;
        int clip;  // innermost sprite clip above it (index into clips_), -1 for none
        // The layer's index as last looked up by name.
        std::string layerName;
        int layer = -1;
        uint64_t layersVersion = 0;
    };
    struct ClipLink {
        const SpriteClip* clip;
        int outer;  // the next clip further up, -1 for none
    };
    void Collect(Node& n, bool inCanvas, int clip);
    int LayerOf(Found& f, const std::string& name);
    const SpriteClip* ClipOf(int clip) const;

    // What a plan is made from besides the items: each camera's settings and each canvas's camera.
    struct Settings {
        const void* owner;
        const void* camera;
        int depth;
        bool isMain;
        bool operator==(const Settings&) const = default;
    };
    bool SameAsLastPlan();

    uint64_t shape_ = ~uint64_t(0);
    std::vector<Found> found_;
    std::vector<ClipLink> clips_;
    std::vector<Camera*> cams_;
    std::vector<DrawItem> sprites_, canvases_;
    // What the plan in plan_ was made from: while it stands, the plan does (sorting is skipped).
    std::vector<DrawItem> plannedSprites_, plannedCanvases_;
    std::vector<Settings> settings_, plannedSettings_;
    bool planned_ = false;
    FramePlan plan_;
};

// The world's plan (see FramePlanner::Plan).
const FramePlan& PlanFrame(World& world);

}  // namespace eng
