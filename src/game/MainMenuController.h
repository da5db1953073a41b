#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Pointer.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class Text;
}  // namespace eng
class ChefController;

// The restaurant carousel of the main screen: the chefs of the selected restaurant and its
// neighbours on five anchors (the centre one larger), wrapping around from the last restaurant
// to the first while the page number keeps counting; drags, flicks and taps on a neighbour
// move it, and under it the play or the unlock button follows the selected restaurant. One
// scene instance; the swipe area (CarouselSwipeArea) hands it the finger.
class MainMenuController : public eng::Component {
  public:
    static eng::FieldTable<MainMenuController> Fields();  // the scene fields
    static inline MainMenuController* instance = nullptr;
    // The buttons of the bottom panels and the play button wait while the carousel moves.
    static inline bool lockedInterface = false;
    static inline bool firstTimeLock = false;  // the first round's mode: the carousel takes no input

    float swipeTime = 0.5f;                      // a flick is quicker than this
    std::vector<eng::Node*> characterPositions;  // anchors 0..4, the centre one is 2
    int32_t swipeVelocityThreshold = 50;         // and longer than this, screen pixels
    bool skipScreen = false;                     // a flick moves two pages
    int32_t skipScreenVelocityThreshold = 250;
    float tweenTime = 0.5f;
    eng::Ease easeType = eng::Ease::EaseOutExpo;
    eng::Node *playButton = nullptr, *unlockButton = nullptr;
    eng::Text* unlockButtonText = nullptr;
    eng::Text* unlockName = nullptr;  // the locked restaurant's name over its price
    eng::Node* chefsContainer = nullptr;
    float animStartPos = -6;     // the container's height when the intro starts
    float scenarioDelay = 0.2f;  // a move settles this long before the restaurant changes
    eng::Color unlockPriceColor{1, 1, 1, 1}, unlockShortColor{1, 1, 1, 1};

    int32_t newScenario = -1;  // the restaurant unlocked last, for its entrance
    bool avoidSFX = true;      // no page tick while the game sets the carousel up

    // Drag state.
    eng::Vec2 dragStartPos, pointerStartLocalCursor;
    double startTime = 0;
    bool isSwipe = false, dragging = false, canBeClick = true;
    // The continuous position (page n shows restaurant n modulo the count) and the page the
    // carousel settles on, not wrapped.
    float pagePos = 0;
    int32_t selectedPage = 0;
    int32_t screenCount = 1;
    float scenarioTimer = -1;
    float lastPos = 0;
    bool unlockButtonBlink = false;
    bool unlockShort = false;  // the price shows in the short colour
    // The chefs standing, with their restaurants, and the same in anchor order.
    std::vector<std::pair<int32_t, ChefController*>> spawnedCharacters, orderedSpawnedCharacters;
    // Chefs that left the carousel, parked off screen for when their restaurant comes back
    // (building a chef costs more than a frame's drawing).
    std::vector<std::pair<int32_t, ChefController*>> parkedCharacters;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Initialize();
    // Lays the carousel out at `pos`.
    void SetContentAnchoredPosition(float pos);
    // Tweens to page `screenNumber`, laying out at every step.
    void GoToScreen(int32_t screenNumber);
    // One page forward or back at once, the restaurant changed with it (arrow buttons, keys).
    void StepPage(int32_t step);
    void ResetPos();
    // Not locked, settled and not dragged.
    bool Ready() const;
    // Ready, and the selected restaurant is open: the bottom panels take presses.
    bool ReadyBottomPanel() const;
    // The restaurant of the selected page.
    int32_t SelectedIndex() const;
    // The spawned chef of the selected restaurant, or null.
    ChefController* ActualSelectedChef() const;
    // The selected restaurant became `restaurant`: the carousel stands on it.
    void ShowChef(int32_t restaurant);
    // The working chef of `restaurant` changed: its figure is made again.
    void ChangedChef(int32_t restaurant);
    void StartAnim();
    void PrepareForPlay();
    void RefreshLocked();
    void EnableButtons();
    void SetFirstTime();
    void CancelFirstTime();

    // The swipe area's finger.
    void OnPointerDown(const eng::PointerEvent& e);
    void OnBeginDrag(const eng::PointerEvent& e);
    void OnDrag(const eng::PointerEvent& e);
    void OnEndDrag(const eng::PointerEvent& e);
    void OnPointerClick(const eng::PointerEvent& e);

    // The restaurant of page p, wrapped into 0..screenCount-1.
    int32_t Restaurant(int32_t page) const;

  private:
    ChefController* Spawn(int32_t restaurant);
    void Place(float pos);
    void PlayTick(float from, float to);
    void LockLook(ChefController& chef, int32_t restaurant) const;
    float AnchorReach() const;  // |world x of anchor 0|: one page of finger travel
    bool Hidden() const;
    uint64_t tween_ = 0;
};
