#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// Gathers triangles into as few renderer calls as possible: consecutive geometry of the
// same texture and clip goes out in one DrawTriangles. Geometry wholly outside the clip, or
// outside `bounds` (the target's pixels) when there is none, is left out: it would draw nothing.
class DrawBatch {
public:
    explicit DrawBatch(Renderer& renderer, std::optional<ClipRect> bounds = std::nullopt)
        : renderer_(renderer), bounds_(bounds) {
        // A busy frame's batch, so that a frame does not grow its buffers piece by piece.
        vertices_.reserve(1024);
        indices_.reserve(1536);
    }
    ~DrawBatch() { Flush(); }

    // Corners in screen pixels in the order bottom-left, bottom-right, top-right, top-left.
    void Quad(TextureId texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // A nine-slice picture: piece (i, j) spans xs[i]..xs[i+1] × ys[j]..ys[j+1] in the caller's
    // space (y up) with texture coordinates us[i]..us[i+1] × vs[j]..vs[j+1] (v down), placed on
    // the screen by `toScreen`. Empty pieces are left out.
    void Sliced(TextureId texture, const float (&xs)[4], const float (&ys)[4], const float (&us)[4],
                const float (&vs)[4], const std::function<Vec2(Vec2)>& toScreen, Color color);
    // A convex polygon as a triangle fan around points[0].
    void Fan(TextureId texture, const Vertex* points, int count);
    // The geometry just given leaves `area` (screen pixels, within it) opaque; passed on to the
    // renderer, inside the clip, once that geometry has gone out.
    void Cover(const Rect& area);
    void SetClip(const std::optional<ClipRect>& clip);
    const std::optional<ClipRect>& clip() const { return clip_; }
    const std::optional<ClipRect>& bounds() const { return bounds_; }
    void Flush();
    int drawCalls() const { return drawCalls_; }

private:
    void Use(TextureId texture, int extraVertices);
    struct Box;
    // Whether a screen box lies wholly outside what may be drawn.
    bool Outside(const Box& box) const;

    Renderer& renderer_;
    TextureId texture_ = 0;
    std::optional<ClipRect> bounds_, clip_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> covers_;  // of the geometry not yet gone out
    int drawCalls_ = 0;
};

}  // namespace eng
