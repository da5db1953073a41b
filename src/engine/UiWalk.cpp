#include "engine/UiWalk.h"

#include "engine/CanvasGroup.h"

namespace eng {

Rect ScreenRectOf(const Node& node, const Canvas& canvas) {
    return canvas.CanvasRectToScreen(node.RectInCanvas());
}

namespace {
// Whether two screen rectangles share pixels (touching edges share none).
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

bool detail::EnterUiNode(Node& n, const Canvas& canvas, UiWalkState& state, const Rect* area) {
    if (auto* g = n.Get<CanvasGroup>(); g && g->enabled()) {
        state.alpha *= g->alpha;
        if (!g->blocksRaycasts) state.raycastable = false;
    }
    if (auto* m = n.Get<RectMask>(); m && m->enabled()) {
        if (m->inverted) {
            state.hole = ScreenRectOf(m->hole && !m->hole->IsDestroyed() ? *m->hole : n, canvas);
        } else if (!m->clips) {
            const float grow = m->margin * canvas.ScaleFactor();
            Rect r = ScreenRectOf(n, canvas);
            r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
            if (state.clip && !Overlap(r, *state.clip)) return false;
            if (area && !Overlap(r, *area)) return false;
        } else {
            Rect r = ScreenRectOf(n, canvas);
            state.clip = state.clip ? state.clip->Intersect(r) : r;
            // Masked away entirely (a panel of the strip off to the side, or the whole strip
            // slid off the screen): nothing below shows or takes a touch.
            if (state.clip->w <= 0 || state.clip->h <= 0) return false;
            if (area && !Overlap(*state.clip, *area)) return false;
        }
    }
    return true;
}

}  // namespace eng
