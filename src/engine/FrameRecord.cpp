#include "engine/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared as bytes");

namespace {

// Pixels a picture may reach beyond its vertices: rounding to whole pixels, and a picture within
// a few percent of its own size copied at that size, centred.
constexpr float kReachPixels = 2, kReachShare = 0.03f;
// Changed pieces beyond this many are redrawn as one area rather than sorted into groups.
constexpr size_t kMaxBoxes = 32;

bool SameBytes(const Vertex* a, const Vertex* b, uint32_t count) {
    return count == 0 || std::memcmp(a, b, count * sizeof(Vertex)) == 0;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Two boxes are one where that redraws about as many pixels as apart (overlapping or close): each
// area left costs a replay of every call.
bool BetterTogether(const Rect& a, const Rect& b) {
    constexpr float kSpare = 1.25f;
    const Rect u = Union(a, b);
    return u.w * u.h <= kSpare * (a.w * a.h + b.w * b.h);
}

// Joins the boxes that are better together; beyond a few, they all become one.
void MergeNear(std::vector<Rect>& boxes) {
    constexpr size_t kMaxAreas = 4;
    for (bool merged = true; merged && boxes.size() <= kMaxBoxes;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (!BetterTogether(boxes[i], boxes[j])) continue;
                boxes[i] = Union(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
    if (boxes.size() <= kMaxAreas) return;
    for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = Union(boxes[0], boxes[i]);
    boxes.resize(1);
}

// The screen box of some points, grown by what the pictures they span may reach.
struct Extent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    void Add(Vec2 p) {
        if (!any) x0 = x1 = p.x, y0 = y1 = p.y, any = true;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect Reach() const {
        const float mx = kReachPixels + kReachShare * (x1 - x0), my = kReachPixels + kReachShare * (y1 - y0);
        return {x0 - mx, y0 - my, x1 - x0 + 2 * mx, y1 - y0 + 2 * my};
    }
};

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

void FrameRecord::Cover(const Rect& area) {
    // Held as two corners: where a cover lies is a number of the frame, not its structure.
    const Vertex corners[2] = {{{area.x, area.y}, {}, {}}, {{area.xMax(), area.yMax()}, {}, {}}};
    Add(Kind::Cover, 0, corners, {});
}

Rect FrameRecord::Hidden(const Call& c) const {
    const Vec2 p0 = vertices_[c.firstVertex].position, p1 = vertices_[c.firstVertex + 1].position;
    const float mx = kReachPixels + kReachShare * (p1.x - p0.x),
                my = kReachPixels + kReachShare * (p1.y - p0.y);
    return {p0.x + mx, p0.y + my, std::max(0.f, p1.x - p0.x - 2 * mx), std::max(0.f, p1.y - p0.y - 2 * my)};
}

FrameRecord::Change FrameRecord::ChangeFrom(const FrameRecord& shown) const {
    // The same calls in the same order where only numbers differ: what moved is redrawn in the
    // rectangles its old and new places cover. Anything else redraws the whole frame.
    Change whole{Change::Kind::Whole, {}};
    if (size_ != shown.size_ || !(clear_ == shown.clear_) || calls_.size() != shown.calls_.size() ||
        indices_ != shown.indices_)
        return whole;
    std::vector<Rect> boxes;
    std::vector<size_t> boxCalls;  // the call each box comes from
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call &a = calls_[i], &b = shown.calls_[i];
        if (!(a == b)) return whole;  // clips, textures and counts are the frame's structure
        // A cover that moved moved with its picture, whose own call is the change.
        if (a.kind == Kind::Cover ||
            SameBytes(&vertices_[a.firstVertex], &shown.vertices_[b.firstVertex], a.vertexCount))
            continue;
        // Each changed piece (a triangle, a slice's quad) in the box of its old and new places; a
        // batch of many pictures redraws only those that changed.
        const bool indexed = a.kind == Kind::Triangles && a.indexCount > 0;
        const uint32_t unit = indexed ? 3 : a.kind == Kind::Sliced ? 4 : a.vertexCount;
        const uint32_t count = indexed ? a.indexCount : a.vertexCount;
        for (uint32_t p = 0; p + unit <= count; p += unit) {
            Extent e;
            bool changed = false;
            for (uint32_t k = p; k < p + unit; ++k) {
                const uint32_t v = indexed ? uint32_t(indices_[a.firstIndex + k]) : k;
                const Vertex &now = vertices_[a.firstVertex + v],
                             &before = shown.vertices_[b.firstVertex + v];
                changed = changed || !SameBytes(&now, &before, 1);
                e.Add(now.position), e.Add(before.position);
            }
            if (!changed) continue;
            const Rect box = e.Reach();
            if (!boxes.empty() && boxCalls.back() == i && BetterTogether(boxes.back(), box))
                boxes.back() = Union(boxes.back(), box);  // the other triangle of a quad, its neighbour
            else
                boxes.push_back(box), boxCalls.push_back(i);
        }
    }
    // What was drawn before a cover, inside it, showed in neither frame.
    const auto inside = [](const Rect& box, const Rect& cover) {
        return box.x >= cover.x && box.y >= cover.y && box.xMax() <= cover.xMax() &&
               box.yMax() <= cover.yMax();
    };
    for (size_t k = calls_.size(), first = boxCalls.empty() ? k : boxCalls.front(); k-- > first + 1;) {
        if (calls_[k].kind != Kind::Cover) continue;
        // Pictures of the cover's own call may lie above it.
        size_t drawnBy = k;
        while (drawnBy > 0 && calls_[drawnBy].kind == Kind::Cover) --drawnBy;
        const Rect now = Hidden(calls_[k]), before = shown.Hidden(shown.calls_[k]);
        for (size_t n = boxes.size(); n-- > 0;)
            if (boxCalls[n] < drawnBy && inside(boxes[n], now) && inside(boxes[n], before)) {
                boxes.erase(boxes.begin() + std::ptrdiff_t(n));
                boxCalls.erase(boxCalls.begin() + std::ptrdiff_t(n));
            }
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
            case Kind::Cover:
                target_.Cover({v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                               v[1].position.y - v[0].position.y});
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
