#include "engine/UiWalk.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"

namespace eng {

Rect ScreenRectOf(const Node& node, const Canvas& canvas) { return canvas.CanvasRectToScreen(node.RectInCanvas()); }

namespace {
void Walk(Node& n, const Canvas& canvas, UiWalkState state, const std::function<void(Node&, const UiWalkState&)>& visit,
          bool isRoot) {
    if (!n.activeSelf() || n.IsDestroyed()) return;
    if (!isRoot && n.Get<Canvas>()) return;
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
            if (state.clip->w <= 0 || state.clip->h <= 0) return;
        }
    }
    visit(n, state);
    for (size_t i = 0; i < n.ChildCount(); ++i) Walk(*n.Child(i), canvas, state, visit, false);
}
}  // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(Node&, const UiWalkState&)>& visit) {
    Walk(canvas.GetNode(), canvas, UiWalkState{}, visit, true);
}

}  // namespace eng
