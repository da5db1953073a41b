#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SpriteAtlas;
class Text;
}  // namespace eng
class SpecialEventDayPanel;

// The monthly login event: once a UTC day, after at least one completed order, a popup offers
// the next step of a five-step ladder (coins or gems, then the month's skin), collected as is
// or doubled by a rewarded video. A new local month starts the ladder again. One scene instance.
class SpecialEventController : public eng::Component {
  public:
    static eng::FieldTable<SpecialEventController> Fields();  // the scene fields
    static inline SpecialEventController* instance = nullptr;
    // A step paid out: the main screen restates its texts and badges.
    static inline eng::Signal<> paid{"specialEvent.paid"};

    static constexpr std::array<int32_t, 12> monthToSkinId{43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
    static constexpr std::array<int32_t, 4> prizesQty{100, 3, 250, 500};
    static constexpr std::array<bool, 4> softCoin{true, false, true, true};
    static constexpr int32_t kSteps = 5;
    // Step 5 when the month's outfit is owned already (the same month a year on): coins instead.
    static constexpr int32_t kSkinOwnedCoins = 500;

    int32_t month = 0;  // 0..11, the device's local month
    float timer = -1;

    // --- Scene references ---
    const eng::SpriteAtlas* atlas = nullptr;  // the skins' sprites
    eng::Node* popup = nullptr;
    eng::Node* collectAllButton = nullptr;
    eng::Image *body = nullptr, *back = nullptr, *front = nullptr, *behindEyes = nullptr;
    std::vector<eng::Image*> hands;
    eng::Text* timeLeft = nullptr;
    std::vector<SpecialEventDayPanel*> panels;
    eng::Text* day5Text = nullptr;
    eng::Node* day5selectedBackground = nullptr;
    eng::Node *firstPanel = nullptr, *secondPanel = nullptr;
    std::vector<eng::Image*> secondPanelCurrencies;
    std::vector<eng::Text*> secondPanelQtys;
    std::vector<eng::Text*> secondPanelDays;  // the prize list's step titles, day 5 last
    eng::Node *firstPanelCatPosition = nullptr, *secondPanelCatPosition = nullptr, *catContainer = nullptr;
    std::vector<eng::Text*> hints;  // what the ladder leads to, in both views
    // Day 5's coins, shown in both views in place of the outfit when it is owned already.
    eng::Node *day5Coins = nullptr, *secondPanelDay5Gift = nullptr, *secondPanelDay5Coins = nullptr;
    eng::Text *day5CoinsQty = nullptr, *secondPanelDay5Qty = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Once per UTC day after a completed order: shows the event popup with the day's step.
    void Initialize();
    void Collect();
    void ADCollect();
    void ADaward();
    void FirstPanel();
    void SecondPanel();
    void Close();
    bool Shown() const;
    // The "Day N" labels and the hint, in the language in use.
    void RefreshDayTexts();
    // Whether step 5 pays coins: the month's outfit is owned already.
    bool MonthSkinOwned() const;

    // Seconds from `utcSeconds` to 00:00 UTC of the first day of the month after the local
    // month (`year`, `month1` 1..12). West of UTC that instant can be past while the local
    // month still runs: then the end of the local month counts, so the text is never empty.
    static int64_t SecondsLeft(int64_t utcSeconds, int year, int month1, int utcOffsetSeconds);

  private:
    void Pay(int32_t factor);
    void GiveMonthSkin();
    void ShowDay5Prize();
    void RefreshTimeLeft();
    void Report();
};
