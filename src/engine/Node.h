#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class World;
class Scene;

// Placement of a UI node inside its parent's rectangle, in canvas units (y up):
// the anchors are fractions of the parent rectangle, the pivot a fraction of this one.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

// A node of the scene tree: a name, an active flag, a transform (or a UI rectangle) and
// components. Nodes are owned by their parent (roots by their scene); create them through
// World::CreateNode or a scene load, remove them with World::Destroy, which takes effect at
// the end of the frame.
class Node {
public:
    Node(World& world, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    // Own flag and the effective one (false when any ancestor is inactive).
    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);
    bool IsDestroyed() const { return pendingDestroy_; }
    // Expires when the node is deleted: what connections to this node's listeners hold.
    std::weak_ptr<Node*> LifeToken();

    // Hierarchy.
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return children_[i].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this node under newParent (nullptr: a root of its scene). With keepWorld the
    // world position, rotation and scale stay where they are.
    void SetParent(Node* newParent, bool keepWorld = false);
    // "a/b/c" below this node; a leading "/" starts from the root of the tree.
    Node* Find(const std::string& path) const;
    std::string Path() const;  // "/root/child/..."

    // Transform (world units for scene objects; canvas units for UI nodes).
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec3 Position() const;    // world position (z is carried, not projected)
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec2 LossyScale() const;
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec2 WorldToLocal(Vec2 world) const;
    Vec2 LocalToWorld(Vec2 local) const;

    // UI rectangle: present on nodes under a canvas.
    RectTransform* rect() const { return hasRect_ ? &rect_ : nullptr; }
    RectTransform& EnsureRect();
    // Rectangle of this UI node in its canvas (canvas units, y up, origin bottom-left).
    Rect RectInCanvas() const;

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    T* Get() const {
        if constexpr (requires { T::kKind; }) {
            // An engine kind (or a class derived from one): only components of that kind can be it.
            if (!(kinds_ & T::kKind)) return nullptr;
            for (auto& c : components_)
                if (c->kind_ & T::kKind) {
                    if constexpr (std::is_same_v<typename T::KindOf, T>) return static_cast<T*>(c.get());
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
                }
            return nullptr;
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    // Whether a component of the given ComponentKind is on this node.
    bool Holds(uint8_t kind) const { return (kinds_ & kind) != 0; }
    template <class T>
    T* GetInParents() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls f on this node and every descendant, depth first, parents before children.
    template <class F>
    void Visit(F&& f) {
        f(*this);
        // Index loop: f may add children.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f);
    }
    // The same over the active nodes only: an inactive node's subtree is passed over whole
    // (nothing in it is live).
    template <class F>
    void VisitActive(F&& f) {
        if (!activeSelf_) return;
        f(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitActive(f);
    }

    // While layout is frozen (the draw pass) each node's world matrix and canvas rectangle are
    // worked out once and reused: nothing may move a node until it thaws. Freezing again
    // forgets what was worked out (after a canvas is refitted to the screen).
    static void FreezeLayout() { frozen_ = ++epochs_; }
    static void ThawLayout() { frozen_ = 0; }
    static bool LayoutFrozen() { return frozen_ != 0; }

    // Counts changes to any tree's shape: nodes or components added, removed, reordered,
    // activated or deactivated. What is worked out from it (the update pass's list) holds while
    // it stands.
    static uint64_t ShapeVersion() { return shapeVersion_; }
    static void ShapeChanged() { ++shapeVersion_; }

    // Where the node stood for WorldPointOf in a given frame: worked out on the first ask of
    // the frame and kept for the rest of it, so a position read outside the draw pass costs
    // one layout walk a frame, not one a call.
    struct FramePoint {
        int64_t frame = -1;
        Vec3 point;
    };
    FramePoint& framePoint() const { return framePoint_; }

private:
    friend class World;
    friend class Scene;
    std::unique_ptr<Node> DetachFromParent();
    void RecountKinds();

    // What every frame's walks read comes first, together with the public transform above it
    // and the placement worked out from it: a walk of trees that drawing has pushed out of the
    // cache pays by the cache line.
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool hasRect_ = false;
    uint8_t kinds_ = 0;  // the ComponentKinds of components_
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Node* parent_ = nullptr;
    mutable RectTransform rect_;  // in use when hasRect_ (kept in the node: one read less a walk)
    struct LayoutCache {
        uint64_t epoch = 0;
        bool hasWorld = false, hasRect = false, hasScale = false;
        Affine world;
        Rect rect;
        Vec2 scale;
    };
    LayoutCache& Cache() const {
        if (cache_.epoch != frozen_) {
            cache_.epoch = frozen_;
            cache_.hasWorld = cache_.hasRect = cache_.hasScale = false;
        }
        return cache_;
    }
    mutable LayoutCache cache_;
    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::shared_ptr<Node*> life_;  // made on first LifeToken()
    mutable FramePoint framePoint_;
    static inline uint64_t frozen_ = 0, epochs_ = 0;
    static inline uint64_t shapeVersion_ = 0;
};

template <class T>
T* Component::Get() const {
    return node_->Get<T>();
}

}  // namespace eng
