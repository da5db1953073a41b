/*
 * Sizes a UI root to its screen area and converts between canvas units and pixels. PixelRect gives
 * the area, ScaleFactor derives the scale from it, and Fit and the conversions use both afresh on
 * each call, so nothing cached goes stale when the screen changes.
 */
#include "engine/Canvas.h"

#include "engine/Fields.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace eng {

FieldTable<Canvas> Canvas::Fields() {
    static const char* const modes[] = {"constantPixelSize", "scaleWithScreenSize"};
    return {{"scaleMode", &Canvas::scaleMode, modes},
            {"referenceResolution", &Canvas::referenceResolution},
            {"match", &Canvas::matchWidthOrHeight},
            {"expand", &Canvas::expand},
            {"layer", &Canvas::sortingLayer},
            {"order", &Canvas::sortingOrder},
            {"camera", &Canvas::camera},
            {"offscreen", &Canvas::offscreen}};
}

void Canvas::Awake() {
    RectTransform& r = GetNode().EnsureRect();
    // With both anchors on one point, sizeDelta alone gives the size, which is what Fit writes.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = {0, 0};
    Fit();
}

Rect Canvas::PixelRect() const {
    if (camera) return camera->PixelRect();
    Vec2i s{0, 0};
    if (auto* r = GetWorld().services().renderer) s = r->OutputSize();
    return {0, 0, float(s.x), float(s.y)};
}

float Canvas::ScaleFactor() const {
    Rect px = PixelRect();
    // Also keeps zero sizes away from the logarithms and divisions below.
    if (!scalerEnabled || scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || px.w <= 0 || px.h <= 0)
        return 1.f;
    // For a 1080 x 1920 reference on 2160 x 1920 pixels, lw is 1 and lh 0: match 0.5 gives a scale
    // of about 1.41, expand takes the smaller and gives 1.
    float lw = std::log2(px.w / referenceResolution.x), lh = std::log2(px.h / referenceResolution.y);
    if (expand) return std::exp2(std::min(lw, lh));
    return std::exp2(LerpUnclamped(lw, lh, matchWidthOrHeight));
}

void Canvas::Fit() {
    Rect px = PixelRect();
    float s = ScaleFactor();
    GetNode().EnsureRect().sizeDelta = {px.w / s, px.h / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Rect px = PixelRect();
    float s = ScaleFactor();
    // Canvas y runs up from the bottom edge, screen y down from the top.
    return {px.x + p.x * s, px.y + px.h - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 q) const {
    Rect px = PixelRect();
    float s = ScaleFactor();
    return {(q.x - px.x) / s, (px.y + px.h - q.y) / s};
}

Rect Canvas::CanvasRectToScreen(const Rect& r) const {
    // The upper edge in canvas units, yMax, becomes the screen rectangle's y.
    Vec2 a = CanvasToScreen({r.x, r.yMax()});
    float s = ScaleFactor();
    return {a.x, a.y, r.w * s, r.h * s};
}

}  // namespace eng
