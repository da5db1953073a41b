#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "round/CookingTunables.h"
#include "round/IngredientLook.h"
#include "round/RoundRecords.h"

namespace eng {
template <class C>
class FieldTable;
struct Sprite;
class Button;
class Image;
class Node;
class Random;
class Text;
}  // namespace eng
class IngameCoinsController;
class LimitGroup;
class Pause;
class PrefInt;
class Shake;
class ShakeAdditionController;

// The cooking round: the order model, order generation, serving, the round's clock, its end
// and prizes, and the scripted lessons. One instance lives in the main scene; its `game`
// root is switched on for a round by the game controller.
//
// Catalogue: burger ingredients 0-8 (0 bottom bun, 1 top bun, 2 egg, 3 cheese, 4 lettuce,
// 5 bacon, 6 tomato, 7 meat, 8 onion), extras 0-2 (nuggets, potatoes, muffin), colours 0-3
// (red, blue, yellow, white), recipes 0-14 of milestonesShake. Unlock states: 0 locked,
// 1 unlocked, 2 new.
class Cooking : public eng::Component, public CookingTunables {
  public:
    static eng::FieldTable<Cooking> Fields();  // the scene fields
    using Order = CookingOrder;
    using Reward = CookingReward;
    using IngredientInstance = CookingIngredientInstance;

    static inline Cooking* instance = nullptr;
    static const std::vector<std::vector<int32_t>> milestonesShake;

    // --- Run-time state of a round ---
    int32_t rounds = 0;
    OrderList orders;
    std::shared_ptr<Order> actualOrder = std::make_shared<Order>();  // the current order
    int32_t normalOrdersRow = 0;
    bool forceEasyOrder = false;
    float gameTime = 0;
    // The round is played at the relaxed pace (longer patience and time, no records).
    bool relaxedRound = false;
    float baseGameTimeFinal = -1;
    int32_t tapRow = 0;
    bool onFire = false;
    int32_t prizePoolNormal = 0, prizePoolHard = 0, prizePoolTip = 0, prizePoolOnFire = 0;
    float orderDelayTimer = -1;
    float orderDelay = 1.5f;
    bool endedOrder = false;
    bool closed = false;
    int32_t burguerSequenceIndex = 0;
    std::vector<eng::Node*> spawnedIngredientsIngame;
    std::vector<IngredientInstance> spawnedIngredients;
    float burguerAnimTimer = -1, extraAnimTimer = -1, shakeAnimTimer = -1;
    float ingredientAnimTime = 1;
    float ingredientAnimScaler = 1;
    float errorAnimTimer = 0;
    float onFireDiplayTime = 0.5f;
    float onFireDiplayTimer = -1;
    std::vector<std::string> tutorialSequence;
    int32_t tutorialSequenceIndex = 0;
    std::vector<LimitGroup*> tutorialLimits;
    std::vector<PrefInt*> tutorialsDone;
    std::vector<int32_t> clientsServed;  // four entries once the first round starts
    int32_t lastClient = -1;
    // The level rewards of the last ended round (ManageXP's list).
    std::vector<Reward> lastRewards;

