#pragma once
#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/Scheduler.h"
#include "engine/Signal.h"

namespace eng {

template <class C>
class FieldTable;
class Node;

// A horizontal pager in a clipped viewport (this node's rectangle): the children of `content`
// are its pages, laid side by side one viewport wide. The finger drags the pages; released, they
// snap to the nearest page, or to the next one for a flick. A gesture that would leave the
// first or the last page is handed to the drag handler on `handOver` (the strip of panels
// around the pager), which then has it to the end.
class PageSwiper : public Component, public PointerHandler {
  public:
    static FieldTable<PageSwiper> Fields();  // the scene fields
    Node* content = nullptr;
    Node* handOver = nullptr;
    float swipeTime = 0.5f;     // a flick is quicker than this
    float swipeThreshold = 50;  // and longer than this, screen pixels
    float snapSeconds = 0.3f;
    // The page shown changed (after a drag or GoToScreen).
    Signal<int> pageChanged{"PageSwiper.pageChanged"};

    void Awake() override;
    void Update() override;  // keeps the pages one viewport wide

    int PageCount() const;
    int CurrentPage() const { return page_; }
    // Turns to `page` (clamped), with the snap tween unless `instant`.
    void GoToScreen(int page, bool instant = false);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

  private:
    float Width() const;
    float X() const;
    void SetX(float x);
    float PixelsPerUnit() const;
    int page_ = 0;
    bool dragging_ = false, decided_ = false;
    double startTime_ = 0;
    float startX_ = 0;
    TaskId snap_ = 0;
};

}  // namespace eng
