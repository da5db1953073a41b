#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace eng {

class Canvas;
class FramePlanner;
class Scheduler;
class EventSystem;
class FrameRecord;
class Renderer;

// A scene: a named list of root nodes. Scenes load additively; the permanent scene holds
// nodes that survive every scene change (the routine runner, the harness).
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    Node* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class Node;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

// Owns the scenes and runs the frame. One thread; each Frame() does, in order:
// input dispatch -> component Start/Update (scene order, depth first) -> scheduler (tweens,
// delayed calls, routines) -> deferred work (destroys, scene loads, nodes created during the
// frame become live) -> web requests polled -> draw -> end-of-frame routines.
class World {
public:
    explicit World(Services services);
    ~World();

    Services& services() { return services_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return *scheduler_; }
    EventSystem& events() { return *events_; }
    // What a frame draws, in order (drawing and hit tests ask it).
    FramePlanner& planner() { return *planner_; }

    // Creates a node under parent (nullptr: a root of `scene`, default the active scene).
    Node& CreateNode(const std::string& name, Node* parent = nullptr, Scene* scene = nullptr);
    // Marks the node (and its subtree) for removal at the end of the frame: it stops updating
    // and drawing at once, its components' OnDisable/OnDestroy run at the end of the frame.
    void Destroy(Node& node);
    // Removes a single component at the end of the frame.
    void DestroyComponent(Component& component);

    Scene& CreateScene(const std::string& name);
    Scene& PermanentScene() { return *scenes_.front(); }
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& s) { active_ = &s; }
    Scene* FindScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Unloads a scene at the end of the frame.
    void UnloadScene(Scene& scene);
    // Moves a node (and its subtree) to the roots of the permanent scene, where it survives
    // every scene change. Call it from a component's Start or Update, not while a scene builds.
    void KeepAcrossScenes(Node& node);
    // Runs a function at the end of the current frame (after destroys).
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

    // Finds "/rootName/child/..." in any scene (first match in scene order).
    Node* Find(const std::string& path) const;

    void PushInput(const InputEvent& e) { pendingInput_.push_back(e); }
    // Input listeners are offered each event in ascending priority (then registration
    // order) until one returns true. The UI event system listens at priority 0; game-wide
    // handlers (back key, debug keys, focus) listen after it.
    using InputListener = std::function<bool(const InputEvent&)>;
    int AddInputListener(InputListener l, int priority = 100);
    void RemoveInputListener(int id);

    // Runs one frame with the measured (unclamped) frame time.
    void Frame(float measuredSeconds);

    // While building (scene or template loading), components added to nodes are not woken,
    // and a component that is not awake neither updates, draws nor takes input. WakeUp then
    // wakes a built subtree (Awake for all, then OnEnable where active) once its references
    // are bound. Outside a build, Node::Add wakes the component at once.
    void BeginBuild() { ++building_; }
    void EndBuild() { --building_; }
    bool IsBuilding() const { return building_ > 0; }
    void WakeUp(Node& subtreeRoot);
    // Runs `observer` on every component right after its Awake: how the game's composition
    // connects a component's signals the moment it exists.
    void AddAwakeObserver(std::function<void(Component&)> observer) { awakeObservers_.push_back(std::move(observer)); }

    // Draws the frame through services().renderer (no-op without one). Frame() calls it
    // unless drawing every frame is off: then whoever wants a picture calls Draw() itself.
    // The draw pass changes nothing the game reads, so skipping it changes no outcome.
    void Draw();
    // Draws one canvas alone into an off-screen picture (a render target of the renderer),
    // laid out for the picture's size. False without a renderer.
    bool DrawPicture(Canvas& canvas, TextureId target, Color clear);
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // How the player wants the screen to move and read. Reduced motion: no particle burst
    // starts and value tweens jump to their end. Text scale: every text is drawn that many
    // times its size, and shrinks to fit its box where the larger size would overflow it.
    void SetReducedMotion(bool on);
    bool ReducedMotion() const { return reducedMotion_; }
    void SetTextScale(float scale) { textScale_ = scale; }
    float TextScale() const { return textScale_; }
    bool DrawsEveryFrame() const { return drawEveryFrame_; }
    // With skipping on, a frame whose draw calls equal those of the last frame drawn does not
    // reach the renderer: the screen shows it already; one whose calls differ only in some
    // numbers redraws only the rectangle those calls cover, old places and new. Exact, since it
    // compares what would be drawn, whatever changed it. A window turns it on; a headless
    // picture is drawn on demand.
    void SetSkipUnchangedFrames(bool on);
    // The screen lost what it showed (the window was exposed or resized, its target reset): the
    // next frame is drawn even if it equals the last.
    void RedrawNextFrame() { redraw_ = true; }
    uint64_t FramesDrawn() const { return framesDrawn_; }
    uint64_t FramesSkipped() const { return framesSkipped_; }
    // Drawn frames of which only the part that changed was redrawn.
    uint64_t FramesDrawnInPart() const { return framesDrawnInPart_; }

private:
    friend class Node;
    friend class Component;
    void RunUpdates();
    void FlushDestroyed();
    void DispatchInput();
    void NotifyEnableState(Node& n);
    void ReportAwake(Component& c);
    void DrawInto(Renderer& target);

    Services services_;
    Time time_;
    bool reducedMotion_ = false;
    float textScale_ = 1;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<FramePlanner> planner_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<Node*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::function<void()>> deferred_;
    std::vector<InputEvent> pendingInput_;
    std::vector<Component*> updates_;  // RunUpdates' snapshot of the pass
    uint64_t updatesShape_ = ~uint64_t(0);  // Node::ShapeVersion() updates_ was made at
    std::vector<std::function<void(Component&)>> awakeObservers_;
    struct Listener {
        int id, priority;
        InputListener fn;
    };
    std::vector<Listener> inputListeners_;
    int building_ = 0;
    int nextListenerId_ = 1;
    bool inUpdate_ = false;
    bool drawEveryFrame_ = true;
    bool skipUnchanged_ = false;
    bool redraw_ = true;
    std::unique_ptr<FrameRecord> drawing_, shown_;  // the frame being drawn, the one on screen
    uint64_t framesDrawn_ = 0, framesSkipped_ = 0, framesDrawnInPart_ = 0;
};

}  // namespace eng
