#include "engine/DrawOrder.h"

#include <algorithm>
#include <functional>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace eng {

FramePlan PlanFrame(World& world) {
    std::vector<Camera*> cams;
    std::vector<DrawItem> sprites, canvases;
    int seq = 0;
    // Sprites under a canvas are part of its UI tree: the canvas draws them.
    constexpr uint8_t kDrawn = kCameraKind | kSpriteRendererKind | kCanvasKind;
    std::function<void(Node&, bool, const SpriteClip*)> visit = [&](Node& n, bool inCanvas,
                                                                    const SpriteClip* clip) {
        if (!n.activeSelf()) return;  // nothing under an inactive node is live
        inCanvas = inCanvas || n.Holds(kCanvasKind);
        if (auto* own = n.Get<SpriteClip>(); own && own->IsActiveAndEnabled()) clip = own;
        if (n.Holds(kDrawn))
            for (auto& c : n.components()) {
                if (!c->Is(kDrawn) || !c->IsActiveAndEnabled()) continue;
                if (c->Is(kCameraKind)) cams.push_back(static_cast<Camera*>(c.get()));
                if (c->Is(kSpriteRendererKind) && !inCanvas) {
                    auto* s = static_cast<SpriteRenderer*>(c.get());
                    sprites.push_back(
                        {SortingLayers::IndexOf(s->sortingLayer), s->sortingOrder, seq++, s, nullptr, clip});
                }
                if (auto* cv = static_cast<Canvas*>(c.get()); c->Is(kCanvasKind) && !cv->offscreen)
                    canvases.push_back(
                        {SortingLayers::IndexOf(cv->sortingLayer), cv->sortingOrder, seq++, nullptr, cv});
            }
        for (size_t i = 0; i < n.ChildCount(); ++i) visit(*n.Child(i), inCanvas, clip);
    };
    for (auto& scene : world.scenes())
        for (auto& root : scene->roots()) visit(*root, false, nullptr);
    auto less = [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    };
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    FramePlan plan;
    bool hasMain = std::any_of(cams.begin(), cams.end(), [](Camera* c) { return c->isMain; });
    for (Camera* cam : cams) {
        FramePlan::CameraPass pass{cam, {}};
        if (cam->isMain) pass.items = sprites;
        // Screen canvases sort among the main camera's sprites and canvases by layer and
        // order, so a popup's layer puts it above a panel whichever of them names a camera.
        for (auto& c : canvases)
            if (c.canvas->camera == cam || (!c.canvas->camera && cam->isMain)) pass.items.push_back(c);
        std::sort(pass.items.begin(), pass.items.end(), less);
        plan.cameras.push_back(std::move(pass));
    }
    if (!hasMain)
        for (auto& c : canvases)
            if (!c.canvas->camera) plan.screen.push_back(c);
    std::sort(plan.screen.begin(), plan.screen.end(), less);
    return plan;
}

}  // namespace eng
