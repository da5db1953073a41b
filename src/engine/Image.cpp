#include "engine/Image.h"

#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawBatch.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"

namespace eng {

FieldTable<Graphic> Graphic::Fields() {
    return {{"color", &Graphic::color}, {"raycastTarget", &Graphic::raycastTarget}};
}

FieldTable<Image> Image::Fields() {
    static const char* const types[] = {"simple", "sliced", "filled"};
    static const char* const fills[] = {"horizontal", "vertical", "radial360"};
    return {Graphic::Fields(),
            {{"sprite", &Image::sprite},
             {"imageType", &Image::type, types},
             {"fillMethod", &Image::fillMethod, fills},
             {"fillOrigin", &Image::fillOrigin},
             {"fillAmount", &Image::fillAmount},
             {"clockwise", &Image::fillClockwise},
             {"preserveAspect", &Image::preserveAspect},
             {"nativeSize", [](Image& img, const FieldReader& r) {
                  if (r.Present() && r.data().Bool(r.key(), false)) img.SetNativeSize();
              }}}};
}

namespace {

struct LocalRect {
    float x0, y0, x1, y1;
};

void EmitQuad(DrawBatch& b, const UiDrawContext& ctx, TextureId tex, LocalRect r, Vec2 uv0, Vec2 uv1, Color c) {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    Vec2 corners[4] = {ctx.localToScreen.Apply({r.x0, r.y0}), ctx.localToScreen.Apply({r.x1, r.y0}),
                       ctx.localToScreen.Apply({r.x1, r.y1}), ctx.localToScreen.Apply({r.x0, r.y1})};
    b.Quad(tex, corners, uv0, uv1, c);
}

// The scale of a sliced sprite's two borders along a side `span` long: they shrink together when
// the side is shorter than they are.
float BorderScale(float lead, float trail, float span) {
    return (lead + trail) > span && (lead + trail) > 0 ? span / (lead + trail) : 1.f;
}

// Nine pieces of a sliced sprite.
void EmitSliced(DrawBatch& b, const UiDrawContext& ctx, const Sprite& s, LocalRect r, Color c) {
    float l = s.border[0], bo = s.border[1], ri = s.border[2], t = s.border[3];
    float kx = BorderScale(l, ri, r.x1 - r.x0), ky = BorderScale(bo, t, r.y1 - r.y0);
    float xs[4] = {r.x0, r.x0 + l * kx, r.x1 - ri * kx, r.x1};
    float ys[4] = {r.y0, r.y0 + bo * ky, r.y1 - t * ky, r.y1};
    float du = (s.uvMax.x - s.uvMin.x) / float(s.size.x), dv = (s.uvMax.y - s.uvMin.y) / float(s.size.y);
    float us[4] = {s.uvMin.x, s.uvMin.x + l * du, s.uvMax.x - ri * du, s.uvMax.x};
    // v runs downwards in the texture while y runs upwards.
    float vs[4] = {s.uvMax.y, s.uvMax.y - bo * dv, s.uvMin.y + t * dv, s.uvMin.y};
    b.Sliced(s.texture, xs, ys, us, vs, [&](Vec2 p) { return ctx.localToScreen.Apply(p); }, c);
}

// A pie of the rectangle from the origin side's middle, sweeping `amount` of a full turn.
void EmitRadial(DrawBatch& b, const UiDrawContext& ctx, TextureId tex, LocalRect r, Vec2 uv0, Vec2 uv1,
                Color c, int origin, float amount, bool clockwise) {
    if (amount <= 0) return;
    float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2, hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
    const float startAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float a0 = startAngle[origin & 3], sweep = 360.f * std::min(amount, 1.f) * (clockwise ? -1.f : 1.f);
    // Point on the rectangle's edge in direction `deg`.
    auto edge = [&](float deg) {
        float rad = deg * kPi / 180.f, dx = std::cos(rad), dy = std::sin(rad);
        float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vec2{cx + dx * k, cy + dy * k};
    };
    auto vertex = [&](Vec2 p) {
        float fu = (p.x - r.x0) / (r.x1 - r.x0), fv = (p.y - r.y0) / (r.y1 - r.y0);
        return Vertex{ctx.localToScreen.Apply(p), c, {uv0.x + (uv1.x - uv0.x) * fu, uv1.y + (uv0.y - uv1.y) * fv}};
    };
    std::vector<Vertex> pts{vertex({cx, cy}), vertex(edge(a0))};
    float cornerAngles[4] = {std::atan2(hh, hw) * 180.f / kPi, 0, 0, 0};
    cornerAngles[1] = 180 - cornerAngles[0];
    cornerAngles[2] = 180 + cornerAngles[0];
    cornerAngles[3] = 360 - cornerAngles[0];
    // Walk the corners in sweep order; each corner inside the sweep is a fan vertex.
    std::vector<float> inside;
    for (float ca : cornerAngles) {
        float rel = std::fmod(((ca - a0) * (clockwise ? -1.f : 1.f)) + 720.f, 360.f);
        if (rel > 0 && rel < std::fabs(sweep)) inside.push_back(rel);
    }
    std::sort(inside.begin(), inside.end());
    for (float rel : inside) pts.push_back(vertex(edge(a0 + rel * (clockwise ? -1.f : 1.f))));
    pts.push_back(vertex(edge(a0 + sweep)));
    b.Fan(tex, pts.data(), int(pts.size()));
}

// Where a sprite pixel's edge at `at` (0..size along one axis, from r0's side) lands between r0
// and r1 when the sprite is drawn stretched over them, its borders `lead` and `trail` kept at
// `k` times their size (a simple picture has no borders and stretches as a whole).
float Stretched(float at, float size, float lead, float trail, float k, float r0, float r1) {
    const float dir = r1 >= r0 ? 1.f : -1.f;
    if (at <= lead) return r0 + dir * at * k;
    if (at >= size - trail) return r1 - dir * (size - at) * k;
    const float m0 = r0 + dir * lead * k, m1 = r1 - dir * trail * k, middle = size - lead - trail;
    return middle > 0 ? m0 + (m1 - m0) * (at - lead) / middle : m0;
}

// Tells the batch what of the picture just drawn over `r` is opaque: all of a flat colour, the
// sprite's opaque pixels of a sprite, nothing when it is see-through, turned or slanted.
void EmitCover(DrawBatch& b, const UiDrawContext& ctx, const Sprite* s, bool sliced, LocalRect r, Color c) {
    const Affine& m = ctx.localToScreen;
    if (c.a < 1 || std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f) return;
    if (s && s->texture && s->opaque.w <= 0) return;
    LocalRect o = r;
    if (s && s->texture) {
        const float l = sliced ? s->border[0] : 0, ri = sliced ? s->border[2] : 0,
                    bo = sliced ? s->border[1] : 0, t = sliced ? s->border[3] : 0;
        const float kx = BorderScale(l, ri, r.x1 - r.x0), ky = BorderScale(bo, t, r.y1 - r.y0);
        const float sx = float(s->size.x), sy = float(s->size.y);
        o.x0 = Stretched(s->opaque.x, sx, l, ri, kx, r.x0, r.x1);
        o.x1 = Stretched(s->opaque.xMax(), sx, l, ri, kx, r.x0, r.x1);
        // Sprite rows run down from the top.
        o.y1 = Stretched(s->opaque.y, sy, t, bo, ky, r.y1, r.y0);
        o.y0 = Stretched(s->opaque.yMax(), sy, t, bo, ky, r.y1, r.y0);
    }
    const Vec2 p = m.Apply({o.x0, o.y0}), q = m.Apply({o.x1, o.y1});
    const float x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
    b.Cover({x0, y0, std::max(p.x, q.x) - x0, std::max(p.y, q.y) - y0});
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    GetNode().EnsureRect().sizeDelta = {float(sprite->size.x), float(sprite->size.y)};
}

void Image::Draw(DrawBatch& b, const UiDrawContext& ctx) {
    RectTransform* rt = GetNode().rect();
    if (!rt) return;
    Rect full = GetNode().RectInCanvas();
    Vec2 size{full.w, full.h};
    Vec2 ls = GetNode().LossyScale();
    if (ls.x != 0) size.x /= std::fabs(ls.x);
    if (ls.y != 0) size.y /= std::fabs(ls.y);
    LocalRect r{-rt->pivot.x * size.x, -rt->pivot.y * size.y, 0, 0};
    r.x1 = r.x0 + size.x;
    r.y1 = r.y0 + size.y;
    Color c = color.WithAlpha(color.a * ctx.alpha);
    TextureId tex = sprite ? sprite->texture : 0;
    Vec2 uv0 = sprite ? sprite->uvMin : Vec2{0, 0}, uv1 = sprite ? sprite->uvMax : Vec2{1, 1};

    if (preserveAspect && sprite && sprite->size.y > 0 && type != Type::Sliced) {
        float want = float(sprite->size.x) / float(sprite->size.y), w = r.x1 - r.x0, h = r.y1 - r.y0;
        if (w / h > want) {
            float nw = h * want;
            r.x0 += (w - nw) * rt->pivot.x;
            r.x1 = r.x0 + nw;
        } else {
            float nh = w / want;
            r.y0 += (h - nh) * rt->pivot.y;
            r.y1 = r.y0 + nh;
        }
    }
    if (type == Type::Sliced && sprite) {
        EmitSliced(b, ctx, *sprite, r, c);
        EmitCover(b, ctx, sprite, true, r, c);
        return;
    }
    if (type != Type::Filled || fillAmount >= 1) {
        EmitQuad(b, ctx, tex, r, uv0, uv1, c);
        EmitCover(b, ctx, sprite, false, r, c);
        return;
    }
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::Horizontal) {
        float cut = (r.x1 - r.x0) * f, ucut = (uv1.x - uv0.x) * f;
        if (fillOrigin == 0)
            EmitQuad(b, ctx, tex, {r.x0, r.y0, r.x0 + cut, r.y1}, uv0, {uv0.x + ucut, uv1.y}, c);
        else
            EmitQuad(b, ctx, tex, {r.x1 - cut, r.y0, r.x1, r.y1}, {uv1.x - ucut, uv0.y}, uv1, c);
    } else if (fillMethod == FillMethod::Vertical) {
        float cut = (r.y1 - r.y0) * f, vcut = (uv1.y - uv0.y) * f;
        if (fillOrigin == 0)  // from the bottom: the texture's lower part (larger v)
            EmitQuad(b, ctx, tex, {r.x0, r.y0, r.x1, r.y0 + cut}, {uv0.x, uv1.y - vcut}, uv1, c);
        else
            EmitQuad(b, ctx, tex, {r.x0, r.y1 - cut, r.x1, r.y1}, uv0, {uv1.x, uv0.y + vcut}, c);
    } else {
        EmitRadial(b, ctx, tex, r, uv0, uv1, c, fillOrigin, f, fillClockwise);
    }
}

}  // namespace eng
