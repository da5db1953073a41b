#pragma once
#include "engine/Component.h"
#include "engine/Pointer.h"

// The invisible area over the restaurant carousel that takes the finger: drags and taps go to
// MainMenuController.
class CarouselSwipeArea : public eng::Component, public eng::PointerHandler {
  public:
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnBeginDrag(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnEndDrag(const eng::PointerEvent& e) override;
    void OnPointerClick(const eng::PointerEvent& e) override;
};
