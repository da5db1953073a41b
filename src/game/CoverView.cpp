#include "game/CoverView.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Node.h"

void CoverView::Awake() {
    baseScale_ = GetNode().localScale;
    Update();
}

void CoverView::Update() {
    eng::Camera* cam = eng::Camera::Main();
    float k = cam ? std::max(1.f, cam->orthographicSize / 5.f) : 1.f;
    GetNode().localScale = {baseScale_.x * k, baseScale_.y * k, baseScale_.z};
}
