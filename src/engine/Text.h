#pragma once
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Renderer.h"

namespace eng {

template <class C>
class FieldTable;

// A UI label. Sizes are canvas units; glyphs are rasterised at the screen's pixel size so
// text stays sharp at any window size. Supports explicit line breaks, word wrapping, best
// fit between two sizes and the <size=N>…</size> tag.
class Text : public Graphic {
public:
    static FieldTable<Text> Fields();  // the scene fields
    enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    std::string font = "body";
    int fontSize = 40;
    Align alignment = Align::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float lineSpacing = 1;
    bool richText = true;
    Color outlineColor = Color::FromHex("#3B2A2A");
    float outlineWidth = 0;  // canvas units; 0 = none

    void Draw(DrawBatch& batch, const UiDrawContext& ctx) override;

    // One laid-out run: a piece of a line in one size, positioned in pixels from the
    // rectangle's top-left corner (baseline-aligned within its line).
    struct Run {
        std::string utf8;
        int pixelSize = 0;
        float x = 0, y = 0;  // top-left of the run's image, pixels
        int width = 0;
        int line = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        float width = 0, height = 0;  // extent in pixels
        int pixelSize = 0;            // base size used (after best fit)
        bool fits = true;
    };
    // Lays out `text` for a box of boxW x boxH pixels at `scale` pixels per canvas unit, its
    // sizes times `sizeScale` (the player's text size). A scaled text always fits its box: it
    // takes the largest size up to the scaled one that fits, never below its smallest size.
    Layout ComputeLayout(TextRasterizer& raster, float boxW, float boxH, float scale,
                         float sizeScale = 1) const;
    // Whether the last drawn layout fits its box (true before the first draw).
    bool Fits() const { return layout_.fits; }
    // Size the text would take at the current settings and the world's text scale, in canvas
    // units (wrapping at boxWidth).
    Vec2 PreferredSize(float boxWidth) const;

private:
    // The last layout, reused while nothing that shapes it changes.
    struct CacheKey {
        std::string text, font;
        int fontSize, minSize, maxSize;
        bool wrap, bestFit, richText;
        float lineSpacing, boxW, boxH, scale, outline, sizeScale;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey key_{};
    Layout layout_;
    std::vector<TextImage> images_;  // layout_'s runs rendered: outlines (if any), then fills
};

}  // namespace eng
