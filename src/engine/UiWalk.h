#pragma once
#include <optional>

#include "engine/Canvas.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {

// The state a canvas walk carries down the tree: the group alpha, whether the pointer may
// hit this subtree, and the mask clip (screen pixels; an inverted mask adds a hole).
struct UiWalkState {
    float alpha = 1;
    bool raycastable = true;
    std::optional<Rect> clip;
    std::optional<Rect> hole;
};

// Screen rectangle (pixels, origin top-left) of a UI node on its canvas.
Rect ScreenRectOf(const Node& node, const Canvas& canvas);

namespace detail {
// Takes in the group and the mask on `n`; false when nothing below shows or takes a touch
// (`area`, when given, is all that can show).
bool EnterUiNode(Node& n, const Canvas& canvas, UiWalkState& state, const Rect* area);

template <class Visit>
void WalkUiNode(Node& n, const Canvas& canvas, const UiWalkState& above, Visit& visit, const Rect* area,
                bool isRoot) {
    if (!n.activeSelf() || n.IsDestroyed()) return;
    if (!isRoot && n.Holds(kCanvasKind)) return;
    auto walk = [&](const UiWalkState& state) {
        visit(n, state);
        for (size_t i = 0; i < n.ChildCount(); ++i) WalkUiNode(*n.Child(i), canvas, state, visit, area, false);
    };
    // Only a group or a mask changes the state: every other node passes its parent's on as it is.
    if (!n.Holds(kCanvasGroupKind | kRectMaskKind)) return walk(above);
    UiWalkState state = above;
    if (EnterUiNode(n, canvas, state, area)) walk(state);
}
}  // namespace detail

// Visits the active UI nodes of a canvas in drawing order (parents before children), with
// the state in force at each node: visit(Node&, const UiWalkState&). Nodes carrying their own
// canvas are left to that canvas. With `area` (screen pixels: what is drawn into, or can be
// touched), subtrees whose masks lie wholly outside it are passed over.
template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit, std::optional<Rect> area = std::nullopt) {
    detail::WalkUiNode(canvas.GetNode(), canvas, UiWalkState{}, visit, area ? &*area : nullptr, true);
}

}  // namespace eng
