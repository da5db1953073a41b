/*
 * Hands out coin sprites and keeps them for reuse. NewCoins first takes inactive coins from the
 * pool, creates as many as are still lacking, and sets up each coin it returns; DeactivateCoin
 * frees a coin again and moves its node to kParking. The pool owns the coins, and callers get raw
 * pointers to them.
 */
#include "game/CoinsPool.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

CoinsPool* CoinsPool::instance = nullptr;

void CoinsPool::Awake() {
    instance = this;
}

void CoinsPool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float CoinsPool::CoinSpriteScale() const {
    eng::Camera* cam = eng::Camera::Main();
    // At camera size 5, or without a main camera, the scale is coinScale itself; at size 6 it is
    // 1.2 times that.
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
        n.SetPosition(kParking);
        float s = CoinSpriteScale();
        n.localScale = {s, s, s};
        coin->instance = &n;
        coin->spriteRenderer = &n.Add<eng::SpriteRenderer>();
        out.push_back(coin.get());
        // The unique_ptr keeps the Coin at a fixed address while the vector grows, so pointers
        // handed out earlier stay valid.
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
        // Coins start one after another: with a delay of 0.1 the third one waits 0.2.
        c.delay = float(i) * delay;
        c.spriteRenderer->sortingLayer = sortingLayer;
        c.spriteRenderer->sortingOrder = sortingOrder;
    }
    return out;
}

void CoinsPool::DeactivateCoin(Coin& coin) {
    coin.active = false;
    coin.instance->SetPosition(kParking);
}
