#pragma once
#include "engine/Graphic.h"

namespace eng {

template <class C>
class FieldTable;

struct Sprite;

// A UI picture stretched over its rectangle. Without a sprite it is a flat colour.
class Image : public Graphic {
public:
    static FieldTable<Image> Fields();  // the scene fields
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: for horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Draw(DrawBatch& batch, const UiDrawContext& ctx) override;
    // Sets the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
};

}  // namespace eng
