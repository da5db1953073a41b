#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Pointer.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng

// Swipes the strip of the five bottom panels of the main screen. It sits on the strip's
// viewport: the panels are laid side by side one viewport wide (skins, chefs, quests,
// upgrades, achievements; the quests panel at 0), and a drag anywhere on them moves the
// strip, which then settles on a panel. One scene instance.
class DragController : public eng::Component, public eng::PointerHandler {
  public:
    static eng::FieldTable<DragController> Fields();  // the scene fields
    static inline DragController* instance = nullptr;
    eng::Node* content = nullptr;         // the strip
    std::vector<eng::Node*> panels;       // the five panels, in strip order
    float swipeTime = 0.5f;               // a flick is quicker than this
    int32_t swipeVelocityThreshold = 50;  // and longer than this, screen pixels
    bool blockInteraction = false;        // first-time mode: the strip does not move
    eng::Vec2 dragStartPos;
    double startTime = 0;
    bool isSwipe = false;
    int32_t lastPanel = 0;  // the panel last tweened to, numbered as GameControl::activePanel

    void Awake() override;
    void OnDestroy() override;
    void Update() override;  // keeps the panels one viewport wide

    // Tweens the strip to `panel` (-2..2).
    void GoToScreen(int32_t panel);
    // The strip's x that puts `panel` in front.
    float PanelX(int32_t panel) const;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnEndDrag(const eng::PointerEvent& e) override;

  private:
    float width_ = 0;
    bool dragging_ = false;
};
