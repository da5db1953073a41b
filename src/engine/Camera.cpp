/*
 * Maps between world units and screen pixels. All conversions start from PixelRect, which reads
 * the current output size on each call, so results follow a resized screen; without a renderer the
 * size is zero.
 */
#include "engine/Camera.h"

#include "engine/Fields.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace eng {

FieldTable<Camera> Camera::Fields() {
    return {{"orthographicSize", &Camera::orthographicSize},
            {"viewport", &Camera::viewport},
            {"background", &Camera::background},
            {"main", &Camera::isMain},
            {"depth", &Camera::depth}};
}

Camera* Camera::main_ = nullptr;

void Camera::Awake() {
    // The last main camera to wake wins.
    if (isMain) main_ = this;
}

void Camera::OnDestroy() {
    // Destroying an older camera must not unset a newer main one.
    if (main_ == this) main_ = nullptr;
}

Rect Camera::PixelRect() const {
    Vec2i screen{0, 0};
    if (auto* r = GetWorld().services().renderer) screen = r->OutputSize();
    float w = float(screen.x), h = float(screen.y);
    // Flips y: on a 1000 pixel high screen, viewport y 0 and h 0.5 give a top of 500.
    return {viewport.x * w, (1 - viewport.y - viewport.h) * h, viewport.w * w, viewport.h * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.h > 0 ? r.w / r.h : 1.f;
}

float Camera::PixelsPerUnit() const {
    Rect r = PixelRect();
    // A height of 1000 pixels with orthographicSize 5 gives 100 pixels per unit.
    return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 1.f;
}

Camera::ScreenView Camera::View() const {
    Rect r = PixelRect();
    return {r.x + r.w / 2, r.y + r.h / 2, GetNode().Position().xy(), PixelsPerUnit()};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return View().ToScreen(world);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Rect r = PixelRect();
    Vec3 c = GetNode().Position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - r.x - r.w / 2) / ppu, c.y - (screen.y - r.y - r.h / 2) / ppu};
}

}  // namespace eng
