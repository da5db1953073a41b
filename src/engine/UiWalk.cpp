#include "engine/UiWalk.h"

#include "engine/CanvasGroup.h"

namespace eng {

Rect ScreenRectOf(const Node& node, const Canvas& canvas) {
    return canvas.CanvasRectToScreen(node.RectInCanvas());
}

bool detail::EnterUiNode(Node& n, const Canvas& canvas, UiWalkState& state) {
    if (auto* g = n.Get<CanvasGroup>(); g && g->enabled()) {
        state.alpha *= g->alpha;
        if (!g->blocksRaycasts) state.raycastable = false;
    }
    if (auto* m = n.Get<RectMask>(); m && m->enabled()) {
        if (m->inverted) {
            state.hole = ScreenRectOf(m->hole && !m->hole->IsDestroyed() ? *m->hole : n, canvas);
        } else {
            Rect r = ScreenRectOf(n, canvas);
            state.clip = state.clip ? state.clip->Intersect(r) : r;
            // Masked away entirely (a panel of the strip off to the side): nothing below shows
            // or takes a touch.
            if (state.clip->w <= 0 || state.clip->h <= 0) return false;
        }
    }
    return true;
}

}  // namespace eng