    // --- Scene references (all optional: a bare round runs without them) ---
    eng::Node* game = nullptr;
    eng::Node* interfaceExtra = nullptr;  // holders of the extra's picture
    eng::Node* ingameExtra = nullptr;
    eng::Node* burguerCheck = nullptr;
    eng::Node* extraCheck = nullptr;
    eng::Node* batidoCheck = nullptr;
    Shake* interfaceShake = nullptr;
    Shake* ingameShake = nullptr;
    eng::Text* debugClient = nullptr;
    eng::Node* interfaceBurguerParent = nullptr;
    eng::Node* ingameBurguerStart = nullptr;
    float burguerMovement = 40;
    std::vector<eng::Image*> burguerIngredientsButtonsImage;          // 9
    std::vector<eng::Button*> burguerIngredientsButtons;              // 9
    std::vector<eng::Node*> burguerIngredientsButtonSpriteRenderers;  // 9
    std::vector<eng::Node*> burguerIngredientsButtonLock;             // 9
    std::vector<LimitGroup*> burguerIngredientsButtonsLimit;          // 9
    std::vector<eng::Image*> extrasButtonImage;                       // 3
    std::vector<eng::Button*> extrasButtons;                          // 3
    std::vector<eng::Node*> extrasButtonSpriteRenderers;              // 3
    std::vector<eng::Node*> extrasButtonLock;                         // 3
    std::vector<LimitGroup*> extrasIngredientsButtonsLimit;           // 3
    eng::Image* toppingButtonImage = nullptr;
    eng::Button* toppingButton = nullptr;
    eng::Node* toppingButtonSpriteRenderers = nullptr;
    eng::Node* toppingButtonLock = nullptr;
    LimitGroup* toppingButtonLimit = nullptr;
    eng::Image* sirupButtonImage = nullptr;
    eng::Button* sirupButton = nullptr;
    eng::Node* sirupButtonSpriteRenderers = nullptr;
    eng::Node* sirupButtonLock = nullptr;
    LimitGroup* sirupButtonLimit = nullptr;
    eng::Image* milkButtonImage = nullptr;
    eng::Button* milkButton = nullptr;
    eng::Node* milkButtonSpriteRenderers = nullptr;
    eng::Node* milkButtonLock = nullptr;
    LimitGroup* milkButtonLimit = nullptr;
    std::vector<LimitGroup*> colorButtonsLimit;  // 3
    const eng::Sprite* closedButtonSprite = nullptr;
    const eng::Sprite* unlockedButtonSprite = nullptr;
    eng::Image* timeBar = nullptr;
    eng::Image* clientTimeBar = nullptr;
    std::array<eng::Color, 3> clientTimeBarColors{
        eng::Color{0.3f, 0.8f, 0.3f, 1}, eng::Color{0.95f, 0.75f, 0.2f, 1}, eng::Color{0.9f, 0.25f, 0.2f, 1}};
    eng::Text* clients = nullptr;
    eng::Text* gameTimeText = nullptr;
    eng::Node* closedSign = nullptr;  // hung while the restaurant is closed
    ::Pause* pause = nullptr;
    eng::Node* tutorialArrow = nullptr;
    eng::Node* tutorialVeil = nullptr;
    eng::Node* tutorialIngredientMask = nullptr;
    eng::Node* tutorialOrderMask = nullptr;
    eng::Node* onFireDisplay = nullptr;
    eng::Node* burguerContainer = nullptr;
    // Counter slide: where the burger holder, counter extra and served shake leave to (their
    // homes are where the scene puts them; they come in from the mirror of the end, on the left).
    eng::Node *burguerEndPos = nullptr, *extraEndPos = nullptr, *shakeEndPos = nullptr;
    ShakeAdditionController* shakeAdittion = nullptr;
    IngameCoinsController* ingameCoinsController = nullptr;  // the round's own counters
    eng::Node* orderTable = nullptr;
    eng::Node* orderTableVeil = nullptr;
    float orderTableAnimDuration = 0.3f;
    // Pictures of ingredients, extras and button items (kitchen art of the restaurant).
    IngredientLook look;

    // --- Lifecycle ---
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- Catalogue and unlocks ---
    static std::set<int32_t> BurguerIngredientsExcluded();
    static std::set<int32_t> ExtrasExcluded();
    static bool ShakeToppingActive();
    static bool ShakeSirupActive();
    static std::vector<int32_t> UnlockedShakesIndex();
    // Unlocked optional items (0 for a new player, 21 with everything unlocked).
    static int32_t UnlockedOptionalItems();
    OrderList& GetLastOrders() { return orders; }
    void EraseOrders() { orders.clear(); }
    int32_t GetCoinsTotalPool() const { return prizePoolNormal + prizePoolOnFire + prizePoolTip; }
    int32_t GetHardCoinsTotalPool() const { return prizePoolHard; }

