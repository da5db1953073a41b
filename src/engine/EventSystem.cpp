/*
 * Finds the UI element under a pointer and carries one press through to its release. Hit testing
 * uses the same frame plan and canvas walk as drawing, so what is on top on screen is also hit
 * first. A pointer down picks the nodes for the press and for a possible drag and keeps them in
 * press_; moves and the release go to those nodes, wherever the pointer is by then. Handlers are
 * looked up on the node for each event, so one disabled in mid-gesture gets nothing more.
 */
#include "engine/EventSystem.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawOrder.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/UiWalk.h"
#include "engine/World.h"

namespace eng {

namespace {
Vec2 ToWorld(Vec2 screen) {
    Camera* cam = Camera::Main();
    return cam ? cam->ScreenToWorld(screen) : screen;
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

Graphic* EventSystem::Raycast(Vec2 p) const {
    const FramePlan& plan = PlanFrame(world_);
    std::vector<Canvas*> order;  // drawing order; searched from the end
    for (auto& pass : plan.cameras)
        for (auto& item : pass.items)
            if (item.canvas) order.push_back(item.canvas);
    for (auto& item : plan.screen) order.push_back(item.canvas);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas& canvas = **it;
        canvas.Fit();
        Graphic* hit = nullptr;
        WalkCanvas(canvas, [&](Node& n, const UiWalkState& st) {
            if (!st.raycastable) return;
            if (st.clip && !st.clip->Contains(p)) return;
            // A point in the hole misses this node, so it can fall through to what lies beneath.
            if (st.hole && st.hole->Contains(p)) return;
            if (!n.Holds(kGraphicKind)) return;
            for (auto& c : n.components()) {
                if (!c->Is(kGraphicKind)) continue;
                auto* g = static_cast<Graphic*>(c.get());
                if (g->enabled() && g->raycastTarget && ScreenRectOf(n, canvas).Contains(p)) hit = g;
            }
        });
        if (hit) return hit;  // the last visited hit is the one drawn on top
    }
    return nullptr;
}

// The first active and enabled handler on the node wins. A null node gives null, so callers can
// pass an empty press or drag node.
PointerHandler* EventSystem::HandlerOn(Node* node) const {
    if (!node) return nullptr;
    for (auto& c : node->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) return h;
    return nullptr;
}

// Drops the whole gesture without an up or drag end; its remaining moves and release then return
// false from OnInput.
void EventSystem::OnNodeRemoved(const Node& node) {
    if (press_ && (press_->pressNode == &node || press_->dragNode == &node)) press_.reset();
}

bool EventSystem::HandOverDrag(Node& to, const PointerEvent& e) {
    PointerHandler* h = HandlerOn(&to);
    if (!press_ || !press_->dragging || !h) return false;
    press_->dragNode = &to;
    h->OnBeginDrag(e);
    h->OnDrag(e);
    return true;
}

bool EventSystem::OnInput(const InputEvent& e) {
    using T = InputEvent::Type;
    if (e.type == T::PointerDown) {
        Graphic* hit = Raycast(e.screen);
        if (!hit) return false;
        Press pr{e.pointerId, nullptr, nullptr, e.screen, e.screen};
        // Press and drag may go to different nodes: for a button inside a scrolling list, the
        // button can take the press and the list the drag. With no handler at all the press is
        // still kept and consumed.
        for (Node* n = &hit->GetNode(); n; n = n->parent()) {
            PointerHandler* h = HandlerOn(n);
            if (!h) continue;
            if (!pr.pressNode) pr.pressNode = n;
            if (!pr.dragNode && h->WantsDrag()) pr.dragNode = n;
            if (pr.pressNode && pr.dragNode) break;
        }
        press_ = pr;
        if (PointerHandler* h = HandlerOn(pr.pressNode))
            h->OnPointerDown({e.pointerId, e.screen, e.screen, {}, ToWorld(e.screen)});
        return true;
    }
    if (!press_ || press_->pointerId != e.pointerId) return false;
    PointerEvent pe{e.pointerId, e.screen, press_->start, e.screen - press_->last, ToWorld(e.screen)};
    if (e.type == T::PointerMove) {
        press_->last = e.screen;
        Vec2 d = e.screen - press_->start;
        // Measured from the start of the press, not the last move: with a threshold of 12, an
        // offset of (8, 9) is about 12.04 and starts the drag. That same move then also sends
        // OnDrag.
        if (!press_->dragging && press_->dragNode && std::hypot(d.x, d.y) >= dragThreshold) {
            press_->dragging = true;
            if (PointerHandler* h = HandlerOn(press_->dragNode)) h->OnBeginDrag(pe);
        }
        if (press_->dragging)
            if (PointerHandler* h = HandlerOn(press_->dragNode)) h->OnDrag(pe);
        return true;
    }
    if (e.type == T::PointerUp) {
        Press pr = *press_;
        // Cleared before the callbacks, so no press is running while they are called and
        // HandOverDrag returns false from them.
        press_.reset();
        if (PointerHandler* h = HandlerOn(pr.pressNode)) h->OnPointerUp(pe);
        if (pr.dragging) {
            if (PointerHandler* h = HandlerOn(pr.dragNode)) h->OnEndDrag(pe);
        } else if (pr.pressNode) {
            // A click needs the nearest handler above the release point to be on the pressed node.
            // Letting go over another graphic inside a button still counts, but over a different
            // handler it does not.
            Graphic* over = Raycast(e.screen);
            for (Node* n = over ? &over->GetNode() : nullptr; n; n = n->parent())
                if (HandlerOn(n)) {
                    if (n == pr.pressNode) HandlerOn(n)->OnPointerClick(pe);
                    break;
                }
        }
        return true;
    }
    return false;
}

}  // namespace eng
