#pragma once
#include <optional>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// Gathers triangles into as few renderer calls as possible: consecutive geometry of the
// same texture and clip goes out in one DrawTriangles.
class DrawBatch {
public:
    explicit DrawBatch(Renderer& renderer) : renderer_(renderer) {}
    ~DrawBatch() { Flush(); }

    // Corners in screen pixels in the order bottom-left, bottom-right, top-right, top-left.
    void Quad(TextureId texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // The pieces of a nine-slice picture (quads as Quad makes them), drawn in order.
    void Sliced(TextureId texture, const std::vector<Vertex>& pieces);
    // A convex polygon as a triangle fan around points[0].
    void Fan(TextureId texture, const Vertex* points, int count);
    void SetClip(const std::optional<ClipRect>& clip);
    const std::optional<ClipRect>& clip() const { return clip_; }
    void Flush();
    int drawCalls() const { return drawCalls_; }

private:
    void Use(TextureId texture, int extraVertices);

    Renderer& renderer_;
    TextureId texture_ = 0;
    std::optional<ClipRect> clip_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace eng
