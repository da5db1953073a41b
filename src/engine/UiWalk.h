#pragma once
#include <functional>
#include <optional>

#include "engine/Math.h"

namespace eng {

class Node;
class Canvas;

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

// Visits the active UI nodes of a canvas in drawing order (parents before children), with
// the state in force at each node. Nodes carrying their own canvas are left to that canvas.
void WalkCanvas(const Canvas& canvas, const std::function<void(Node&, const UiWalkState&)>& visit);

}  // namespace eng
