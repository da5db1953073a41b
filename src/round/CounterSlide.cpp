// The counter's items come in from the left with each new client and leave to the right after
// each order: the burger holder, the counter extra and the served shake on the HUD, and the
// restaurant's tray in the world. Only their x changes.
#include <algorithm>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "round/Cooking.h"
#include "round/ScenarioContoller.h"
#include "round/Shake.h"

namespace {
constexpr float kSlideSeconds = 0.6f;

float& X(eng::Node& node, bool world) {
    return world ? node.localPosition.x : node.EnsureRect().anchoredPosition.x;
}
// Without an end marker the item's home serves as its end, so sliding out leaves it in place.
float EndX(const eng::Node* end, bool world, float fallback) {
    if (!end) return fallback;
    return world ? end->Position().x : const_cast<eng::Node*>(end)->EnsureRect().anchoredPosition.x;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Built afresh on every call, so each tween step works on the nodes that exist at that moment;
// absent ones are skipped.
std::vector<Cooking::SlideItem> Cooking::SlideItems() const {
    std::vector<SlideItem> items;
    auto hud = [&](eng::Node* node, const eng::Node* end, float home) {
        if (node) items.push_back({node, false, home, EndX(end, false, home)});
    };
    hud(burguerContainer, burguerEndPos, burgerHomeX_);
    hud(ingameExtra, extraEndPos, extraHomeX_);
    hud(ingameShake ? &ingameShake->GetNode() : nullptr, shakeEndPos, shakeHomeX_);
    if (const ScenarioContoller* r = ScenarioContoller::instance; r && r->bandeja)
        items.push_back({r->bandeja, true, r->bandejaHomeX, EndX(r->bandejaEndPos, true, r->bandejaHomeX)});
    return items;
}

// Items start at the mirror image of their exit point. With end 800 and home 100, x = 0 gives
// -800, x = 0.5 gives -350 and x = 1 gives 100.
void Cooking::SetPositionIn(float x) {
    for (const SlideItem& item : SlideItems()) X(*item.node, item.world) = Lerp(-item.end, item.home, x);
}

void Cooking::SetPositionOut(float x) {
    for (const SlideItem& item : SlideItems()) X(*item.node, item.world) = Lerp(item.home, item.end, x);
}

// Cancels the waiting slide-out as well as the running tween. Otherwise a delayed TweenOut could
// start after a new TweenIn and carry the next client's items away.
void Cooking::StopSlide() {
    eng::Scheduler& s = GetWorld().scheduler();
    s.Stop(slide_);
    s.Stop(slideOutDelay_);
    slide_ = slideOutDelay_ = 0;
}

void Cooking::TweenIn() {
    StopSlide();
    slide_ = GetWorld().scheduler().Tween(this, 0, 1, kSlideSeconds, eng::Ease::EaseOutCubic,
                                          [this](float x) { SetPositionIn(x); });
}

void Cooking::TweenOut() {
    StopSlide();
    slide_ = GetWorld().scheduler().Tween(this, 0, 1, kSlideSeconds, eng::Ease::EaseInOutCubic,
                                          [this](float x) { SetPositionOut(x); });
}

// Calling this again during the wait restarts the 0.2 seconds. When they are over, TweenOut's own
// StopSlide clears the delay's handle.
void Cooking::SlideOutSoon() {
    StopSlide();
    slideOutDelay_ = GetWorld().scheduler().DelayedCall(this, 0.2f, [this] { TweenOut(); });
}
