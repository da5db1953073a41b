/*
 * Recomputes a node's world height from a UI area's top edge at Awake and on each Update, leaving
 * x and z alone.
 */
#include "game/ScreenTopPin.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Placement.h"

eng::FieldTable<ScreenTopPin> ScreenTopPin::Fields() {
    return {{"area", &ScreenTopPin::area},
            {"canvasY", &ScreenTopPin::canvasY},
            {"offset", &ScreenTopPin::offset}};
}

void ScreenTopPin::Update() {
    const eng::Camera* camera = eng::Camera::Main();
    const eng::Canvas* canvas = area ? area->GetInParents<eng::Canvas>() : nullptr;
    if (!camera || !canvas) return;
    const std::optional<eng::Rect> top = eng::ScreenRectOfNode(*area);
    if (!top) return;
    // With canvasY 100 and a canvas scale of 2, the line lies 200 screen pixels below the top.
    // Screen x is 0 because only the resulting y is used.
    const float y = camera->ScreenToWorld({0, top->y + canvasY * canvas->ScaleFactor()}).y + offset;
    eng::Node& n = GetNode();
    const eng::Vec3 p = n.Position();
    if (p.y != y) n.SetPosition({p.x, y, p.z});
}
