/*
 * Lends out coin sprites and moves them along a curved path from an origin to a target. NewCoins
 * reuses idle sprites and creates more when they run out, the borrower calls Fly once a frame for
 * each, and landing or DeactivateCoin makes a sprite idle again. The pool keeps ownership
 * throughout, so borrowers hold plain pointers and must drop them once a sprite is idle.
 */
#include "game/shared/CoinsPool.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "util/Parking.h"

eng::FieldTable<CoinsPool> CoinsPool::Fields() {
    return {{"randomOriginRadius", &CoinsPool::randomOriginRadius},
            {"coinTypeSprites", &CoinsPool::coinTypeSprites},
            {"coinScale", &CoinsPool::coinScale},
            {"orthogonalDeviation", &CoinsPool::orthogonalDeviation, eng::Need::required},
            {"speedChange", &CoinsPool::speedChange, eng::Need::required},
            {"speed", &CoinsPool::speed}};
}

CoinsPool* CoinsPool::instance = nullptr;

void CoinsPool::Awake() {
    instance = this;
}

void CoinsPool::OnDestroy() {
    // A newer pool may already have taken over the pointer, so only the current one clears it.
    if (instance == this) instance = nullptr;
}

float CoinsPool::CoinSpriteScale() const {
    eng::Camera* cam = eng::Camera::Main();
    return coinScale * (cam ? cam->orthographicSize : 5.f) / 5.f;
}

std::vector<Coin*> CoinsPool::NewCoins(int qty, float value, int type, eng::Vec3 origin, bool forceCenter,
                                       float delay, const std::string& sortingLayer, int sortingOrder) {
    std::vector<Coin*> out;
    for (auto& c : pool)
        if (!c->active && int(out.size()) < qty) out.push_back(c.get());
    while (int(out.size()) < qty) {
        auto coin = std::make_unique<Coin>();
        eng::Node& n = GetWorld().CreateNode("Coin", &GetNode());
        n.SetPosition(kSpriteParking);
        float s = CoinSpriteScale();
        n.localScale = {s, s, s};
        coin->instance = &n;
        coin->spriteRenderer = &n.Add<eng::SpriteRenderer>();
        out.push_back(coin.get());
        // Each Coin has its own heap allocation, so borrowers' pointers survive the vector
        // growing.
        pool.push_back(std::move(coin));
    }
    eng::Random& rnd = *GetWorld().services().random;
    for (size_t i = 0; i < out.size(); ++i) {
        Coin& c = *out[i];
        c.spriteRenderer->sprite =
            type >= 0 && type < int(coinTypeSprites.size()) ? coinTypeSprites[type] : nullptr;
        c.time = 0;
        c.active = true;
        c.randomizer = rnd.Range(-1.f, 1.f);
        c.origin = origin;
        if (!forceCenter) {
            float r = randomOriginRadius;
            c.origin = origin + eng::Vec3{rnd.Range(-r, r), rnd.Range(-r, r), 1};
        }
        c.type = type;
        c.value = value;
        // Starts are staggered: with a delay of 0.01 the fifth sprite waits 0.04 s, still parked
        // until Fly first places it.
        c.delay = float(i) * delay;
        c.spriteRenderer->sortingLayer = sortingLayer;
        c.spriteRenderer->sortingOrder = sortingOrder;
    }
    return out;
}

bool CoinsPool::Fly(Coin& c, eng::Vec3 target, float deltaTime) {
    if (c.delay > 0) {
        c.delay -= deltaTime;
        return false;
    }
    float progress = speedChange.Evaluate(c.time);
    // Perpendicular to the flight in x and y: from (0,0) to (3,4) it is (-4,3). The z of 1 keeps
    // the length at 1 or more, so the division is defined even when origin and target coincide.
    eng::Vec3 side{c.origin.y - target.y, target.x - c.origin.x, 1};
    float len = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
    side = side * (1 / len);
    eng::Vec3 pos = eng::LerpUnclamped(c.origin, target, progress) +
                    side * (orthogonalDeviation.Evaluate(progress) * c.randomizer);
    c.instance->SetPosition(pos);
    float s = CoinSpriteScale();
    c.instance->localScale = {s, s, s};
    // Tested before time advances, so at speed 1.6 a flight lasts a little over 0.625 s after its
    // delay. Another call after landing would report a second landing.
    const bool landed = c.time > 1;
    if (landed) DeactivateCoin(c);
    c.time += deltaTime * speed;
    return landed;
}

void CoinsPool::DeactivateCoin(Coin& coin) {
    coin.active = false;
    coin.instance->SetPosition(kSpriteParking);
}
