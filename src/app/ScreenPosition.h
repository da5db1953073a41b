#pragma once
#include <optional>

#include "engine/Math.h"

namespace eng {
class Node;
}

// Where a node shows on the screen: the centre of its UI rectangle on its canvas, or the
// centre of its sprite through the main camera. Nothing for a node with neither.
std::optional<eng::Rect> ScreenRectOfNode(const eng::Node& node);
