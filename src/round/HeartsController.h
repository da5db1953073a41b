#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
}  // namespace eng
struct Coin;

// The new-chef results panel's hearts: they fly into the level bar like coins, and the bar
// fills by what has landed.
class HeartsController : public eng::Component {
  public:
    static eng::FieldTable<HeartsController> Fields();  // the scene fields
    static inline HeartsController* instance = nullptr;
    // A step's hearts have all landed (the new-chef panel goes on with its next step).
    static inline eng::Signal<> stepLanded{"hearts.stepLanded"};
    static constexpr int kHeartType = 2;  // the pool's heart sprite

    eng::Node* targetTransform = nullptr;
    eng::Image* lvlBar = nullptr;
    float heartDelay = 0.05f;
    float lerpSpeed = 0.5f;
    std::string layer = "Popups";
    int order = 10;
    std::vector<Coin*> coinsAnim;
    std::vector<Coin*> toDeactivate;
    float startPercent = 0, offset = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Waits `delayTime`, then flies `qty` hearts worth `value` of the bar each from `origin`.
    void StartAnim(eng::Vec3 origin, int qty, float value, float delayTime);
    void ResetBar();
    void NextAnim();
};
