#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

template <class C>
class FieldTable;

class Camera;

// The root of a UI tree. Its node's rectangle is the screen area (the camera's viewport, or
// the whole screen without a camera) in canvas units; the scaler decides how many pixels a
// canvas unit is. Canvases draw among the sprites by sorting layer and order.
class Canvas : public Component {
public:
    static constexpr uint8_t kKind = kCanvasKind;
    using KindOf = Canvas;
    Canvas() : Component(kKind) {}
    static FieldTable<Canvas> Fields();  // the scene fields
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 matches width, 1 height, between blends (log average)
    bool expand = false;           // instead of matching: the whole reference area stays on screen
    bool scalerEnabled = true;
    Camera* camera = nullptr;      // null: the whole screen
    std::string sortingLayer = "UI";
    int sortingOrder = 0;
    // Drawn only into pictures (World::DrawPicture): never on the screen, never hit.
    bool offscreen = false;

    void Awake() override;
    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The screen area the canvas covers, in pixels (origin top-left, y down).
    Rect PixelRect() const;
    // Sizes the root rectangle to the screen; the draw pass and hit testing call it.
    void Fit();
    Vec2 CanvasToScreen(Vec2 p) const;
    Vec2 ScreenToCanvas(Vec2 s) const;
    Rect CanvasRectToScreen(const Rect& r) const;
};

}  // namespace eng
