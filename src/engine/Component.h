#pragma once
#include <cstdint>
#include <string>

namespace eng {

class Node;
class World;
struct Time;

// The engine's kinds that the draw pass, hit tests and buttons look for on every node each
// frame. Each such class marks its instances, and a node knows the kinds it holds, so asking a
// node without one costs no cast per component (see Node::Get).
enum ComponentKind : uint8_t {
    kGraphicKind = 1,
    kCanvasKind = 2,
    kCanvasGroupKind = 4,
    kRectMaskKind = 8,
    kCameraKind = 16,
    kSpriteRendererKind = 32,
    kButtonKind = 64,
    kSpriteClipKind = 128,
};

// Base of everything that lives on a node. The world calls the hooks below; none of them
// is called by game code directly.
//
// Order and contract of the hooks:
// - Awake(): once, right after the component exists and its scene references are bound
//   (for a loaded scene or template: after every node of it exists). The node may be
//   inactive. Other components of the same scene are constructed but may not be awake yet.
// - OnEnable(): each time the component becomes active in the hierarchy (node active in
//   hierarchy and `enabled`), first right after Awake when it starts active.
// - Start(): once, before the first Update, in the first frame in which the component is
//   active. Components created during a frame get Start in the next frame.
// - Update(): once a frame while active, in scene order, depth first, components in the
//   order they were added. Read the frame's times from Time() (never the wall clock): game
//   time stops while paused, Time().unscaledDeltaTime does not. A class that does not
//   override it is left out of the pass once its base's has run.
// - OnDisable(): each time it stops being active in the hierarchy, and before OnDestroy.
// - OnDestroy(): once, when the node or the component is really removed (end of frame).
class Component {
public:
    Component() = default;
    explicit Component(uint8_t kind) : kind_(kind) {}  // for the ComponentKind classes
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updates_ = false; }  // nothing to do each frame
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    Node& GetNode() const { return *node_; }
    World& GetWorld() const;
    const Time& GetTime() const;
    // Active in the hierarchy: the node is and this component is enabled.
    bool IsActiveAndEnabled() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Whether this is of the given ComponentKind (then a static_cast to that class is safe).
    bool Is(uint8_t kind) const { return (kind_ & kind) != 0; }

    // Finds a component of type T on this node.
    template <class T>
    T* Get() const;

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // enable state as last reported through OnEnable/OnDisable
    bool destroyed_ = false;   // OnDestroy ran
    bool updates_ = true;      // its class has an Update of its own, as far as is known
    uint8_t kind_ = 0;         // a ComponentKind, or 0
};

}  // namespace eng
