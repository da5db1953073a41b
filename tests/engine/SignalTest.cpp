/*
 * Connects small components to signals and queries and checks who hears an emission, in which
 * order and for how long. A connection is tied to its listener's component, so destroying the node
 * silences it without a disconnect. Emissions may nest, and listeners may connect while one is
 * running. The last test covers the static wiring list, which reports required signals without a
 * listener.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/World.h"

using namespace eng;

namespace {
// Has no behavior of its own: it is there to give connections an owner whose node can be
// destroyed.
struct Listener : Component {};

struct Signals : ::testing::Test {
    World world{Services{}};
    Listener& MakeListener(const std::string& name) { return world.CreateNode(name).Add<Listener>(); }
};
}  // namespace

TEST_F(Signals, AConnectionEndsWithItsListenersNode) {
    Signal<int> served{"served"};
    std::vector<std::string> heard;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    served.Connect(a, [&](int n) { heard.push_back("a" + std::to_string(n)); });
    served.Connect(b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
    served.Emit(1);
    world.Destroy(b.GetNode());
    served.Emit(2);  // destroyed this frame: already deaf
    world.Frame(1 / 60.f);
    served.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    // After a frame the dead connection is gone from the count too, and not merely skipped.
    EXPECT_EQ(served.ConnectionCount(), 1u);
}

TEST_F(Signals, AListenerConnectedDuringAnEmissionHearsTheNextOne) {
    Signal<> tick{"tick"};
    Listener& a = MakeListener("a");
    int late = 0;
    // Each emission adds one more inner listener. The second emission reaches the one added by the
    // first but not the one it adds itself, so the count is 1 and not 2.
    tick.Connect(a, [&] { tick.Connect(a, [&] { ++late; }); });
    tick.Emit();
    EXPECT_EQ(late, 0);
    tick.Emit();
    EXPECT_EQ(late, 1);
}

TEST_F(Signals, AnEmissionFromInsideAListenerReachesEveryoneAndLeavesTheOuterOneWhole) {
    Signal<int> changed{"changed"};
    std::vector<std::string> heard;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    changed.Connect(a, [&](int n) {
        heard.push_back("a" + std::to_string(n));
        // The condition ends the recursion. The inner emission reaches both listeners before the
        // outer one goes on to b, hence b2 before b1.
        if (n == 1) changed.Emit(2);
    });
    changed.Connect(b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
    changed.Emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(Signals, AQueryAnswersFromItsListenerAndTheFallbackWithoutOne) {
    Query<int> openQuest{"openQuest"};
    EXPECT_EQ(openQuest.Ask(-1), -1);
    Listener& q = MakeListener("quests");
    openQuest.Connect(q, [] { return 7; });
    EXPECT_EQ(openQuest.Ask(-1), 7);
    world.Destroy(q.GetNode());
    EXPECT_EQ(openQuest.Ask(-1), -1);
}

TEST_F(Signals, TheWiringCheckNamesEveryRequiredSignalNobodyHears) {
    Signal<> ended{"round.ended"}, left{"round.left"};
    Query<int> quest{"quests.activeShake"};
    Wiring::Require({&ended, &left, &quest});
    // Declared after the signals, so it is destroyed before them on each way out, including the
    // early return that FAIL makes.
    struct Forget {
        ~Forget() { Wiring::Reset(); }  // before the signals go
    } forget;
    ended.Connect(MakeListener("game"), [] {});
    // Names come in the order in which they were required, and queries are listed along with
    // signals.
    EXPECT_EQ(Wiring::Missing(), (std::vector<std::string>{"round.left", "quests.activeShake"}));
    try {
        Wiring::Check();
        FAIL() << "an unwired game must not start";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("round.left, quests.activeShake"), std::string::npos)
            << e.what();
    }
    left.Connect(MakeListener("g2"), [] {});
    quest.Connect(MakeListener("q"), [] { return 0; });
    EXPECT_NO_THROW(Wiring::Check());
}
