#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"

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
    // The new-chef results panel's ClosedPopup, told on every close. Unset: nothing.
    static inline std::function<void()> closedPopup;
    // The game's badges (RefreshNotified) and the upgrade buttons' price colours, refreshed
    // after a close and after a video bonus. Unset: nothing.
    static inline std::function<void()> refreshNotified, refreshUpgradePrices;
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
