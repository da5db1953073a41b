#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

template <class C>
class FieldTable;

class Canvas;
class DrawBatch;

// What a UI element needs to draw itself: the canvas it is on, the alpha of the canvas
// groups above it, and the canvas-to-screen mapping.
struct UiDrawContext {
    const Canvas* canvas = nullptr;
    float alpha = 1;
    float scale = 1;  // pixels per canvas unit
    // Maps a point in the node's local space (canvas units) to screen pixels.
    Affine localToScreen;
};

// Base of the UI elements that draw and can be hit by the pointer. The draw pass visits the
// canvas tree in order and calls Draw on every active graphic.
class Graphic : public Component {
public:
    static constexpr uint8_t kKind = kGraphicKind;
    using KindOf = Graphic;
    Graphic() : Component(kKind) {}
    static FieldTable<Graphic> Fields();  // colour and raycast target, for every graphic
    Color color;
    bool raycastTarget = true;
    virtual void Draw(DrawBatch& batch, const UiDrawContext& ctx) = 0;
};

}  // namespace eng
