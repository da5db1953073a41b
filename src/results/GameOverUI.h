#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "round/RoundRecords.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace eng

// The game-over panel: sums up the round, raises the records, earns up to three stars,
// slides its ticket in four steps, shows the perfect seal for three stars, and offers to
// double the soft coins after a rewarded video. Kept off screen between rounds; the round
// moves it on screen and calls PreparePanel.
class GameOverUI : public eng::Component {
  public:
    static eng::FieldTable<GameOverUI> Fields();  // the scene fields
    static inline GameOverUI* instance = nullptr;
    // Patience fraction under which an order's client counts as angry.
    static constexpr float angryClientPercent = kAngryClientPercent;

    // --- Scene references ---
    eng::Text *matchTime = nullptr, *recordTime = nullptr, *ordersServed = nullptr, *ordersMissed = nullptr;
    eng::Text *coinsWonNormal = nullptr, *coinsWonOnFire = nullptr, *hardCoinsWon = nullptr;
    eng::Text *totalText = nullptr, *scoreTitle = nullptr, *score = nullptr;
    eng::Image *coinsWonRecord = nullptr, *onFireWonRecord = nullptr, *hardCoinsWonRecord = nullptr;
    eng::Image* x2Icon = nullptr;
    eng::Image* perfectIcon = nullptr;
    std::vector<eng::Image*> numbers;               // units, tens, hundreds, thousands
    std::vector<const eng::Sprite*> numberSprites;  // 0..9
    // The three stars (0 on fire, 1 no wrong tap, 2 no angry client) and their two pictures.
    std::vector<eng::Image*> stars;
    const eng::Sprite *starsSpriteComplete = nullptr, *starsSpriteEmpty = nullptr;
    eng::Node *multiplyButton = nullptr, *continueButton = nullptr;
    std::vector<eng::Node*> animPositions;  // the ticket's five stops (siblings of the ticket)
    eng::Node* ticket = nullptr;
    eng::Node* rectTransform = nullptr;  // the panel itself
    eng::Node *total = nullptr, *totalUpPosition = nullptr, *totalCenterPosition = nullptr;
    // Digit animation tuning.
    float inAnimationTime = 0.15f;
    float maxScaleVariation = 0.4f;
    float outAnimationTime = 0.25f;
    float delayNumberAnimation = 0.08f;
    eng::Ease numberEase = eng::Ease::EaseOutBack;

    // --- State of one showing ---
    int32_t totalSoft = 0;
    int32_t totalHard = 0;
    int32_t starsEarned = 0;
    std::array<bool, 3> starsEarnedZone{};
    int32_t actualQty = 0;
    bool ticketDone = false;  // the ticket has reached its last stop
    bool relaxed = false;     // the round was played at the relaxed pace: no record counted

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PreparePanel(const OrderList& orders, int32_t prizePool, int32_t prizePoolOnFire,
                      int32_t hardCoinsPrizePool, int32_t unlockedIngredients);
    void MultiplyButton();
    void Back();
    void RefreshNumber(int32_t total);
    // Pops the x2 badge and the digits over to `q`.
    void AnimateNumber(int32_t q);

    // The harness's "gameOver" section.
    nlohmann::json StateJson() const;

  private:
    void StartTicket();
    void EndTicket();
    void PlaceTotal(bool up);
    void PopIn(eng::Image& image, std::function<void()> then);
    void PopOut(eng::Image& image);
    void Doubled();
    void ShowStars();
    // Star i grows in from nothing with a slight overshoot.
    void PopStar(size_t i);
    void PlaceContinue();
    eng::Vec2 continueHome_;
    static constexpr float kStarPopSeconds = 0.35f;
};
