/*
 * Works out which sprites and canvases each camera draws, and in what order. Plan walks the node
 * tree through Collect only when the tree's shape version changes, and keeps what it found in
 * found_ and clips_. On each call it then filters that list by active state and reads the current
 * layers, orders and clips. SameAsLastPlan compares the result with the previous one; if nothing
 * differs, the old plan is returned without sorting.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace eng {

// Walks parent before children, so a component's position in found_ is its place in scene order.
// The clip argument is the index in clips_ of the innermost enclosing clip, or -1 for none.
void FramePlanner::Collect(Node& n, bool inCanvas, int clip) {
    if (!n.activeSelf()) return;  // nothing under an inactive node is live
    if (n.Holds(kSpriteClipKind)) {
        // Each clip remembers the one around it by index, which stays good when the vector grows.
        // The node's own sprites fall under its clip too.
        clips_.push_back({n.Get<SpriteClip>(), clip});
        clip = int(clips_.size()) - 1;
    }
    // Sprites under a canvas are part of its UI tree: the canvas draws them.
    inCanvas = inCanvas || n.Holds(kCanvasKind);
    const uint8_t drawn = kCameraKind | kCanvasKind | (inCanvas ? 0 : kSpriteRendererKind);
    // Disabled components are collected as well; Plan tests them each time, so toggling one needs
    // no new walk for its sake.
    if (n.Holds(drawn))
        for (auto& c : n.components())
            if (c->Is(drawn)) found_.push_back({c.get(), clip, {}, -1, 0});
    for (size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), inCanvas, clip);
}

int FramePlanner::LayerOf(Found& f, const std::string& name) {
    // Looks the name up again only if there is no valid index yet, the layer table has changed, or
    // the component now names another layer.
    if (f.layer < 0 || f.layersVersion != SortingLayers::Version() || f.layerName != name) {
        f.layerName = name;
        f.layer = SortingLayers::IndexOf(name);
        f.layersVersion = SortingLayers::Version();
    }
    return f.layer;
}

// Steps outwards past clips that are switched off. If clip 2 is disabled and its outer is 0, the
// result is clip 0 if that is active, else whatever encloses it.
const SpriteClip* FramePlanner::ClipOf(int clip) const {
    for (; clip >= 0; clip = clips_[size_t(clip)].outer)
        if (clips_[size_t(clip)].clip->IsActiveAndEnabled()) return clips_[size_t(clip)].clip;
    return nullptr;
}

const FramePlan& FramePlanner::Plan(World& world) {
    if (shape_ != Node::ShapeVersion()) {
        found_.clear();
        clips_.clear();
        for (auto& scene : world.scenes())
            for (auto& root : scene->roots()) Collect(*root, false, -1);
        shape_ = Node::ShapeVersion();
    }
    cams_.clear();
    sprites_.clear();
    canvases_.clear();
    for (size_t i = 0; i < found_.size(); ++i) {
        Found& f = found_[i];
        Component* c = f.component;
        if (!c->IsActiveAndEnabled()) continue;
        const int seq = int(i);
        if (c->Is(kCameraKind)) {
            cams_.push_back(static_cast<Camera*>(c));
        } else if (c->Is(kSpriteRendererKind)) {
            auto* s = static_cast<SpriteRenderer*>(c);
            sprites_.push_back(
                {LayerOf(f, s->sortingLayer), s->sortingOrder, seq, s, nullptr, ClipOf(f.clip)});
        } else if (auto* cv = static_cast<Canvas*>(c); !cv->offscreen) {
            canvases_.push_back({LayerOf(f, cv->sortingLayer), cv->sortingOrder, seq, nullptr, cv});
        }
    }
    if (SameAsLastPlan()) return plan_;
    // Sequence numbers are unique, so no two items tie and a plain sort gives a fixed order.
    // Cameras of equal depth can tie, hence the stable sort below.
    auto less = [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    };
    std::stable_sort(cams_.begin(), cams_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The passes keep their lists' room from frame to frame.
    plan_.cameras.resize(cams_.size());
    bool hasMain = false;
    for (size_t k = 0; k < cams_.size(); ++k) {
        Camera* cam = cams_[k];
        FramePlan::CameraPass& pass = plan_.cameras[k];
        pass.camera = cam;
        pass.items.clear();
        hasMain = hasMain || cam->isMain;
        if (cam->isMain) pass.items.assign(sprites_.begin(), sprites_.end());
        // Screen canvases sort among the main camera's sprites and canvases by layer and
        // order, so a popup's layer puts it above a panel whichever of them names a camera.
        for (auto& c : canvases_)
            if (c.canvas->camera == cam || (!c.canvas->camera && cam->isMain)) pass.items.push_back(c);
        std::sort(pass.items.begin(), pass.items.end(), less);
    }
    plan_.screen.clear();
    // Without an active main camera, canvases that name no camera go in a list of their own.
    if (!hasMain)
        for (auto& c : canvases_)
            if (!c.canvas->camera) plan_.screen.push_back(c);
    std::sort(plan_.screen.begin(), plan_.screen.end(), less);
    return plan_;
}

bool FramePlanner::SameAsLastPlan() {
    settings_.clear();
    // Depth, isMain and a canvas's camera shape the plan but are not in the draw items, so they
    // are compared separately. This runs before cams_ is sorted, so both sides are in scene order.
    for (Camera* c : cams_) settings_.push_back({c, nullptr, c->depth, c->isMain});
    for (const DrawItem& c : canvases_) settings_.push_back({c.canvas, c.canvas->camera, 0, false});
    auto same = [](const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DrawItem& x, const DrawItem& y) {
            return x.layer == y.layer && x.order == y.order && x.sequence == y.sequence && x.sprite == y.sprite &&
                   x.canvas == y.canvas && x.clip == y.clip;
        });
    };
    if (planned_ && settings_ == plannedSettings_ && same(sprites_, plannedSprites_) &&
        same(canvases_, plannedCanvases_))
        return true;
    planned_ = true;
    // Swapping keeps both buffers allocated; settings_ is cleared at the next call.
    plannedSettings_.swap(settings_);
    plannedSprites_ = sprites_;
    plannedCanvases_ = canvases_;
    return false;
}

// The planner belongs to the world, so its caches last from frame to frame. The plan returned is
// the planner's own and is overwritten by later calls.
const FramePlan& PlanFrame(World& world) {
    return world.planner().Plan(world);
}

}  // namespace eng
