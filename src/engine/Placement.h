#pragma once
#include <optional>

#include "engine/Math.h"

namespace eng {

class Node;

// Where a node shows on the screen (pixels, origin top-left): its UI rectangle on its
// canvas, or its sprite's bounds through the main camera. Nothing for a node with neither.
std::optional<Rect> ScreenRectOfNode(const Node& node);

// A node's position in world units: scene objects as they are, UI nodes through their
// canvas and the main camera (so a coin can fly from the kitchen to a counter's icon).
// Worked out once a frame per node: a node moved later in the same frame is seen where it
// stood at the first ask until the next frame.
Vec3 WorldPointOf(const Node& node);

}  // namespace eng
