/*
 * Turns drags on the viewport into movement of the content strip and settles it on one of five
 * panels numbered -2 to 2. OnBeginDrag records the start, OnDrag moves the strip and judges
 * whether the gesture is still a flick, and OnEndDrag picks the panel, stores it in
 * GameControl::activePanel and calls GoToScreen to tween there. Update lays the panels out again
 * when the viewport width changes.
 */
#include "game/DragController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "skins/SkinsController.h"

eng::FieldTable<DragController> DragController::Fields() {
    using eng::Need;
    return {{"content", &DragController::content, Need::required},
            {"panels", &DragController::panels, Need::required},
            {"swipeTime", &DragController::swipeTime},
            {"swipeVelocityThreshold", &DragController::swipeVelocityThreshold}};
}

namespace {
constexpr int32_t kFirstPanel = -2, kLastPanel = 2;
constexpr float kSettleSeconds = 0.3f;

float StripX(const eng::Node& strip) {
    return strip.rect() ? strip.rect()->anchoredPosition.x : 0;
}
void SetStripX(eng::Node& strip, float x) {
    strip.EnsureRect().anchoredPosition.x = x;
}
}  // namespace

void DragController::Awake() {
    instance = this;
    if (panels.size() != size_t(kLastPanel - kFirstPanel + 1))
        throw std::logic_error("the panel strip needs five panels");
    GetNode().EnsureRect();
    Update();
}

void DragController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float DragController::PanelX(int32_t panel) const {
    // The strip moves against the panel number: at width 1000, panel 1 needs x -1000 and panel -2
    // needs 2000.
    return -float(panel) * width_;
}

void DragController::Update() {
    float w = GetNode().RectInCanvas().w;
    if (w == width_) return;
    // A new screen width: the panels keep one viewport each and the one in front stays there.
    width_ = w;
    for (size_t j = 0; j < panels.size(); ++j) {
        eng::RectTransform& r = panels[j]->EnsureRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        r.anchoredPosition = {float(int32_t(j) + kFirstPanel) * w, 0};
    }
    // A drag in progress keeps its position; the tween at its end uses the new width.
    if (!dragging_) {
        GetWorld().scheduler().StopAll(content);
        SetStripX(*content, PanelX(GameControl::activePanel));
    }
}

void DragController::GoToScreen(int32_t panel) {
    eng::Scheduler& s = GetWorld().scheduler();
    // A tween still running would fight the new one over the same x.
    s.StopAll(content);
    if (panel != lastPanel) TazzoAudio::WEvent(SoundEvents::swipe, 0, 1, 1);
    if (lastPanel == kFirstPanel) SkinsController::instance->CleanNewLastPanel();
    lastPanel = panel;
    s.Tween(content, StripX(*content), PanelX(panel), kSettleSeconds, eng::Ease::EaseOutExpo,
            [this](float x) { SetStripX(*content, x); });
}

void DragController::OnBeginDrag(const eng::PointerEvent& e) {
    if (blockInteraction) return;
    dragging_ = true;
    // A menu button may have moved the strip since the last swipe.
    lastPanel = GameControl::activePanel;
    GetWorld().scheduler().StopAll(content);
    dragStartPos = e.pressScreen;
    startTime = GetTime().unscaledTime;
}

void DragController::OnDrag(const eng::PointerEvent& e) {
    if (blockInteraction || !dragging_) return;
    const eng::Canvas* canvas = GetNode().GetInParents<eng::Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1;
    // Finger travel is in screen pixels and the strip in canvas units: 30 pixels at scale 1.5 move
    // it 20. PanelX falls as the number grows, so the last panel gives the lower bound.
    SetStripX(*content,
              std::clamp(StripX(*content) + e.delta.x / scale, PanelX(kLastPanel), PanelX(kFirstPanel)));
    eng::Vec2 d = e.screen - dragStartPos;
    // Judged afresh on every drag event, so a quick start that turns slow no longer counts.
    isSwipe = std::fabs(d.x) > std::fabs(d.y) && GetTime().unscaledTime - startTime < swipeTime &&
              std::fabs(d.x) > float(swipeVelocityThreshold);
}

void DragController::OnEndDrag(const eng::PointerEvent& e) {
    if (blockInteraction || !dragging_) return;
    dragging_ = false;
    int32_t panel = GameControl::activePanel;
    if (isSwipe) {
        // A flick to the left leads to the next higher number; from panel 2 that would be 3, so
        // the strip returns to 2.
        int32_t next = panel + (e.screen.x < dragStartPos.x ? 1 : -1);
        if (next >= kFirstPanel && next <= kLastPanel) panel = next;
    } else {
        // At width 1000 an x of -700 is 300 from panel 1 and 700 from panel 0, so panel 1 wins.
        float x = StripX(*content), best = INFINITY;
        for (int32_t p = kFirstPanel; p <= kLastPanel; ++p)
            if (float dist = std::fabs(x - PanelX(p)); dist < best) best = dist, panel = p;
    }
    isSwipe = false;
    GameControl::activePanel = panel;
    GameControl::instance->RefreshNotified();
    GoToScreen(panel);
}
