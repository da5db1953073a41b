/*
 * Collects quads and fans into one vertex and index list and sends it to the renderer when the
 * texture or clip changes, the list gets too long, or Flush is called. Calls must come in drawing
 * order, since nothing is reordered. Nine-slice pictures bypass the list, so they flush it first.
 * Covered areas wait in covers_ until the geometry they describe has gone out.
 */
#include "engine/DrawBatch.h"

#include <algorithm>

namespace eng {

// The screen box around some points.
struct DrawBatch::Box {
    float x0, y0, x1, y1;
    explicit Box(Vec2 p) : x0(p.x), y0(p.y), x1(p.x), y1(p.y) {}
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    static Box Of(const Vertex* points, int count) {
        Box b(points[0].position);
        for (int i = 1; i < count; ++i) b.Add(points[i].position);
        return b;
    }
};

// The clip replaces the bounds when both are set. A box that only touches an edge is outside: with
// x = 10 and w = 20, so is one ending at 10 or starting at 30.
bool DrawBatch::Outside(const Box& b) const {
    const std::optional<ClipRect>& r = clip_ ? clip_ : bounds_;
    return r && (b.x1 <= float(r->x) || b.y1 <= float(r->y) || b.x0 >= float(r->x + r->w) ||
                 b.y0 >= float(r->y + r->h));
}

void DrawBatch::Use(TextureId texture, int extraVertices) {
    // The limit is tested before adding, so a shape is never split between two batches.
    if (texture != texture_ || vertices_.size() + extraVertices > 60000) {
        Flush();
        texture_ = texture;
    }
}

void DrawBatch::Quad(TextureId texture, const Vec2 (&c)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    if (color.a <= 0) return;
    Box box(c[0]);
    for (const Vec2& p : c) box.Add(p);
    if (Outside(box)) return;
    Use(texture, 4);
    const int base = int(vertices_.size());
    // Texture v grows downwards: the top corners take uvMin.y.
    const Vertex q[4] = {{c[0], color, {uvMin.x, uvMax.y}},
                         {c[1], color, {uvMax.x, uvMax.y}},
                         {c[2], color, {uvMax.x, uvMin.y}},
                         {c[3], color, {uvMin.x, uvMin.y}}};
    // Two triangles sharing the diagonal from c[0] to c[2]. Indices count from the start of the
    // batch: with 8 vertices waiting they are 8, 9, 10 and 8, 10, 11.
    const int i[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    vertices_.insert(vertices_.end(), q, q + 4);
    indices_.insert(indices_.end(), i, i + 6);
}

void DrawBatch::Sliced(TextureId texture, const float (&xs)[4], const float (&ys)[4], const float (&us)[4],
                       const float (&vs)[4], const std::function<Vec2(Vec2)>& toScreen, Color color) {
    if (color.a <= 0) return;
    Vertex pieces[9 * 4];  // nine pieces at most: no allocation a picture
    int n = 0;
    auto corner = [&](int i, int j) { pieces[n++] = {toScreen({xs[i], ys[j]}), color, {us[i], vs[j]}}; };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A border of zero width or height makes an empty row or column.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // The corners and texture coordinates Quad would give this piece.
            corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1);
        }
    if (n == 0 || Outside(Box::Of(pieces, n))) return;
    // The waiting geometry was given earlier and must be drawn beneath this picture.
    Flush();
    renderer_.DrawSliced(texture, std::span<const Vertex>(pieces, size_t(n)));
}

void DrawBatch::Fan(TextureId texture, const Vertex* points, int count) {
    if (count < 3 || Outside(Box::Of(points, count))) return;
    Use(texture, count);
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), points, points + count);
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void DrawBatch::Cover(const Rect& area) {
    const std::optional<ClipRect>& c = clip_ ? clip_ : bounds_;
    // Clipped now, with the clip that its geometry was drawn under.
    const Rect r = c ? area.Intersect({float(c->x), float(c->y), float(c->w), float(c->h)}) : area;
    if (r.w <= 0 || r.h <= 0) return;
    if (indices_.empty())
        renderer_.Cover(r);  // drawn already (a nine-slice picture goes out at once)
    else
        covers_.push_back(r);
}

void DrawBatch::SetClip(const std::optional<ClipRect>& clip) {
    bool same = clip.has_value() == clip_.has_value() &&
                (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
    if (same) return;
    // Must precede the change: the waiting triangles belong to the old clip.
    Flush();
    clip_ = clip;
    renderer_.SetClip(clip_ ? &*clip_ : nullptr);
}

void DrawBatch::Flush() {
    if (indices_.empty()) return;
    renderer_.DrawTriangles(texture_, vertices_, indices_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
    // Covers wait only while indices_ is not empty, so the early return above never leaves one
    // behind.
    for (const Rect& r : covers_) renderer_.Cover(r);
    covers_.clear();
}

}  // namespace eng
