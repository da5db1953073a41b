#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace eng
class CoinsController;

// The reward popup for quest, chest, achievement, results and special-event rewards: the
// reward flies into the popup's own counters, a banner advert shows beneath it, and a quest
// or achievement reward can be raised by watching a rewarded video.
class CoinsPopup : public eng::Component {
  public:
    static eng::FieldTable<CoinsPopup> Fields();  // the scene fields
    static inline CoinsPopup* instance = nullptr;
    // The popup opened (true) or closed (false): the main screen hides its own counters and
    // shows the popup canvas while it is open, and counts the balances again once it closes.
    static inline eng::Signal<bool> shown{"coinsPopup.shown"};
    // A video raised the reward: it flies from `origin` into the main screen's counters.
    static inline eng::Signal<int32_t, eng::Vec3, int32_t> bonusPaid{"coinsPopup.bonusPaid"};
    // Told on every close, after `shown`: whoever opened it goes on (the new-chef panel).
    static inline eng::Signal<> closed{"coinsPopup.closed"};
    // Last on every close: the reward may have made something new affordable (the badges).
    static inline eng::Signal<> settled{"coinsPopup.settled"};
    static constexpr float kCloseDelay = 2;

    CoinsController* coinsController = nullptr;  // its own
    eng::Node* popup = nullptr;
    eng::Image* coinSpriteRenderer = nullptr;  // the big icon
    const eng::Sprite* normalCoinSprite = nullptr;
    const eng::Sprite* hardCoinSprite = nullptr;
    eng::Text* topText = nullptr;
    eng::Text* coinNumberText = nullptr;
    eng::Node *videoButton = nullptr, *niceButton = nullptr, *Abutton = nullptr, *CloseButton = nullptr;

    // The request being shown.
    bool IsQ = false, IsA = false;
    std::function<void()> specialEventcallback;
    bool softCoin = true;
    int32_t qty = 0;

    void Awake() override;
    void OnDestroy() override;

    void PrepareFor(bool _softCoin, int32_t _qty, std::function<void()> _specialEventCallback, bool video,
                    bool ISQuest, bool IsAchievement);
    void Close();
    void ADbtn();

  private:
    void OnShown();
    void VideoBonus(int32_t coinType, int32_t amount);
};