    // --- Order generation ---
    void CreatePedido();
    std::array<int32_t, 3> DivideIngredients(int32_t ingredients);
    void CreateBurguerSequence(int32_t ingredients);
    void CreateExtra(Order& newOrder, int32_t extraIngredients);
    void CreateShake(Order& newOrder, int32_t shakeIngredients);
    std::set<int32_t> ColorPicker(int32_t color1, int32_t color2, int32_t color3, int32_t color4) const;
    void ResetBatido();

    // --- Serving (button handlers "Cooking.<Name>", argument = index) ---
    void ChooseIngredient(int32_t index);
    void Extra(int32_t index);
    void Color(int32_t color);
    void Sirope(int32_t index);
    void Topping(int32_t index);
    void Tap(bool good);
    void ActivateOnFire(bool activate);
    void CheckBatidoEnd();
    bool CheckEnd();

    // --- Round lifecycle ---
    void StartGame();
    void EndGame();
    void Leave();
    void Pause();
    void ManageXP(int32_t xpToGive, std::vector<Reward>& rewards);
    static PrefInt* UnlockPref(int32_t lvl);
    Reward GiveLvlReward(int32_t lvl);
    void GiveAlternatePrize(int32_t lvl, Reward& reward);
    void DoTesting();
    // One frame of the round clock (the per-frame step while playing).
    void RoundStep(float deltaTime);
    bool Playing() const;

    // --- Lessons ---
    bool CheckForTutorialOrder();
    void RefreshVeil();
    bool TutorialPending() const { return !tutorialSequence.empty(); }

    // --- Counter slide ---
    void TweenIn();
    void TweenOut();
    void SetPositionIn(float x);
    void SetPositionOut(float x);

    // The harness's "round" section.
    nlohmann::json StateJson() const;

  private:
    eng::Random& Rng() const;
    void Log(const std::string& line) const;
    void Sound(const std::string& name) const;
    void Penalty();
    // The steps of a wrong tap: the streak breaks with "miss", the penalty is paid, and
    // `discard` throws away what was built of the part.
    enum class MissStep { Streak, Penalty, Discard };
    void WrongTap(std::initializer_list<MissStep> steps, void (Cooking::*discard)() = nullptr);
    void ThrowAwayBurger();
    void SetupLesson(Order order, const std::vector<std::pair<std::string, LimitGroup*>>& steps);
    bool TutorialGate(const std::string& word, int32_t index);
    bool BurgerDone() const;
    bool ShakeDone() const;
    bool PreviousOrdersFast(size_t count);
    void AddCounterIngredient(int32_t index);
    void ShowCounterExtra(int32_t index);
    void ShowOrder();
    void ClearCounterBurger();
    // Scales the counter burger down when its top would reach the order paper.
    void FitCounterBurger();
    void RefreshButtons();
    // One counter item's x between its home and its end (both in the item's own units).
    struct SlideItem {
        eng::Node* node;
        bool world;  // the restaurant's tray moves in the world, the rest on the HUD
        float home, end;
    };
    std::vector<SlideItem> SlideItems() const;
    void StopSlide();
    void SlideOutSoon();  // the slide out, 0.2 s after an order ends
    void ResetOrderTable();
    void ShowClock();
    void ShowPicture(eng::Node* holder, IngredientLook::Kind kind, int32_t index, float scale);
    std::vector<int32_t> counterLayers_;  // the ingredient of each counter item
    float burgerHomeX_ = 0, extraHomeX_ = 0, shakeHomeX_ = 0;  // the HUD items' places when in
    eng::TaskId slide_ = 0, slideOutDelay_ = 0;
    bool playing_ = false;                // used when no game controller reports the status
};
