/*
 * Keeps the node tree and works out where its nodes stand. Ownership runs downwards through
 * children_ or a scene's root list, while parent_ is a plain back pointer that the transform walks
 * follow up to the root. A UI node's matrix needs its parent's rectangle and a rectangle needs the
 * matrix, so both share a per-node cache that counts only while layout is frozen. Changes of
 * order, parentage, active flag or components raise the shape version, so that lists built from
 * the tree can be renewed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace eng {

World& Component::GetWorld() const { return node_->world(); }
const Time& Component::GetTime() const { return node_->world().time(); }
bool Component::IsActiveAndEnabled() const { return live_ && !destroyed_; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    node_->world().NotifyEnableState(*node_);
}

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Node::~Node() = default;

// The node holds the only lasting shared_ptr and hands out weak ones, so every token expires with
// the node.
std::weak_ptr<Node*> Node::LifeToken() {
    if (!life_) life_ = std::make_shared<Node*>(this);
    return life_;
}

// Walks up to the root; an ancestor waiting to be destroyed switches off its subtree just as an
// inactive one does.
bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_ || n->pendingDestroy_) return false;
    return true;
}

void Node::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    ShapeChanged();  // what is live changed
    world_->NotifyEnableState(*this);
}

int Node::SiblingIndex() const {
    // A root has no parent to list it, so scene_ must be set before a root's place is asked for.
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = SiblingIndex();
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from < 0 || from == index) return;
    ShapeChanged();
    auto moving = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts places after the erase, so it is the final position: moving A to 2 in A, B,
    // C leaves B, C and then B, C, A.
    list.insert(list.begin() + index, std::move(moving));
}

// Passes ownership to the caller, who must store it or the node is deleted. parent_ still names
// the old parent until the caller changes it.
std::unique_ptr<Node> Node::DetachFromParent() {
    ShapeChanged();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be taken before the move, as it is worked out through the old parent_.
    Affine world = WorldMatrix();
    auto owned = DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
        // Each node carries its own scene pointer, so the whole subtree has to follow into the new
        // scene.
        if (scene_ != newParent->scene_) Visit([s = newParent->scene_](Node& n) { n.scene_ = s; });
    } else {
        scene_->roots_.push_back(std::move(owned));
    }
    if (keepWorld && !hasRect_) {
        Affine local = (newParent ? newParent->WorldMatrix().Inverse() : Affine{}) * world;
        localPosition.x = local.tx;
        localPosition.y = local.ty;
        // Splits the matrix into turn and scale. The x scale is the length of the first column,
        // and dividing the determinant by it puts any mirroring into y. With a = 0, b = -3, c = 2,
        // d = 0 this gives x scale 2, a turn of 90 degrees and y scale 6 / 2 = 3. Shear has no
        // field to go to and is lost.
        float sx = std::sqrt(local.a * local.a + local.c * local.c);
        float det = local.a * local.d - local.b * local.c;
        localRotation = std::atan2(local.c, local.a) * 180.f / kPi;
        localScale.x = sx;
        localScale.y = sx == 0 ? 0 : det / sx;
    }
    world_->NotifyEnableState(*this);
}

// Goes down one name at a time, taking the first living child that matches, without trying a later
// one of the same name. Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives
// this node.
Node* Node::Find(const std::string& path) const {
    size_t pos = 0;
    const Node* cur = this;
    if (!path.empty() && path[0] == '/') return world_->Find(path);
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        if (!part.empty()) {
            const Node* next = nullptr;
            for (auto& c : cur->children_)
                if (c->name_ == part && !c->pendingDestroy_) {
                    next = c.get();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        pos = end + 1;
    }
    return const_cast<Node*>(cur);
}

std::string Node::Path() const {
    std::string p;
    for (const Node* n = this; n; n = n->parent_) p = "/" + n->name_ + p;
    return p;
}

RectTransform& Node::EnsureRect() {
    hasRect_ = true;
    return rect_;
}

namespace {
// Size of a UI node's rectangle and the position of its pivot in the parent's space.
struct UiPlacement {
    Vec2 size, pivotInParent;
};
// Measures from the parent's pivot, the origin of its local space; without a parent rectangle the
// size and corner are zero. For a parent 200 wide with pivot 0.5, the left edge is -100; anchors 0
// to 1 with sizeDelta -20 give a width of 180, and pivot 0.5 lands at 0 plus anchoredPosition.
UiPlacement Place(const RectTransform& r, const Node* parent) {
    Vec2 parentMin, parentSize;
    if (parent && parent->rect()) {
        Rect pr = parent->RectInCanvas();
        parentSize = {pr.w, pr.h};
        parentMin = parentSize * parent->rect()->pivot * -1.f;
    }
    Vec2 anchorSpan = r.anchorMax - r.anchorMin;
    Vec2 size = parentSize * anchorSpan + r.sizeDelta;
    Vec2 ref = parentMin + parentSize * (r.anchorMin + anchorSpan * r.pivot);
    return {size, ref + r.anchoredPosition};
}
}  // namespace

// Outside a frozen pass a placement is still worked out once per node per call: a node's
// rectangle and matrix both need its parent's, so unshared they would be worked out twice per
// level, twice as often for every level up.
template <typename F>
static auto Frozen(F&& work) {
    // Callers must check that layout is not frozen yet: the thaw below clears the flag outright,
    // so a nested use would end the outer freeze early.
    Node::FreezeLayout();
    auto result = work();
    Node::ThawLayout();
    return result;
}

Rect Node::RectInCanvas() const {
    if (!hasRect_) return {};
    if (!frozen_) return Frozen([this] { return RectInCanvas(); });
    // Cache() drops results of an older epoch, so cache_ may be read only after it has been
    // called.
    if (Cache().hasRect) return cache_.rect;
    UiPlacement p = Place(rect_, parent_);
    Affine m = WorldMatrix();
    Vec2 mn = m.Apply(p.size * rect_.pivot * -1.f);
    // Rotation is not applied to rectangles: UI rectangles are axis aligned; scale is.
    Vec2 s = LossyScale();
    Rect r{mn.x, mn.y, p.size.x * std::fabs(s.x), p.size.y * std::fabs(s.y)};
    Cache().hasRect = true, cache_.rect = r;
    return r;
}

Affine Node::LocalMatrix() const {
    Vec2 t = localPosition.xy();
    // For a UI node the anchors decide the place, and the x and y of localPosition are not used.
    if (hasRect_) t = Place(rect_, parent_).pivotInParent;
    return Affine::TRS(t, localRotation, {localScale.x, localScale.y});
}

Affine Node::WorldMatrix() const {
    if (!frozen_) return Frozen([this] { return WorldMatrix(); });
    if (Cache().hasWorld) return cache_.world;
    Affine m = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    Cache().hasWorld = true, cache_.world = m;
    return m;
}

// x and y go through the full matrix, whereas z is a plain sum up the tree, untouched by scale.
Vec3 Node::Position() const {
    Affine m = WorldMatrix();
    float z = localPosition.z;
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition.z;
    return {m.tx, m.ty, z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = parent_ ? parent_->WorldToLocal(world.xy()) : world.xy();
    float parentZ = 0;
    for (const Node* n = parent_; n; n = n->parent_) parentZ += n->localPosition.z;
    if (hasRect_) {
        Vec2 current = Place(rect_, parent_).pivotInParent;
        // anchoredPosition is relative to the anchors, so the node is shifted by the difference: a
        // pivot at 30 that should be at 50 adds 20.
        rect_.anchoredPosition = rect_.anchoredPosition + (local - current);
    } else {
        localPosition.x = local.x;
        localPosition.y = local.y;
    }
    localPosition.z = world.z - parentZ;
}

// The sum is not wrapped: 200 degrees under 200 gives 400.
float Node::Rotation() const {
    float r = localRotation;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation;
    return r;
}

// Multiplies the scales up the tree without regard to rotation. The result is kept only during a
// freeze, since otherwise nothing would tell when it goes stale.
Vec2 Node::LossyScale() const {
    if (frozen_ && Cache().hasScale) return cache_.scale;
    Vec2 s{localScale.x, localScale.y};
    for (const Node* n = parent_; n; n = n->parent_) s = s * Vec2{n->localScale.x, n->localScale.y};
    if (frozen_) Cache().hasScale = true, cache_.scale = s;
    return s;
}

// A matrix with no inverse, such as one with zero scale, yields the identity, so the point comes
// back unchanged.
Vec2 Node::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
Vec2 Node::LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }

Component& Node::AttachComponent(std::unique_ptr<Component> c) {
    // The back pointer and the kind bits must be in place before Awake runs, as Awake may reach
    // for the node or look up components. While the world is building, Awake is not called here.
    c->node_ = this;
    kinds_ |= c->kind_;
    ShapeChanged();
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!world_->IsBuilding()) {
        ref.awoken_ = true;
        ref.Awake();
        world_->ReportAwake(ref);
        world_->NotifyEnableState(*this);
    }
    return ref;
}

// Rebuilt from nothing because a bit cannot simply be cleared when one component goes: another may
// share the kind.
void Node::RecountKinds() {
    kinds_ = 0;
    for (auto& c : components_) kinds_ |= c->kind_;
}

}  // namespace eng
