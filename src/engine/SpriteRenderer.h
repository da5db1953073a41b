#pragma once
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

template <class C>
class FieldTable;

struct Sprite;
class DrawBatch;
struct UiDrawContext;

// A sprite in the world, drawn by sorting layer, then order in layer, then scene order.
// Its size in world units is the sprite's pixels over its pixels-per-unit, times the node's
// scale; a sliced sprite takes `size` instead and keeps its borders.
//
// Under a canvas a sprite is part of the UI instead: it draws in the canvas walk's hierarchy
// order (its sorting layer and order do not apply), in canvas units through its node's scale,
// faded by the canvas groups and clipped by the masks above it, so a figure built of sprites
// moves, fades and clips with the panel holding it. It is never hit by the pointer.
class SpriteRenderer : public Component {
public:
    static constexpr uint8_t kKind = kSpriteRendererKind;
    using KindOf = SpriteRenderer;
    SpriteRenderer() : Component(kKind) {}
    static FieldTable<SpriteRenderer> Fields();  // the scene fields
    enum class DrawMode { Simple, Sliced };
    const Sprite* sprite = nullptr;
    Color color;
    bool flipX = false, flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};  // world units, sliced mode only

    // Drawn in a camera's pass, through its view.
    void Draw(DrawBatch& batch, const Camera::ScreenView& view) const;
    // Drawn as part of a canvas (see above).
    void Draw(DrawBatch& batch, const UiDrawContext& ctx) const;
    // Corners of the drawn quad in world units (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vec2 (&out)[4]) const;
};

// Clips the world sprites below it to the band between two world heights (the nearest clip
// above a sprite holds): a sprite crossing the band shows only inside it. The sprites of a
// canvas are clipped by its masks instead.
class SpriteClip : public Component {
  public:
    static constexpr uint8_t kKind = kSpriteClipKind;
    using KindOf = SpriteClip;
    SpriteClip() : Component(kKind) {}
    static FieldTable<SpriteClip> Fields();  // the scene fields
    float top = 1e9f, bottom = -1e9f;        // world y
};

}  // namespace eng
