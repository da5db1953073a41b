// The draw pass of World::Frame: cameras with their sprites and canvases, then the screen
// canvases, each UI tree in hierarchy order.
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawBatch.h"
#include "engine/DrawOrder.h"
#include "engine/FrameRecord.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWalk.h"
#include "engine/World.h"

namespace eng {

namespace {

// Rounds outwards, so a pixel the rect only partly covers stays inside the clip: x 10.4 with width
// 5.2 ends at 15.6 and becomes x 10, width 6. A size that comes out negative is cut to 0.
ClipRect ToClip(const Rect& r) {
    const int x0 = FloorToInt(r.x), y0 = FloorToInt(r.y);
    return {x0, y0, std::max(0, CeilToInt(r.xMax()) - x0), std::max(0, CeilToInt(r.yMax()) - y0)};
}

// Leaves the layout frozen and the batch with whatever clip was set last, so the caller must set
// the clip it needs next and call Node::ThawLayout once its canvases are done.
void DrawCanvas(DrawBatch& batch, Canvas& canvas, const std::optional<Rect>& outerClip) {
    canvas.Fit();
    Node::FreezeLayout();  // the refit root moves everything under it
    Rect px = canvas.PixelRect();
    float s = canvas.ScaleFactor();
    // Canvas y grows upwards and screen y downwards, so y is negated and counted from the bottom
    // edge: at scale 2 in an 800 by 600 rect at the origin, canvas point (10, 20) lands at (20,
    // 560).
    Affine canvasToScreen{s, 0, px.x, 0, -s, px.y + px.h};
    std::optional<Rect> area = outerClip;
    if (const auto& b = batch.bounds(); !area && b) area = Rect{float(b->x), float(b->y), float(b->w), float(b->h)};
    // The clip in force, worked out again only where a mask changes it (most nodes share it).
    std::optional<Rect> maskClip, clip = outerClip;
    std::optional<ClipRect> clipPixels = clip ? std::optional<ClipRect>(ToClip(*clip)) : std::nullopt;
    WalkCanvas(canvas, [&](Node& n, const UiWalkState& st) {
        if (st.alpha <= 0 || !n.Holds(kGraphicKind | kSpriteRendererKind)) return;
        // Keeps clip equal to outerClip cut by maskClip, and clipPixels its pixel form. It starts
        // again from outerClip each time, so leaving a mask widens the clip again.
        if (st.clip != maskClip) {
            maskClip = st.clip;
            clip = outerClip;
            if (st.clip) clip = clip ? clip->Intersect(*st.clip) : *st.clip;
            clipPixels = clip ? std::optional<ClipRect>(ToClip(*clip)) : std::nullopt;
        }
        const UiDrawContext ctx{&canvas, st.alpha, s, canvasToScreen * n.WorldMatrix()};
        for (auto& c : n.components()) {
            if (!c->Is(kGraphicKind | kSpriteRendererKind) || !c->enabled()) continue;
            auto* g = c->Is(kGraphicKind) ? static_cast<Graphic*>(c.get()) : nullptr;
            auto* sprite = g ? nullptr : static_cast<SpriteRenderer*>(c.get());
            auto draw = [&] { g ? g->Draw(batch, ctx) : sprite->Draw(batch, ctx); };
            if (!st.hole) {
                // Set for every component drawn, since the strips around an earlier node's hole
                // may have left a narrower clip.
                batch.SetClip(clipPixels);
                draw();
                continue;
            }
            // Around a hole: draw four times, clipped to the strips above, below, left and right of it.
            Rect around = clip ? *clip : px;
            const Rect& h = *st.hole;
            // The strips cover everything but the hole without sharing area: around (0, 0, 100,
            // 100) with a hole at (30, 40, 20, 10) they measure 100x40, 100x50, 30x10 and 50x10.
            Rect strips[4] = {{around.x, around.y, around.w, h.y - around.y},
                              {around.x, h.yMax(), around.w, around.yMax() - h.yMax()},
                              {around.x, h.y, h.x - around.x, h.h},
                              {h.xMax(), h.y, around.xMax() - h.xMax(), h.h}};
            for (const Rect& strip : strips) {
                Rect r = strip.Intersect(around);
                // A hole that touches or passes an edge of the clip leaves a strip with nothing to
                // draw.
                if (r.w <= 0 || r.h <= 0) continue;
                batch.SetClip(ToClip(r));
                draw();
            }
        }
    }, area);
}

}  // namespace

// With skipping on, the frame is recorded first and reaches the renderer only where it differs
// from shown_, the record of the last frame replayed.
void World::Draw() {
    Renderer* renderer = services_.renderer;
    if (!renderer) return;
    if (!skipUnchanged_) {
        DrawInto(*renderer);
        ++framesDrawn_;
        return;
    }
    if (!drawing_) {
        drawing_ = std::make_unique<FrameRecord>(*renderer);
        shown_ = std::make_unique<FrameRecord>(*renderer);
    }
    DrawInto(*drawing_);
    // redraw_ overrides the comparison, so a forced frame is replayed whole even when it equals
    // shown_.
    const FrameRecord::Change change =
        redraw_ ? FrameRecord::Change{FrameRecord::Change::Kind::Whole, {}} : drawing_->ChangeFrom(*shown_);
    // No swap here: shown_ must go on matching the screen, and the next frame is recorded into
    // drawing_ again.
    if (change.kind == FrameRecord::Change::Kind::None) {
        ++framesSkipped_;
        return;
    }
    drawing_->Replay(change.areas);
    std::swap(drawing_, shown_);
    redraw_ = false;
    ++framesDrawn_;
    if (change.kind == FrameRecord::Change::Kind::Area) ++framesDrawnInPart_;
}

void World::SetSkipUnchangedFrames(bool on) {
    skipUnchanged_ = on;
    redraw_ = true;  // what was recorded before may not be what the screen shows now
}

void World::DrawInto(Renderer& target) {
    Renderer* renderer = &target;
    // The plan is valid only until the next PlanFrame, which hit testing also calls, so neither
    // may run during the loops below.
    const FramePlan& plan = PlanFrame(*this);
    // Outside every camera's viewport (letterboxing) the screen shows the outline colour; a
    // first camera filling the screen with an opaque background clears it instead (one fill
    // of the whole screen rather than two).
    const Vec2i out = renderer->OutputSize();
    auto fillsScreen = [&](const Camera& c) {
        Rect vp = c.PixelRect();
        return c.background.a >= 1 && vp.x <= 0 && vp.y <= 0 && vp.xMax() >= float(out.x) &&
               vp.yMax() >= float(out.y);
    };
    const Camera* cleared = !plan.cameras.empty() && fillsScreen(*plan.cameras.front().camera)
                                ? plan.cameras.front().camera
                                : nullptr;
    renderer->BeginFrame(cleared ? cleared->background : Color::FromHex("#3B2A2A"));
    Node::FreezeLayout();  // drawing moves nothing
    DrawBatch batch(*renderer, ClipRect{0, 0, out.x, out.y});
    for (auto& pass : plan.cameras) {
        const Rect vp = pass.camera->PixelRect();
        const ClipRect vpClip = ToClip(vp);
        const Camera::ScreenView view = pass.camera->View();  // nothing moves the camera while drawing
        batch.SetClip(vpClip);
        Vec2 bg[4] = {{vp.x, vp.yMax()}, {vp.xMax(), vp.yMax()}, {vp.xMax(), vp.y}, {vp.x, vp.y}};
        if (pass.camera != cleared) batch.Quad(0, bg, {0, 0}, {1, 1}, pass.camera->background);
        for (auto& item : pass.items) {
            // The band spans the viewport's width between two world heights. Screen y grows
            // downwards, so the height is bottom minus top.
            if (item.sprite && item.clip) {
                const float top = view.ToScreen({0, item.clip->top}).y;
                const float bottom = view.ToScreen({0, item.clip->bottom}).y;
                batch.SetClip(ToClip(vp.Intersect({vp.x, top, vp.w, bottom - top})));
            } else {
                // Undoes the band or canvas clip left by the item before.
                batch.SetClip(vpClip);
            }
            if (item.sprite)
                item.sprite->Draw(batch, view);
            else
                DrawCanvas(batch, *item.canvas, item.canvas->camera ? std::optional<Rect>(vp) : std::nullopt);
        }
    }
    for (auto& item : plan.screen) DrawCanvas(batch, *item.canvas, std::nullopt);
    batch.SetClip(std::nullopt);
    batch.Flush();
    Node::ThawLayout();
    renderer->EndFrame();
}

// Draws one canvas straight into a texture, outside the frame plan and the frame records. Returns
// false without a renderer or a target. The thaw at the end answers the freeze in DrawCanvas.
bool World::DrawPicture(Canvas& canvas, TextureId target, Color clear) {
    Renderer* renderer = services_.renderer;
    if (!renderer || !target) return false;
    renderer->BeginPicture(target, clear);
    DrawBatch batch(*renderer);
    DrawCanvas(batch, canvas, std::nullopt);
    batch.SetClip(std::nullopt);
    batch.Flush();
    Node::ThawLayout();
    renderer->EndPicture();
    return true;
}

}  // namespace eng
