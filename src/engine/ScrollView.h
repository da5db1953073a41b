#pragma once
#include "engine/Component.h"
#include "engine/Pointer.h"

namespace eng {

template <class C>
class FieldTable;
class Node;

// A vertical list in a clipped viewport (this node's rectangle; the view adds its own mask).
// `content` is a child anchored at the viewport's top whose height is the list's: position 0
// shows its top, position max shows its bottom. The finger drags it; released, it glides on
// and slows down. A gesture whose first step is more horizontal than vertical is handed to the
// drag handler on `handOver` (a strip of panels around the list), which then has it to the end.
class ScrollView : public Component, public PointerHandler {
  public:
    static FieldTable<ScrollView> Fields();  // the scene fields
    Node* content = nullptr;
    Node* handOver = nullptr;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    // The gesture's direction, decided at its first step: 0 undecided, -1 vertical, 1 horizontal.
    int swipeDirection = 0;

    void Awake() override;
    void Update() override;

    // How far the content is scrolled down, canvas units, 0..MaxPosition().
    float Position() const;
    float MaxPosition() const;
    void SetPosition(float y);  // clamped
    float velocity = 0;         // canvas units per second, positive scrolls down
    bool Dragging() const { return dragging_; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

  private:
    float PixelsPerUnit() const;
    bool dragging_ = false;
    float lastPosition_ = 0;
};

}  // namespace eng
