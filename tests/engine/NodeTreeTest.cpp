/*
 * Builds small node trees in a World and checks what frames, reparenting, destruction and scene
 * unloads do to them. Hook tests attach a Probe, which appends "tag:hook" strings to the fixture's
 * log, and compare that log with an exact sequence, so an added, lost or reordered hook fails.
 * Other tests read positions, scene membership and frame time straight from the nodes and the
 * world. The tests step the world by hand through Frame, and a Destroy asked for during an update
 * is finished before that same Frame returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Placement.h"
#include "engine/World.h"

using namespace eng;

namespace {

// Records every hook it gets, and can run an action inside its Update.
struct Probe : Component {
    // Borrowed, and written to even from OnDestroy, so the vector has to outlive the component.
    std::vector<std::string>* log;
    std::string tag;
    std::function<void()> onUpdate;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":awake"); }
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void Start() override { log->push_back(tag + ":start"); }
    void Update() override {
        log->push_back(tag + ":update");
        // The update is logged before the action runs, so hooks the action sets off at once come
        // after it in the log.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

struct NodeTree : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, which reports its teardown here
    World world{Services{}};
    Scene& scene = world.CreateScene("test");
};

}  // namespace

TEST_F(NodeTree, ReparentingKeepsWorldPlacementAndActiveState) {
    Node& a = world.CreateNode("a");
    a.localPosition = {2, 1, 0};
    a.localRotation = 90;
    a.localScale = {2, 2, 1};
    Node& b = world.CreateNode("b");
    b.localPosition = {5, 5, 0};
    Node& child = world.CreateNode("child", &b);
    child.localPosition = {1, 0, 0};
    Vec3 before = child.Position();

    // The child stands at {6, 5}, which is {4, 4} away from a. To stay there its new local
    // position must undo a's 90 degree turn and its doubling, and its own scale must become 0.5 so
    // that the product is 1 again.
    child.SetParent(&a, true);
    Vec3 after = child.Position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_NEAR(child.LossyScale().x, 1, 1e-4);
    EXPECT_EQ(world.Find("/a/child"), &child);
    EXPECT_EQ(world.Find("/b/child"), nullptr);

    auto& p = child.Add<Probe>(&log, "c");
    // Switching off the parent reaches the component through the hierarchy: it gets OnDisable
    // although nothing touched its own enabled flag.
    a.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(p.IsActiveAndEnabled());
    child.SetParent(&b);  // under an active parent it comes back to life
    EXPECT_TRUE(p.IsActiveAndEnabled());
    // No start or update shows up, because these hooks wait for a Frame and none has run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable"}));

    child.SetParent(&child);  // a cycle is refused
    EXPECT_EQ(child.parent(), &b);
}

TEST_F(NodeTree, ChangesDuringTheUpdatePassTakeEffectAfterIt) {
    Node& a = world.CreateNode("a");
    Node& b = world.CreateNode("b");
    auto& pa = a.Add<Probe>(&log, "a");
    b.Add<Probe>(&log, "b");
    // This frame gets both starts out of the way, so the log of the next one holds just what the
    // action causes.
    world.Frame(0.016f);
    log.clear();

    // During a's update: destroy b, create c, deactivate nothing else.
    Node* c = nullptr;
    // The action runs while the world is walking its components, with b still due later in the
    // same pass.
    pa.onUpdate = [&] {
        world.Destroy(b);
        c = &world.CreateNode("c");
        c->Add<Probe>(&log, "c");
        // Unhooked after one run: b is gone by the next frame, and destroying it again would use a
        // dangling reference.
        pa.onUpdate = nullptr;
    };
    world.Frame(0.016f);
    // b stopped at once (no update after its destruction); c woke now but runs next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:disable", "c:awake", "c:enable", "b:destroy"}));
    EXPECT_EQ(world.Find("/b"), nullptr);
    log.clear();
    world.Frame(0.016f);
    // The start of c comes before the update of a, so pending starts run ahead of the update pass
    // and not in between.
    EXPECT_EQ(log, (std::vector<std::string>{"c:start", "a:update", "c:update"}));
}

TEST_F(NodeTree, DestroyingAParentAndItsChildRemovesEachOnce) {
    Node& parent = world.CreateNode("p");
    Node& child = world.CreateNode("k", &parent);
    parent.Add<Probe>(&log, "p");
    child.Add<Probe>(&log, "k");
    // Three requests cover two nodes: the child is asked for by itself and again through its
    // parent, and the parent is asked for twice.
    world.Destroy(child);
    world.Destroy(parent);
    world.Destroy(parent);
    world.Frame(0.016f);
    int destroys = 0;
    // The comparison yields 0 or 1, so this counts the log entries that hold a destroy hook.
    for (auto& l : log) destroys += l.find(":destroy") != std::string::npos;
    EXPECT_EQ(destroys, 2);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(NodeTree, DisabledComponentsAndInactiveNodesDoNotUpdate) {
    Node& a = world.CreateNode("a");
    auto& p = a.Add<Probe>(&log, "a");
    // Add has already logged awake and enable, so this adds the disable. The frame after it adds
    // nothing, not even a start.
    p.SetEnabled(false);
    world.Frame(0.016f);
    a.SetActive(false);
    // Enabling under an inactive node logs nothing. The second enable comes when the node itself
    // is switched on, and the start, held back until now, follows in the next frame.
    p.SetEnabled(true);
    world.Frame(0.016f);
    a.SetActive(true);
    world.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:disable", "a:enable", "a:start", "a:update"}));
}

// Starts, and has nothing to do each frame.
struct Starter : Component {
    int* starts;
    explicit Starter(int* s) : starts(s) {}
    void Start() override { ++*starts; }
};

TEST_F(NodeTree, AComponentWithoutAnUpdateStillStartsWhenItFirstGoesLive) {
    int starts = 0;
    Node& a = world.CreateNode("a");
    a.Add<Probe>(&log, "a");
    auto& late = a.Add<Starter>(&starts);
    // Switched off before the first frame, so it has not started when the other Starter has, which
    // gives the count of 1 below.
    late.SetEnabled(false);
    a.Add<Starter>(&starts);
    for (int i = 0; i < 3; ++i) world.Frame(0.016f);
    EXPECT_EQ(starts, 1);
    late.SetEnabled(true);  // the tree keeps its shape
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(starts, 2);
    // Three frames before the switch and two after it: the Probe beside the starters missed none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:update"), 5);
}

TEST_F(NodeTree, FrameTimeIsClampedAndScaled) {
    world.time().timeScale = 0.5f;
    // A step of 1 s is cut to 0.1 s first and scaled afterwards, giving 0.05 s. The other order
    // would give 0.1 s for both values.
    world.Frame(1.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
    world.time().timeScale = 0;
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0);
    // A frame at time scale 0 still counts as a frame.
    EXPECT_EQ(world.time().frameCount, 2);
}

// While layout is frozen a node's placement is worked out once and kept; thawing, or freezing
// again (a canvas refitted), shows a move made in between.
TEST_F(NodeTree, FrozenLayoutKeepsPlacementsUntilItThawsOrFreezesAgain) {
    Node& parent = world.CreateNode("Parent");
    Node& child = world.CreateNode("Child", &parent);
    parent.localPosition = {1, 0, 0};
    child.localPosition = {0, 2, 0};
    // The freeze is a static call, not bound to this world, so the thaw further down also keeps it
    // from reaching later tests.
    Node::FreezeLayout();
    EXPECT_EQ(child.Position().xy(), (Vec2{1, 2}));
    parent.localPosition = {5, 0, 0};
    EXPECT_EQ(child.Position().xy(), (Vec2{1, 2})) << "kept while frozen";
    // A second freeze without a thaw drops the kept placements, so the next question is answered
    // from the parent's new x of 5.
    Node::FreezeLayout();
    EXPECT_EQ(child.Position().xy(), (Vec2{5, 2}));
    parent.localPosition = {7, 0, 0};
    Node::ThawLayout();
    EXPECT_EQ(child.Position().xy(), (Vec2{7, 2}));
}

TEST_F(NodeTree, ANodeKeptAcrossScenesOutlivesTheUnloadOfItsScene) {
    Node& kept = world.CreateNode("kept");
    Node& child = world.CreateNode("child", &kept);
    child.Add<Probe>(&log, "child");
    Node& nested = world.CreateNode("nested", &world.CreateNode("other"));
    // With its parent at x 3 and its own x of 1 the node stands at x 4, and it has to stay there
    // once it loses that parent.
    nested.localPosition = {1, 2, 0};
    nested.parent()->localPosition = {3, 0, 0};
    world.Frame(0.01f);

    // From inside an update pass, as a component keeps its own node.
    child.Get<Probe>()->onUpdate = [&] {
        // Keeping a root takes its child along. Keeping a nested node cuts it from its parent,
        // which stays behind in the scene to be unloaded.
        world.KeepAcrossScenes(kept);
        world.KeepAcrossScenes(nested);
    };
    world.Frame(0.01f);
    child.Get<Probe>()->onUpdate = nullptr;
    EXPECT_EQ(kept.scene(), &world.PermanentScene());
    EXPECT_EQ(child.scene(), &world.PermanentScene());
    EXPECT_EQ(nested.parent(), nullptr) << "a child becomes a permanent root";
    EXPECT_FLOAT_EQ(nested.Position().x, 4) << "where it was";

    world.UnloadScene(scene);
    // Cleared after the unload request, so the comparison below sees just what the following frame
    // logs: one update, with no disable or destroy for the kept child.
    log.clear();
    world.Frame(0.01f);
    EXPECT_EQ(world.FindScene("test"), nullptr);
    EXPECT_EQ(world.Find("/kept/child"), &child);
    EXPECT_EQ(world.Find("/nested"), &nested);
    EXPECT_EQ(log, (std::vector<std::string>{"child:update"}));
}

TEST_F(NodeTree, WorldPointOfIsWorkedOutOnceAFrame) {
    Node& parent = world.CreateNode("Parent");
    Node& child = world.CreateNode("Child", &parent);
    child.localPosition = {0, 2, 0};
    // Starts a new frame, so the first question below works out the point and later ones in this
    // frame get the same answer, even after the parent has moved.
    world.Frame(1.f / 60);
    EXPECT_EQ(WorldPointOf(child).xy(), (Vec2{0, 2}));
    parent.localPosition = {5, 0, 0};
    EXPECT_EQ(WorldPointOf(child).xy(), (Vec2{0, 2})) << "where it stood at the frame's first ask";
    EXPECT_EQ(WorldPointOf(parent).xy(), (Vec2{5, 0})) << "each node has its own";
    world.Frame(1.f / 60);
    EXPECT_EQ(WorldPointOf(child).xy(), (Vec2{5, 2})) << "the next frame sees the move";
}
