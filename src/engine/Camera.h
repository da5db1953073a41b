#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

template <class C>
class FieldTable;

// An orthographic camera looking down -z at its node's x, y. `viewport` is the fraction of
// the screen it draws into (x, y from the bottom-left, as phones describe viewports).
class Camera : public Component {
public:
    static constexpr uint8_t kKind = kCameraKind;
    using KindOf = Camera;
    Camera() : Component(kKind) {}
    static FieldTable<Camera> Fields();  // the scene fields
    float orthographicSize = 5;  // half the visible height in world units
    Rect viewport{0, 0, 1, 1};
    Color background = Color::FromHex("#FFF4E0");
    bool isMain = true;
    int depth = 0;  // cameras draw in ascending depth

    void Awake() override;
    void OnDestroy() override;
    static Camera* Main() { return main_; }

    // The viewport in screen pixels (origin top-left, y down).
    Rect PixelRect() const;
    // Visible width over height of the viewport.
    float Aspect() const;
    Vec2 WorldToScreen(Vec2 world) const;
    // WorldToScreen's terms worked out once, for placing many points in one frame.
    struct ScreenView {
        float left, top;  // where the camera's centre lands
        Vec2 centre;      // the camera's world position
        float ppu;
        Vec2 ToScreen(Vec2 world) const {
            return {left + (world.x - centre.x) * ppu, top - (world.y - centre.y) * ppu};
        }
    };
    ScreenView View() const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    float PixelsPerUnit() const;

private:
    static Camera* main_;
};

}  // namespace eng
