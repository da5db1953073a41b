#pragma once
#include <optional>

#include "engine/Input.h"
#include "engine/Pointer.h"

namespace eng {

class World;
class Node;
class Graphic;

// Routes the pointer to the UI: a press goes to the topmost raycast target under it (canvases
// from the last drawn down, then the tree from the last drawn node up) and from there to the
// nearest pointer handler. Presses that hit no UI element pass on to the world's other input
// listeners, so a swipe on the kitchen reaches game code.
class EventSystem {
public:
    explicit EventSystem(World& world);
    // The world's input listener (priority 0).
    bool OnInput(const InputEvent& e);
    // Topmost raycast target at a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Forgets a press on a node that is going away.
    void OnNodeRemoved(const Node& node);
    // Pixels a press must travel before it becomes a drag.
    float dragThreshold = 12;
    // Hands the running drag to the pointer handler on `to` mid-gesture: `to` gets a drag
    // begin and this step's drag at once, then every further step and the drag end. The
    // handler that had the drag ends its own part before calling. False when no drag runs.
    bool HandOverDrag(Node& to, const PointerEvent& e);

private:
    struct Press {
        int pointerId;
        Node* pressNode;  // node of the handler that got the press
        Node* dragNode;   // node of the handler that wants drags (may be null)
        Vec2 start, last;
        bool dragging = false;
    };
    PointerHandler* HandlerOn(Node* node) const;
    World& world_;
    std::optional<Press> press_;
};

}  // namespace eng
