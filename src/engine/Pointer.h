#pragma once
#include "engine/Math.h"

namespace eng {

struct PointerEvent {
    int pointerId = 0;
    Vec2 screen;       // current position, screen pixels (origin top-left)
    Vec2 pressScreen;  // where the press began
    Vec2 delta;        // movement since the last event, pixels
    Vec2 world;        // the current position in world units, through the main camera
};

// Mixed into components that react to the pointer. The event system sends a press to the
// nearest handler at or above the hit UI element, a click when the release lands on the same
// handler without a drag, and drags to the nearest handler that wants them.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace eng
