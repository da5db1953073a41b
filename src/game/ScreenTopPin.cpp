#include "game/ScreenTopPin.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"

void ScreenTopPin::Update() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera || !canvas) return;
    const eng::Rect screen = canvas->PixelRect();
    const float y = camera->ScreenToWorld({0, screen.y + canvasY * canvas->ScaleFactor()}).y + offset;
    eng::Node& n = GetNode();
    const eng::Vec3 p = n.Position();
    if (p.y != y) n.SetPosition({p.x, y, p.z});
}
