#include "engine/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared as bytes");

namespace {

// Pixels a call may reach beyond its vertices: rounding to whole pixels, and a picture within a
// few percent of its own size copied at that size, centred.
constexpr float kReachPixels = 2, kReachShare = 0.03f;

bool SameBytes(const Vertex* a, const Vertex* b, uint32_t count) {
    return count == 0 || std::memcmp(a, b, count * sizeof(Vertex)) == 0;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Boxes become one where that redraws about as many pixels as apart (overlapping or close): each
// area left costs a replay of every call. Beyond a few, they all become one.
void MergeNear(std::vector<Rect>& boxes) {
    constexpr size_t kMaxAreas = 4;
    constexpr float kSpare = 1.25f;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const Rect u = Union(boxes[i], boxes[j]);
                if (u.w * u.h > kSpare * (boxes[i].w * boxes[i].h + boxes[j].w * boxes[j].h)) continue;
                boxes[i] = u;
                boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
    if (boxes.size() <= kMaxAreas) return;
    for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = Union(boxes[0], boxes[i]);
    boxes.resize(1);
}

}  // namespace

void FrameRecord::BeginFrame(Color clear) {
    size_ = target_.OutputSize();
    clear_ = clear;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    lastPrefetched_ = 0;
}

FrameRecord::Call& FrameRecord::Add(Kind kind, TextureId texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    // Each texture is announced as soon as the frame uses it: a page new to this frame decodes
    // while the rest of the frame is drawn and recorded.
    if (texture && texture != lastPrefetched_) {
        target_.Prefetch(texture);
        lastPrefetched_ = texture;
    }
    Call& c = calls_.emplace_back();
    c.kind = kind;
    c.texture = texture;
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(vertices.size());
    c.firstIndex = uint32_t(indices_.size());
    c.indexCount = uint32_t(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    return c;
}

void FrameRecord::SetClip(const ClipRect* clip) {
    Call& c = Add(clip ? Kind::Clip : Kind::NoClip, 0, {}, {});
    if (clip) c.clip = *clip;
}

void FrameRecord::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    Add(Kind::Triangles, texture, vertices, indices);
}

void FrameRecord::DrawSliced(TextureId texture, std::span<const Vertex> pieces) {
    Add(Kind::Sliced, texture, pieces, {});
}

void FrameRecord::Reach(const Call& c, Rect& box, bool& any) const {
    if (c.vertexCount == 0) return;
    float x0 = vertices_[c.firstVertex].position.x, x1 = x0, y0 = vertices_[c.firstVertex].position.y,
          y1 = y0;
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        x0 = std::min(x0, vertices_[i].position.x), x1 = std::max(x1, vertices_[i].position.x);
        y0 = std::min(y0, vertices_[i].position.y), y1 = std::max(y1, vertices_[i].position.y);
    }
    const float mx = kReachPixels + kReachShare * (x1 - x0), my = kReachPixels + kReachShare * (y1 - y0);
    const Rect r{x0 - mx, y0 - my, x1 - x0 + 2 * mx, y1 - y0 + 2 * my};
    if (!any) {
        box = r;
        any = true;
        return;
    }
    const float bx1 = std::max(box.xMax(), r.xMax()), by1 = std::max(box.yMax(), r.yMax());
    box.x = std::min(box.x, r.x), box.y = std::min(box.y, r.y);
    box.w = bx1 - box.x, box.h = by1 - box.y;
}

FrameRecord::Change FrameRecord::ChangeFrom(const FrameRecord& shown) const {
    // The same calls in the same order where only numbers differ: what moved is redrawn in the
    // rectangles its old and new places cover. Anything else redraws the whole frame.
    Change whole{Change::Kind::Whole, {}};
    if (size_ != shown.size_ || !(clear_ == shown.clear_) || calls_.size() != shown.calls_.size() ||
        indices_ != shown.indices_)
        return whole;
    std::vector<Rect> boxes;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call &a = calls_[i], &b = shown.calls_[i];
        if (!(a == b)) return whole;  // clips, textures and counts are the frame's structure
        if (SameBytes(&vertices_[a.firstVertex], &shown.vertices_[b.firstVertex], a.vertexCount)) continue;
        Rect box;
        bool any = false;
        Reach(a, box, any);
        shown.Reach(b, box, any);
        if (any) boxes.push_back(box);
    }
    MergeNear(boxes);
    Change change{Change::Kind::None, {}};
    for (const Rect& box : boxes) {
        const int x0 = std::max(0, int(std::floor(box.x))), y0 = std::max(0, int(std::floor(box.y)));
        const int x1 = std::min(size_.x, int(std::ceil(box.xMax()))),
                  y1 = std::min(size_.y, int(std::ceil(box.yMax())));
        if (x1 > x0 && y1 > y0) change.areas.push_back({x0, y0, x1 - x0, y1 - y0});  // else off the screen
    }
    if (!change.areas.empty()) change.kind = Change::Kind::Area;
    return change;
}

void FrameRecord::DrawCalls() const {
    for (const Call& c : calls_) {
        std::span<const Vertex> v(vertices_.data() + c.firstVertex, c.vertexCount);
        switch (c.kind) {
            case Kind::Clip:
                target_.SetClip(&c.clip);
                break;
            case Kind::NoClip:
                target_.SetClip(nullptr);
                break;
            case Kind::Triangles:
                target_.DrawTriangles(c.texture, v,
                                      std::span<const int>(indices_.data() + c.firstIndex, c.indexCount));
                break;
            case Kind::Sliced:
                target_.DrawSliced(c.texture, v);
                break;
        }
    }
}

void FrameRecord::Replay(std::span<const ClipRect> areas) const {
    // Each area replays every call, clipped to it; a renderer that cannot keep the rest of its
    // frame gets the whole frame.
    bool inPart = !areas.empty();
    for (size_t i = 0; inPart && i < areas.size(); ++i) {
        inPart = target_.BeginFrameIn(clear_, areas[i]);
        if (inPart) DrawCalls();
    }
    if (!inPart) {
        target_.BeginFrame(clear_);
        DrawCalls();
    }
    target_.EndFrame();
}

}  // namespace eng
