/*
 * Moves a strip of pages by changing the x of content, where page n is at rest at minus n widths.
 * Three things write that x: Update at rest, the finger during a drag, and the snap tween after
 * it. They take turns through dragging_ and snap_. A drag ends in GoToScreen, which settles the
 * page and starts the snap.
 */
#include "engine/PageSwiper.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace eng {

FieldTable<PageSwiper> PageSwiper::Fields() {
    return {{"content", &PageSwiper::content, Need::required},
            {"handOver", &PageSwiper::handOver},
            {"swipeTime", &PageSwiper::swipeTime},
            {"swipeThreshold", &PageSwiper::swipeThreshold},
            {"snapSeconds", &PageSwiper::snapSeconds}};
}

void PageSwiper::Awake() {
    if (!GetNode().Get<RectMask>()) GetNode().Add<RectMask>();
    GetNode().EnsureRect();
}

int PageSwiper::PageCount() const {
    return content ? int(content->ChildCount()) : 0;
}

float PageSwiper::Width() const {
    return GetNode().RectInCanvas().w;
}

float PageSwiper::X() const {
    return content ? content->EnsureRect().anchoredPosition.x : 0;
}

void PageSwiper::SetX(float x) {
    if (content) content->EnsureRect().anchoredPosition.x = x;
}

float PageSwiper::PixelsPerUnit() const {
    const Canvas* canvas = GetNode().GetInParents<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

void PageSwiper::Update() {
    if (!content) return;
    const float w = Width();
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        RectTransform& r = content->Child(i)->EnsureRect();
        // Pins each page to the left edge at full height; with a width of 400 the third page sits
        // at 800.
        r.anchorMin = {0, 0}, r.anchorMax = {0, 1}, r.pivot = {0, 0.5f};
        r.sizeDelta = {w, 0};
        r.anchoredPosition = {w * float(i), 0};
    }
    // Realigns the strip after a change of width, but only at rest, as it would otherwise
    // overwrite the drag or the tween.
    if (!dragging_ && !GetWorld().scheduler().IsRunning(snap_)) SetX(-w * float(page_));
}

void PageSwiper::GoToScreen(int page, bool instant) {
    const int last = std::max(0, PageCount() - 1);
    page = std::clamp(page, 0, last);
    const bool changed = page != page_;
    page_ = page;
    Scheduler& s = GetWorld().scheduler();
    // An earlier snap still running would fight the new one over x.
    s.Stop(snap_);
    const float to = -Width() * float(page);
    if (instant)
        SetX(to);
    else
        snap_ = s.Tween(content, X(), to, snapSeconds, Ease::EaseOutExpo, [this](float x) { SetX(x); });
    // Sent as soon as the page is chosen, while the tween may still be running.
    if (changed) pageChanged.Emit(page);
}

void PageSwiper::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    decided_ = false;
    GetWorld().scheduler().Stop(snap_);
    startTime_ = GetTime().unscaledTime;
    startX_ = X();
}

void PageSwiper::OnDrag(const PointerEvent& e) {
    if (!dragging_) return;
    const Vec2 d = e.screen - e.pressScreen;
    if (!decided_) {
        // Decided once, on the first move, so turning back later in the gesture cannot hand it
        // over.
        decided_ = true;
        // Past the first or the last page the gesture belongs to the strip around.
        const bool outward = (d.x > 0 && page_ == 0) || (d.x < 0 && page_ >= PageCount() - 1);
        if (outward && handOver) {
            // Cleared first, so that further drag events reaching this pager are ignored.
            dragging_ = false;
            GetWorld().events().HandOverDrag(*handOver, e);
            return;
        }
    }
    const float w = Width();
    // Pointer travel is in screen pixels and x in canvas units: at scale 2, 100 pixels move the
    // strip by 50.
    SetX(std::clamp(startX_ + d.x / PixelsPerUnit(), -w * float(std::max(0, PageCount() - 1)), 0.f));
}

void PageSwiper::OnEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    const Vec2 d = e.screen - e.pressScreen;
    const bool flick = GetTime().unscaledTime - startTime_ < swipeTime && std::fabs(d.x) > std::fabs(d.y) &&
                       std::fabs(d.x) > swipeThreshold;
    const float w = Width();
    // With x at -650 and a width of 400, 1.625 rounds to page 2. A zero width cannot be divided
    // by, so the page stays.
    const int nearest = w > 0 ? int(std::lround(-X() / w)) : page_;
    GoToScreen(flick ? page_ + (d.x < 0 ? 1 : -1) : nearest);
}

}  // namespace eng
