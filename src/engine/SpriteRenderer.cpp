/*
 * Turns sprite components into textured quads on a draw batch. Both Draw overloads share DrawQuads
 * and differ in the mapping they hand it: the camera one goes through the node's world matrix and
 * then the view, the canvas one through the context's own transform, with its alpha multiplied in.
 * LocalBounds supplies the rectangle for drawing and for WorldCorners alike, so the two agree.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Fields.h"

#include "engine/Camera.h"
#include "engine/DrawBatch.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"

namespace eng {

FieldTable<SpriteRenderer> SpriteRenderer::Fields() {
    static const char* const modes[] = {"simple", "sliced"};
    return {{"sprite", &SpriteRenderer::sprite},
            {"color", &SpriteRenderer::color},
            {"flipX", &SpriteRenderer::flipX},
            {"flipY", &SpriteRenderer::flipY},
            {"layer", &SpriteRenderer::sortingLayer},
            {"order", &SpriteRenderer::sortingOrder},
            {"drawMode", &SpriteRenderer::drawMode, modes},
            {"size", &SpriteRenderer::size}};
}

FieldTable<SpriteClip> SpriteClip::Fields() {
    return {{"top", &SpriteClip::top}, {"bottom", &SpriteClip::bottom}};
}

namespace {
// The sprite's rectangle in its node's local space, pivot at the origin.
Rect LocalBounds(const SpriteRenderer& r) {
    // Needs a sprite; callers test for null first. At 192 pixels per unit a simple sprite 120
    // pixels wide is 0.625 units, and a pivot of 0.5 puts its left edge at -0.3125.
    const Sprite& s = *r.sprite;
    Vec2 size = r.drawMode == SpriteRenderer::DrawMode::Sliced
                    ? r.size
                    : Vec2{float(s.size.x) / s.pixelsPerUnit, float(s.size.y) / s.pixelsPerUnit};
    return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

// Draws the sprite's quads, each local point placed on the screen by `toScreen`.
template <typename ToScreen>
void DrawQuads(const SpriteRenderer& r, DrawBatch& batch, ToScreen&& toScreen, Color color) {
    const Sprite* sprite = r.sprite;
    Rect b = LocalBounds(r);
    Vec2 uv0 = sprite->uvMin, uv1 = sprite->uvMax;
    if (r.flipX) std::swap(uv0.x, uv1.x);
    if (r.flipY) std::swap(uv0.y, uv1.y);
    if (r.drawMode == SpriteRenderer::DrawMode::Simple) {
        Vec2 c[4] = {toScreen({b.x, b.y}), toScreen({b.xMax(), b.y}), toScreen({b.xMax(), b.yMax()}),
                     toScreen({b.x, b.yMax()})};
        batch.Quad(sprite->texture, c, uv0, uv1, color);
        return;
    }
    // Sliced: borders are in sprite pixels, converted to world units.
    float ppu = sprite->pixelsPerUnit;
    float l = sprite->border[0] / ppu, bo = sprite->border[1] / ppu, ri = sprite->border[2] / ppu,
          t = sprite->border[3] / ppu;
    // Borders keep their width and the middle takes the rest: with 48 pixel borders at 192 per
    // unit (0.25), a width of 2 and a centred pivot, the cuts fall at -1, -0.75, 0.75 and 1.
    float xs[4] = {b.x, b.x + l, b.xMax() - ri, b.xMax()};
    float ys[4] = {b.y, b.y + bo, b.yMax() - t, b.yMax()};
    // The share of the page that one sprite pixel covers, used to turn borders into texture
    // coordinates.
    float du = (sprite->uvMax.x - sprite->uvMin.x) / float(sprite->size.x);
    float dv = (sprite->uvMax.y - sprite->uvMin.y) / float(sprite->size.y);
    float us[4] = {sprite->uvMin.x, sprite->uvMin.x + sprite->border[0] * du, sprite->uvMax.x - sprite->border[2] * du,
                   sprite->uvMax.x};
    // Runs from uvMax.y down to uvMin.y because ys climbs from the bottom edge while v grows
    // downwards in the page.
    float vs[4] = {sprite->uvMax.y, sprite->uvMax.y - sprite->border[1] * dv, sprite->uvMin.y + sprite->border[3] * dv,
                   sprite->uvMin.y};
    batch.Sliced(sprite->texture, xs, ys, us, vs, toScreen, color);
}
}  // namespace

void SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
    if (!sprite) {
        // Without a sprite the four corners collapse onto the node's position, so the output is
        // filled in either case.
        for (auto& p : out) p = GetNode().Position().xy();
        return;
    }
    Rect b = LocalBounds(*this);
    Affine m = GetNode().WorldMatrix();
    out[0] = m.Apply({b.x, b.y});
    out[1] = m.Apply({b.xMax(), b.y});
    out[2] = m.Apply({b.xMax(), b.yMax()});
    out[3] = m.Apply({b.x, b.yMax()});
}

void SpriteRenderer::Draw(DrawBatch& batch, const Camera::ScreenView& view) const {
    if (!sprite || color.a <= 0) return;
    Affine m = GetNode().WorldMatrix();
    DrawQuads(
        *this, batch, [&](Vec2 local) { return view.ToScreen(m.Apply(local)); }, color);
}

void SpriteRenderer::Draw(DrawBatch& batch, const UiDrawContext& ctx) const {
    Color c = color;
    c.a *= ctx.alpha;
    // Tested after the fade, so a sprite whose canvas alpha has reached 0 adds no quads.
    if (!sprite || c.a <= 0) return;
    DrawQuads(
        *this, batch, [&](Vec2 local) { return ctx.localToScreen.Apply(local); }, c);
}

}  // namespace eng
