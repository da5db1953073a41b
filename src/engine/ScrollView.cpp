/*
 * Moves a content node vertically inside a masked viewport, by finger and then by inertia. Drag
 * events shift the content's anchored y through SetPosition, which clamps it; Update turns that
 * movement into `velocity` while `dragging_` is set and spends it as a glide afterwards. The
 * offset lives only in the content's rect, so both paths read it back through Position.
 */
#include "engine/ScrollView.h"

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

FieldTable<ScrollView> ScrollView::Fields() {
    return {{"content", &ScrollView::content, Need::required},
            {"handOver", &ScrollView::handOver},
            {"inertia", &ScrollView::inertia},
            {"decelerationRate", &ScrollView::decelerationRate}};
}

namespace {
constexpr float kStopSpeed = 1;  // canvas units per second below which a glide ends
}

void ScrollView::Awake() {
    if (!GetNode().Get<RectMask>()) GetNode().Add<RectMask>();
    GetNode().EnsureRect();
}

float ScrollView::Position() const {
    return content && content->rect() ? content->rect()->anchoredPosition.y : 0;
}

float ScrollView::MaxPosition() const {
    if (!content || !content->rect()) return 0;
    // Content shorter than the viewport gives 0, which keeps the clamp range in SetPosition valid;
    // 900 high in 600 gives 300.
    return std::max(0.f, content->RectInCanvas().h - GetNode().RectInCanvas().h);
}

void ScrollView::SetPosition(float y) {
    if (!content) return;
    content->EnsureRect().anchoredPosition.y = std::clamp(y, 0.f, MaxPosition());
}

float ScrollView::PixelsPerUnit() const {
    const Canvas* canvas = GetNode().GetInParents<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    swipeDirection = 0;
    dragging_ = true;
    velocity = 0;
    lastPosition_ = Position();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_) return;
    if (swipeDirection == 0) {
        Vec2 d = e.screen - e.pressScreen;
        // A tie counts as vertical.
        swipeDirection = std::fabs(d.x) <= std::fabs(d.y) ? -1 : 1;
        if (swipeDirection == 1) {
            dragging_ = false;
            velocity = 0;
            if (handOver) GetWorld().events().HandOverDrag(*handOver, e);
            return;
        }
    }
    // Screen y grows downwards: a finger moving up scrolls the list down.
    SetPosition(Position() - e.delta.y / PixelsPerUnit());
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::Update() {
    // Unscaled time keeps the list moving at time scale 0; the check below also prevents a
    // division by zero.
    float dt = GetTime().unscaledDeltaTime;
    if (dt <= 0) return;
    float y = Position();
    if (dragging_) {
        // The finger's speed, smoothed over a few frames, is what the glide starts with.
        float now = (y - lastPosition_) / dt;
        // The cap stops a long frame from overshooting: dt 0.02 closes a fifth of the gap, 0.1 or
        // more all of it.
        velocity += (now - velocity) * std::min(1.f, 10 * dt);
    } else if (inertia && velocity != 0) {
        velocity *= std::pow(decelerationRate, dt);
        SetPosition(y + velocity * dt);
        // Exact comparison works because SetPosition clamps to these very values.
        if (std::fabs(velocity) < kStopSpeed || Position() == 0 || Position() == MaxPosition()) velocity = 0;
    } else {
        velocity = 0;
    }
    lastPosition_ = Position();
}

}  // namespace eng
