#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

template <class C>
class FieldTable;

struct Sprite;
class DrawBatch;
class Camera;

// A sprite in the world, drawn by sorting layer, then order in layer, then scene order.
// Its size in world units is the sprite's pixels over its pixels-per-unit, times the node's
// scale; a sliced sprite takes `size` instead and keeps its borders.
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

    void Draw(DrawBatch& batch, const Camera& camera) const;
    // Corners of the drawn quad in world units (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vec2 (&out)[4]) const;
};

}  // namespace eng
