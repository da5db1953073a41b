/*
 * Gives a node's box on the screen as its smallest x and y plus a size, taken from its canvas or
 * else from its sprite.
 */
#include "app/ScreenPosition.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWalk.h"

std::optional<eng::Rect> ScreenRectOfNode(const eng::Node& node) {
    if (node.rect()) {
        if (auto* canvas = node.GetInParents<eng::Canvas>()) {
            canvas->Fit();
            return eng::ScreenRectOf(node, *canvas);
        }
    }
    // A node with a UI rectangle but no canvas above it also ends up here.
    auto* sprite = node.Get<eng::SpriteRenderer>();
    auto* cam = eng::Camera::Main();
    if (!sprite || !cam) return std::nullopt;
    eng::Vec2 c[4];
    sprite->WorldCorners(c);
    // The bounds start inside out, so the first corner replaces all four; a rotated sprite gets
    // the upright box around its corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : c) {
        eng::Vec2 s = cam->WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}
