/*
 * Converts a node's place to screen pixels or world units by way of its canvas, the main camera or
 * both, calling Fit() on the canvas before any conversion through it.
 */
#include "engine/Placement.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWalk.h"
#include "engine/World.h"

namespace eng {

std::optional<Rect> ScreenRectOfNode(const Node& node) {
    if (node.rect()) {
        if (auto* canvas = node.GetInParents<Canvas>()) {
            canvas->Fit();
            return ScreenRectOf(node, *canvas);
        }
    }
    auto* sprite = node.Get<SpriteRenderer>();
    if (!sprite) return std::nullopt;
    // A sprite under a canvas stands in canvas units (see SpriteRenderer).
    auto* canvas = node.GetInParents<Canvas>();
    auto* cam = Camera::Main();
    if (!canvas && !cam) return std::nullopt;
    if (canvas) canvas->Fit();
    Vec2 c[4];
    sprite->WorldCorners(c);
    // The box starts inside out, so the first corner sets all four edges; corners spanning (10,
    // 20) to (30, 50) give {10, 20, 20, 30}.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : c) {
        Vec2 s = canvas ? canvas->CanvasToScreen(p) : cam->WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vec3 WorldPointOf(const Node& node) {
    Node::FramePoint& memo = node.framePoint();
    const int64_t frame = node.world().time().frameCount;
    if (memo.frame == frame) return memo.point;
    Vec3 p = node.Position();
    if (node.rect())
        if (auto* canvas = node.GetInParents<Canvas>())
            if (auto* cam = Camera::Main()) {
                canvas->Fit();
                Vec2 w = cam->ScreenToWorld(canvas->CanvasToScreen(p.xy()));
                p = {w.x, w.y, p.z};
            }
    // The unconverted position is kept too when there is no canvas or camera, so a camera that
    // appears later in the frame changes nothing until the next one.
    memo = {frame, p};
    return p;
}

}  // namespace eng
