/*
 * Throws out short-lived pieces and draws them as turned quads. Emit fixes all the random choices
 * of a piece at its birth, Update moves and ages it until its life is over, and Draw derives fade
 * and shape from that state without changing it. Pieces live in this node's local space, so they
 * follow the node when it moves. A further Emit adds to the pieces still in flight.
 */
#include "engine/ParticleBurst.h"

#include "engine/Fields.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawBatch.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"

namespace eng {

FieldTable<ParticleBurst> ParticleBurst::Fields() {
    return {{"color", &ParticleBurst::color},
            // Bursts let the pointer through unless they say otherwise.
            {"raycastTarget",
             [](ParticleBurst& p, const FieldReader& r) { p.raycastTarget = r.data().Bool(r.key(), false); }},
            {"sprites", &ParticleBurst::sprites},
            {"colors", &ParticleBurst::colors},
            {"count", &ParticleBurst::count},
            {"speedMin", &ParticleBurst::speedMin},
            {"speedMax", &ParticleBurst::speedMax},
            {"angle", &ParticleBurst::angle},
            {"spread", &ParticleBurst::spread},
            {"gravity", &ParticleBurst::gravity},
            {"drag", &ParticleBurst::drag},
            {"lifeMin", &ParticleBurst::lifeMin},
            {"lifeMax", &ParticleBurst::lifeMax},
            {"sizeMin", &ParticleBurst::sizeMin},
            {"sizeMax", &ParticleBurst::sizeMax},
            {"spinMax", &ParticleBurst::spinMax},
            {"unscaledTime", &ParticleBurst::unscaledTime}};
}

void ParticleBurst::Emit() {
    if (GetWorld().ReducedMotion()) return;
    Random* rnd = GetWorld().services().random;
    // Without a shared generator each call starts again from the same seed.
    Random fallback(1);
    Random& r = rnd ? *rnd : fallback;
    for (int i = 0; i < count; ++i) {
        // The spread reaches to both sides: angle 90 with spread 30 gives directions from 60 to
        // 120 degrees, counter-clockwise from x.
        float a = (angle + r.Range(-spread, spread)) * kPi / 180.f, speed = r.Range(speedMin, speedMax);
        Piece p;
        p.position = {0, 0};
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.rotation = r.Range(0.f, 360.f);
        p.spin = r.Range(-spinMax, spinMax);
        p.size = r.Range(sizeMin, sizeMax);
        p.age = 0;
        p.life = r.Range(lifeMin, lifeMax);
        p.sprite = sprites.empty() ? nullptr : sprites[size_t(r.Range(0, int(sprites.size())))];
        p.color = colors.empty() ? color : colors[size_t(r.Range(0, int(colors.size())))];
        pieces_.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = unscaledTime ? GetTime().unscaledDeltaTime : GetTime().deltaTime;
    if (dt <= 0 || pieces_.empty()) return;
    // The share of velocity kept this frame: drag 2 at dt 0.1 keeps 0.8. Without the floor at
    // zero, a long frame would turn the pieces round.
    float keep = std::max(0.f, 1 - drag * dt);
    for (Piece& p : pieces_) {
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    // Removed only after the loop, as erasing inside it would upset the iteration.
    std::erase_if(pieces_, [](const Piece& p) { return p.age >= p.life; });
}

void ParticleBurst::Draw(DrawBatch& batch, const UiDrawContext& ctx) {
    for (const Piece& p : pieces_) {
        // Full for the first two thirds of its life, then fading out.
        float t = p.age / p.life, fade = t < 0.66f ? 1.f : std::max(0.f, (1 - t) / 0.34f);
        // At t = 0.83 the fade is 0.17 / 0.34, or half, on top of the piece's own alpha and the
        // context's.
        Color c = p.color.WithAlpha(p.color.a * ctx.alpha * fade);
        float h = p.size / 2, w = h;
        // size is the height, and the width follows the sprite's proportions: a 64 by 32 sprite at
        // size 20 has half extents 20 and 10. Without a sprite the piece is square.
        if (p.sprite && p.sprite->size.y > 0) w = h * float(p.sprite->size.x) / float(p.sprite->size.y);
        float rad = p.rotation * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        // Turns the corner about the piece's centre before adding its position; the other order
        // would swing the piece around the node's origin.
        auto corner = [&](float x, float y) {
            return ctx.localToScreen.Apply({p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs});
        };
        Vec2 q[4] = {corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)};
        batch.Quad(p.sprite ? p.sprite->texture : 0, q, p.sprite ? p.sprite->uvMin : Vec2{0, 0},
                   p.sprite ? p.sprite->uvMax : Vec2{1, 1}, c);
    }
}

}  // namespace eng
