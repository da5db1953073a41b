/*
 * Runs the frame and keeps the scene tree consistent while components change it from inside their
 * own callbacks. Input events, node and component removals and deferred functions are queued as
 * they arrive, and Frame() drains each queue at a fixed point. A queue is moved out before it is
 * run, so callbacks can add to it meanwhile. Nodes are owned by their parent or by their scene's
 * root list, and the raw pointers held elsewhere here rely on removal happening only in
 * FlushDestroyed.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/DrawOrder.h"
#include "engine/EventSystem.h"
#include "engine/FrameRecord.h"
#include "engine/HttpClient.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace eng {

// A root already marked for destruction is passed over, so a replacement of the same name can be
// found within the same frame.
Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

World::World(Services services)
    : services_(services),
      scheduler_(std::make_unique<Scheduler>()),
      events_(std::make_unique<EventSystem>(*this)),
      planner_(std::make_unique<FramePlanner>()) {
    // Has to be the first scene pushed: PermanentScene() is simply scenes_.front(), and
    // UnloadScene counts on it when it tests for more than one scene.
    scenes_.push_back(std::make_unique<Scene>("permanent"));
    AddInputListener([this](const InputEvent& e) { return events_->OnInput(e); }, 0);
}

void World::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    scheduler_->SetTweensJump(on);
}

World::~World() {
    // Tear down in reverse scene order, telling components they go away.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        for (auto& r : (*it)->roots_) Destroy(*r);
    // Destroy only marks and queues, so the OnDestroy calls happen here. The scheduler must
    // outlive this call, which stops each removed node's work through it.
    FlushDestroyed();
    scheduler_.reset();
}

Scene& World::CreateScene(const std::string& name) {
    Node::ShapeChanged();
    scenes_.push_back(std::make_unique<Scene>(name));
    if (!active_) active_ = scenes_.back().get();
    return *scenes_.back();
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    for (auto& r : scene.roots_) Destroy(*r);
    // Deferred because the roots queued above still belong to the scene; Frame() flushes destroyed
    // nodes before it runs deferred work, and only then may the Scene go.
    Defer([this, &scene] {
        if (active_ == &scene) active_ = nullptr;
        std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
        Node::ShapeChanged();
        // With only the permanent scene left, active_ stays null and CreateNode falls back to the
        // permanent scene.
        if (!active_ && scenes_.size() > 1) active_ = scenes_.back().get();
    });
}

void World::KeepAcrossScenes(Node& node) {
    Scene& permanent = PermanentScene();
    if (node.parent_) node.SetParent(nullptr, true);
    if (node.scene_ == &permanent) return;
    auto owned = node.DetachFromParent();
    node.Visit([&](Node& n) { n.scene_ = &permanent; });
    permanent.roots_.push_back(std::move(owned));
}

Node& World::CreateNode(const std::string& name, Node* parent, Scene* scene) {
    auto node = std::make_unique<Node>(*this, name);
    Node& ref = *node;
    Node::ShapeChanged();
    // A parent decides the scene too: the `scene` argument counts only for roots.
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(node));
    } else {
        Scene* s = scene ? scene : (active_ ? active_ : &PermanentScene());
        ref.scene_ = s;
        s->roots_.push_back(std::move(node));
    }
    return ref;
}

Node* World::Find(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    // "/Menu/Panel/Ok" gives root "Menu" and rest "Panel/Ok"; a path without a slash leaves rest
    // empty and returns the root itself. A scene whose root matches but lacks the rest does not
    // end the search.
    size_t slash = p.find('/');
    std::string root = p.substr(0, slash), rest = slash == std::string::npos ? "" : p.substr(slash + 1);
    for (auto& s : scenes_)
        if (Node* r = s->FindRoot(root)) {
            if (rest.empty()) return r;
            if (Node* n = r->Find(rest)) return n;
        }
    return nullptr;
}

void World::WakeUp(Node& root) {
    root.Visit([this](Node& n) {
        // Indexed, since an Awake may add components to this node and reallocate the vector. The
        // flag is set before the call so a nested WakeUp does not wake the component twice.
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Component& c = *n.components_[i];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
                ReportAwake(c);
            }
        }
    });
    NotifyEnableState(root);
}

void World::ReportAwake(Component& c) {
    for (size_t i = 0; i < awakeObservers_.size(); ++i) awakeObservers_[i](c);
}

// Brings live_ in line with what the node and the component's enabled flag now call for, and
// reports only differences: repeating the call without a change does nothing. live_ is written
// before the callback, so a nested call sees the new state.
void World::NotifyEnableState(Node& node) {
    if (building_ > 0) return;
    node.Visit([](Node& n) {
        bool nodeActive = n.ActiveInHierarchy();
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Component& c = *n.components_[i];
            if (!c.awoken_ || c.destroyed_) continue;
            bool want = nodeActive && c.enabled_;
            if (want == c.live_) continue;
            c.live_ = want;
            if (want)
                c.OnEnable();
            else
                c.OnDisable();
        }
    });
}

void World::Destroy(Node& node) {
    if (node.pendingDestroy_) return;
    // Stop at once: deactivation is reported now so nothing reacts to it later this frame.
    node.Visit([](Node& n) { n.pendingDestroy_ = true; });
    // A separate pass, so every OnDisable already finds the whole subtree marked, and destroying
    // another node of it from there returns at once.
    node.Visit([](Node& n) {
        for (auto& c : n.components_)
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
    });
    pendingDestroy_.push_back(&node);
}

void World::DestroyComponent(Component& component) {
    if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), &component) ==
        pendingComponentDestroy_.end())
        pendingComponentDestroy_.push_back(&component);
}

void World::FlushDestroyed() {
    // Loops because OnDisable and OnDestroy may destroy more; those land in the emptied lists and
    // are handled in the same flush.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) {
            Node& n = *c->node_;
            if (n.pendingDestroy_) continue;  // goes with its node
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            std::erase_if(n.components_, [c](auto& p) { return p.get() == c; });
            n.RecountKinds();
            Node::ShapeChanged();
        }

        auto nodes = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Only the topmost of a destroyed subtree is removed; its descendants go with it.
        std::vector<Node*> tops;
        // If a child was destroyed before its parent, both are queued. Only the parent is kept,
        // since removing it frees the child and the child's pointer would then dangle.
        for (Node* n : nodes) {
            bool ancestorPending = false;
            for (Node* p = n->parent_; p; p = p->parent_)
                if (std::find(nodes.begin(), nodes.end(), p) != nodes.end()) ancestorPending = true;
            if (!ancestorPending) tops.push_back(n);
        }
        for (Node* top : tops) {
            // OnDestroy runs while the subtree is still attached and allocated; it is freed when
            // `owned` goes out of scope.
            top->Visit([this](Node& n) {
                for (auto& c : n.components_)
                    if (c->awoken_ && !c->destroyed_) {
                        c->destroyed_ = true;
                        c->OnDestroy();
                    }
                scheduler_->StopAll(&n);
                events_->OnNodeRemoved(n);
            });
            auto owned = top->DetachFromParent();
        }
    }
}

int World::AddInputListener(InputListener l, int priority) {
    int id = nextListenerId_++;
    // Inserts after equal priorities, which keeps registration order: with 0, 100, 100 in place, a
    // new 100 goes last and a 50 goes second.
    auto at = std::upper_bound(inputListeners_.begin(), inputListeners_.end(), priority,
                               [](int p, const Listener& x) { return p < x.priority; });
    inputListeners_.insert(at, Listener{id, priority, std::move(l)});
    return id;
}

void World::RemoveInputListener(int id) {
    std::erase_if(inputListeners_, [id](const Listener& x) { return x.id == id; });
}

void World::DispatchInput() {
    // Events pushed by a handler wait for the next dispatch.
    auto events = std::move(pendingInput_);
    pendingInput_.clear();
    for (const InputEvent& e : events) {
        auto listeners = inputListeners_;  // a handler may add or remove listeners
        for (auto& l : listeners)
            if (l.fn(e)) break;
    }
}

void World::RunUpdates() {
    // The live components as the pass starts, in scene order: made again only when what is live
    // changed since the last pass (most frames change nothing), without those started that have
    // nothing to do each frame. A frame run from inside an update finds the kept list taken and
    // makes one afresh.
    std::vector<Component*> snapshot = std::move(updates_);
    uint64_t version = updatesShape_;
    updatesShape_ = ~uint64_t(0);
    if (version != Node::ShapeVersion()) {
        snapshot.clear();
        for (auto& s : scenes_)
            for (auto& r : s->roots_)
                r->VisitActive([&](Node& n) {
                    for (auto& c : n.components_)
                        if (c->updates_ || !c->started_) snapshot.push_back(c.get());
                });
        version = Node::ShapeVersion();
    }
    // Pointers stay valid for the whole pass: removal happens only in FlushDestroyed.
    for (Component* c : snapshot)
        if (c->live_ && !c->started_) {
            // All Starts run before the first Update of the pass. live_ is tested again in both
            // loops because an earlier callback may have disabled or destroyed the component.
            c->started_ = true;
            c->Start();
        }
    for (Component* c : snapshot)
        if (c->live_ && c->started_ && c->updates_) c->Update();
    updates_ = std::move(snapshot);
    // Stores the version the list was built at, not the current one, so a shape change made by a
    // Start or Update forces a rebuild next pass.
    updatesShape_ = version;
}

void World::Frame(float measuredSeconds) {
    time_.Advance(measuredSeconds);
    DispatchInput();
    RunUpdates();
    scheduler_->Step(time_);
    FlushDestroyed();
    // Work deferred by deferred work still runs this frame, so a function that always defers
    // itself again would never let the frame end.
    while (!deferred_.empty()) {
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& f : work) f();
        FlushDestroyed();
    }
    if (services_.http) services_.http->Poll();
    if (drawEveryFrame_) Draw();
    if (services_.text) services_.text->EvictUnused();
    scheduler_->StepEndOfFrame();
}

}  // namespace eng
