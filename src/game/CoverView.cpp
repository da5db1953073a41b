/*
 * Scales a node with the camera: at size 6 a base scale of 1 becomes 1.2, or about 0.83 with undo.
 */
#include "game/CoverView.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Node.h"

eng::FieldTable<CoverView> CoverView::Fields() {
    return {{"undo", &CoverView::undo}};
}

void CoverView::Awake() {
    baseScale_ = GetNode().localScale;
    // Applied at once, so the node does not wait for its first frame step.
    Update();
}

void CoverView::Update() {
    eng::Camera* cam = eng::Camera::Main();
    float k = cam ? std::max(1.f, cam->orthographicSize / 5.f) : 1.f;
    if (undo) k = 1.f / k;
    GetNode().localScale = {baseScale_.x * k, baseScale_.y * k, baseScale_.z};
}
