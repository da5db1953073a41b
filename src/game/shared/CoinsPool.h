#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class SpriteRenderer;
class Node;
struct Sprite;
}  // namespace eng

// One flying coin or gem sprite; kept in the pool and reused.
struct Coin {
    int type = 0;  // 0 coin, 1 gem: the index into the pool's sprites and a controller's targets
    eng::SpriteRenderer* spriteRenderer = nullptr;
    float time = 0;  // animation time 0..1
    bool active = false;
    float randomizer = 0;  // -1..1: side and size of the curve
    eng::Node* instance = nullptr;
    eng::Vec3 origin;
    float delay = 0;  // seconds before it starts
    float value = 0;  // what it adds to the counter when it lands
};

// Recycles the coin sprites of every counter's flights.
class CoinsPool : public eng::Component {
  public:
    static eng::FieldTable<CoinsPool> Fields();  // the scene fields
    static CoinsPool* instance;

    float randomOriginRadius = 0.3f;
    std::vector<const eng::Sprite*> coinTypeSprites;  // per type
    float coinScale = 0.5f;
    eng::AnimationCurve orthogonalDeviation;  // sideways push over the flight
    eng::AnimationCurve speedChange;          // progress along the flight over time
    float speed = 1.6f;
    std::vector<std::unique_ptr<Coin>> pool;  // every coin ever made

    void Awake() override;
    void OnDestroy() override;

    std::vector<Coin*> NewCoins(int qty, float value, int type, eng::Vec3 origin, bool forceCenter,
                                float delay, const std::string& sortingLayer, int sortingOrder);
    void DeactivateCoin(Coin& coin);
    // One frame of a coin's flight towards `target`: waits out its delay, then follows the
    // flight curves. True when it lands this frame; it is then already parked.
    bool Fly(Coin& coin, eng::Vec3 target, float deltaTime);
    // The scale a coin sprite takes: coinScale at camera size 5, growing with the camera.
    float CoinSpriteScale() const;
};
