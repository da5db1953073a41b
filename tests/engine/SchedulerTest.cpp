/*
 * Drives a Scheduler by hand with made-up frame times and checks when tweens, delayed calls and
 * coroutines run, finish and are freed. Callbacks and routines write to a log or a list, and the
 * exact sequence is compared. A live counter, held by a local in several routines, shows when
 * coroutine frames are destroyed. Step moves tasks on by one frame, while StepEndOfFrame serves
 * the routines that wait for the frame's end. Tasks carry an owner so that they can be stopped
 * together, and those with a null owner end by id, by finishing or with the scheduler.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// Frame times set directly: steps longer than the world's clamp keep the cases short.
Time Frame(float dt, float scale = 1) {
    // Both times are filled in because a task may follow either one. A scale of 0 gives a paused
    // frame: deltaTime is 0 while unscaledDeltaTime still moves.
    Time t;
    t.timeScale = scale;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * scale;
    return t;
}

// Counts live coroutine frames: one lives in each routine below.
struct Probe {
    // Kept as a local of a coroutine, it is destroyed with the coroutine's frame, even if the
    // routine is stopped while suspended and never reaches its end.
    explicit Probe(int* live) : live_(live) { ++*live_; }
    ~Probe() { --*live_; }
    int* live_;
};

// Logs `name` when it starts and, in upper case, in every Step after that, until stopped.
Routine Ticker(std::string* log, char name, int* live) {
    Probe p(live);
    *log += name;
    // The loop has no exit, so just a stop or the end of the scheduler can free this frame.
    for (;;) {
        co_await NextFrame{};
        *log += char(std::toupper(name));
    }
}

// Both parameters are taken by value and so live in the coroutine's frame. References to the
// callers' temporaries would dangle after the first suspension.
template <class Wait>
Routine AwaitOnce(Wait wait, std::function<void()> resumed) {
    co_await wait;
    resumed();
}

Routine Child(std::vector<std::string>* log, int* live) {
    Probe p(live);
    log->push_back("child waits");
    co_await WaitSeconds{0.5f};
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log, int* live) {
    Probe p(live);
    log->push_back("parent starts");
    // The child starts at once, up to its own first wait, and the parent stays suspended until the
    // child has ended.
    co_await Child(log, live);
    log->push_back("parent resumes");
    co_await NextFrame{};
    log->push_back("parent ends");
}

// The id comes as a pointer because StartRoutine returns it after the routine has already run to
// its first wait. It is read after that wait, when the caller has stored it.
Routine StopsItself(Scheduler* s, const TaskId* self, std::string* log, int* live) {
    Probe p(live);
    co_await NextFrame{};
    // A running coroutine cannot be destroyed from within, so the stop takes effect at the next
    // wait, from which it is not resumed.
    s->Stop(*self);
    *log += "runs on to its next wait;";
    co_await NextFrame{};
    *log += "never resumed;";
}

Routine EndsAtOnce() {
    co_return;
}

}  // namespace

TEST(Scheduler, TweenFollowsItsEaseAndEndsExactlyOnTheTarget) {
    Scheduler s;
    std::vector<float> values;
    int completed = 0;
    const TaskId id = s.Tween(
        nullptr, 10, 20, 1, Ease::EaseInCubic, [&](float v) { values.push_back(v); },
        [&] {
            ++completed;
            // The marker goes into the same list as the values, which proves that the completion
            // follows the final value.
            values.push_back(-1);
        });
    // Four steps of 0.25 s fill the duration of 1 s. The fifth would reveal an update or a
    // completion that came too late.
    for (int i = 0; i < 5; ++i) s.Step(Frame(0.25f));
    // 10 + 10 t^3 at each quarter, then the target once, then the completion; nothing after.
    const std::vector<float> expected{10.15625f, 11.25f, 14.21875f, 20, -1};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsRunning(id));
    EXPECT_EQ(s.Count(), 0u);
}

TEST(Scheduler, TweenTimeModesAndZeroDuration) {
    Scheduler s;
    std::vector<float> scaled, unscaled, instant;
    bool instantDone = false;
    s.Tween(nullptr, 0, 1, 1, Ease::Linear, [&](float v) { scaled.push_back(v); });
    s.Tween(
        nullptr, 0, 1, 1, Ease::Linear, [&](float v) { unscaled.push_back(v); }, {}, TimeMode::Unscaled);
    s.Tween(
        nullptr, 3, 4, 0, Ease::EaseOutBack, [&](float v) { instant.push_back(v); },
        [&] { instantDone = true; });
    // Paused frames: the scaled tween gets 0 s and the unscaled one 0.5 s, so two of them finish
    // the latter.
    s.Step(Frame(0.5f, 0));
    s.Step(Frame(0.5f, 0));
    EXPECT_EQ(scaled, (std::vector<float>{0, 0}));  // paused: updated, not moving
    EXPECT_EQ(unscaled, (std::vector<float>{0.5f, 1}));
    // Without a duration the first step gives the end value itself, once, and completes.
    EXPECT_EQ(instant, std::vector<float>{4});
    EXPECT_TRUE(instantDone);
    // The paused tween is the one that remains.
    EXPECT_EQ(s.Count(), 1u);
}

// When each kind of wait fires, stepping 0.25 s frames (each Step followed by StepEndOfFrame).
// Reduced motion: value tweens end on their first step at their end value, while delayed
// calls keep their time; the longest running tween is what the harness watches.
TEST(Scheduler, JumpingTweensEndAtOnceButDelayedCallsWait) {
    Scheduler s;
    std::vector<float> seen;
    bool tweenDone = false, called = false;
    s.Tween(
        nullptr, 0, 10, 0.6f, Ease::EaseOutCubic, [&](float v) { seen.push_back(v); },
        [&] { tweenDone = true; });
    EXPECT_FLOAT_EQ(s.LongestTween(), 0.6f);
    // Applies to tweens made from here on. The one above still takes its 0.6 s, and the next one,
    // asked to last 2 s, does not raise the longest length.
    s.SetTweensJump(true);
    s.Tween(nullptr, 5, 7, 2.f, Ease::BounceOut, [&](float v) { seen.push_back(v); });
    s.DelayedCall(nullptr, 0.5f, [&] { called = true; });
    EXPECT_FLOAT_EQ(s.LongestTween(), 0.6f) << "a tween started before keeps its length";
    s.Step(Frame(0.1f));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[0], 0);
    EXPECT_LT(seen[0], 10);
    EXPECT_EQ(seen[1], 7) << "jumps to its end";
    EXPECT_FALSE(called);
    // The total is now 0.55 s: past the call's 0.5 s but short of the first tween's 0.6 s, which
    // the next step completes.
    s.Step(Frame(0.45f));
    EXPECT_TRUE(called);
    s.Step(Frame(0.1f));
    EXPECT_TRUE(tweenDone);
    EXPECT_EQ(s.LongestTween(), 0);
}

TEST(Scheduler, DelayedCallsAndRoutineWaitsFireInTheirFrame) {
    // Declared outside the loop because the WaitUntil case captures it by reference. The loop sets
    // it before each Step, so the condition first holds in step 3.
    int frame = 0;
    struct Case {
        const char* what;
        float timeScale;
        std::function<void(Scheduler&, std::function<void()>)> start;
        std::string expected;
    };
    // With steps of 0.25 s a wait of 0.5 s is over in step 2 and one of 0.75 s in step 3. When
    // paused, scaled waits do not fire at all, while NextFrame still does, since it counts frames
    // and not seconds.
    const std::vector<Case> cases{
        {"scaled call", 1, [](Scheduler& s, auto f) { s.DelayedCall(nullptr, 0.5f, f); }, "step 2"},
        {"scaled call, paused", 0, [](Scheduler& s, auto f) { s.DelayedCall(nullptr, 0.5f, f); }, "never"},
        {"unscaled call, paused", 0,
         [](Scheduler& s, auto f) { s.DelayedCall(nullptr, 0.5f, f, TimeMode::Unscaled); }, "step 2"},
        {"zero delay", 1, [](Scheduler& s, auto f) { s.DelayedCall(nullptr, 0, f); }, "step 1"},
        {"WaitSeconds", 1,
         [](Scheduler& s, auto f) { s.StartRoutine(nullptr, AwaitOnce(WaitSeconds{0.75f}, f)); }, "step 3"},
        {"WaitSeconds, paused", 0,
         [](Scheduler& s, auto f) { s.StartRoutine(nullptr, AwaitOnce(WaitSeconds{0.5f}, f)); }, "never"},
        {"WaitSecondsRealtime, paused", 0,
         [](Scheduler& s, auto f) { s.StartRoutine(nullptr, AwaitOnce(WaitSecondsRealtime{0.5f}, f)); },
         "step 2"},
        {"NextFrame", 0, [](Scheduler& s, auto f) { s.StartRoutine(nullptr, AwaitOnce(NextFrame{}, f)); },
         "step 1"},
        {"WaitEndOfFrame", 1,
         [](Scheduler& s, auto f) { s.StartRoutine(nullptr, AwaitOnce(WaitEndOfFrame{}, f)); },
         "end of frame 1"},
        {"WaitUntil", 1,
         [&frame](Scheduler& s, auto f) {
             s.StartRoutine(nullptr, AwaitOnce(WaitUntil{[&frame] { return frame >= 3; }}, f));
         },
         "step 3"},
    };
    for (const auto& c : cases) {
        Scheduler s;
        std::string fired = "never";
        std::string phase;
        // Stores the phase of the latest firing, so a second, later firing would overwrite the
        // first and fail the comparison as well.
        c.start(s, [&] { fired = phase; });
        // Six frames are twice what the slowest case needs, which gives "never" some meaning.
        for (frame = 1; frame <= 6; ++frame) {
            phase = "step " + std::to_string(frame);
            s.Step(Frame(0.25f, c.timeScale));
            phase = "end of frame " + std::to_string(frame);
            s.StepEndOfFrame();
        }
        EXPECT_EQ(fired, c.expected) << c.what;
    }
}

TEST(Scheduler, StepsInCreationOrderAndTasksMadeDuringAStepWaitForTheNext) {
    Scheduler s;
    std::string log;
    int live = 0;
    bool spawned = false;
    s.Tween(nullptr, 0, 1, 10, Ease::Linear, [&](float) {
        log += 'A';
        // The first update goes on to create two tasks, and later updates return here.
        if (std::exchange(spawned, true)) return;
        s.Tween(nullptr, 0, 1, 10, Ease::Linear, [&](float) { log += 'D'; });
        // The routine logs its small letter in the middle of this update. Its first resumption has
        // to wait for the next Step.
        s.StartRoutine(nullptr, Ticker(&log, 'r', &live));  // runs at once up to its first wait
    });
    s.Tween(nullptr, 0, 1, 10, Ease::Linear, [&](float) { log += 'B'; });
    s.StartRoutine(nullptr, Ticker(&log, 'c', &live));
    log += '|';
    s.Step(Frame(0.1f));
    log += '|';
    s.Step(Frame(0.1f));
    // Before the first bar the second ticker has started. The first step runs A, which starts r,
    // then B and C. The second runs all five in the order they were made, with D and R last.
    EXPECT_EQ(log, "c|ArBC|ABCDR");
}

TEST(Scheduler, StopInsideCallbacksIsSilentAndImmediate) {
    Scheduler s;
    std::string log;
    // The ids are captured by reference, because each is known once its task has been made, and
    // the callbacks first run in a Step after that.
    TaskId self = 0, later = 0;
    // Stops itself in its last update: no completion.
    self = s.Tween(
        nullptr, 0, 1, 0.5f, Ease::Linear,
        [&](float v) {
            log += "self;";
            // The second step reaches 0.5 s and passes exactly 1. Stopping right there must
            // suppress the completion that would follow.
            if (v == 1) s.Stop(self);
        },
        [&] { log += "completed;"; });
    // Stops a task further down the list, which is then not stepped in this pass.
    s.DelayedCall(nullptr, 0, [&] { s.Stop(later); });
    later = s.Tween(nullptr, 0, 1, 1, Ease::Linear, [&](float) { log += "later;"; });
    s.Step(Frame(0.25f));
    s.Step(Frame(0.25f));
    s.Step(Frame(0.25f));
    EXPECT_EQ(log, "self;self;");
    EXPECT_EQ(s.Count(), 0u);

    int live = 0;
    TaskId id = 0;
    id = s.StartRoutine(nullptr, StopsItself(&s, &id, &log, &live));
    log.clear();
    s.Step(Frame(0.25f));
    EXPECT_EQ(live, 0);  // its frame is freed once the pass is over
    s.Step(Frame(0.25f));
    EXPECT_EQ(log, "runs on to its next wait;");
    EXPECT_FALSE(s.IsRunning(id));
}

TEST(Scheduler, StopAllEndsOneOwnersTasksOnly) {
    Scheduler s;
    int a = 0, b = 0, live = 0;
    std::string log;
    // An owner is nothing but an address to compare, so two plain integers will do.
    for (const void* owner : {static_cast<const void*>(&a), static_cast<const void*>(&b)}) {
        const char tag = owner == &a ? 'a' : 'b';
        // The tag is copied because it ends with this turn of the loop, while the log outlives the
        // scheduler's use of it.
        s.Tween(owner, 0, 1, 10, Ease::Linear, [&log, tag](float) { log += tag; });
        s.DelayedCall(owner, 0.5f, [&log, tag] {
            log += "call ";
            log += tag;
        });
        s.StartRoutine(owner, Ticker(&log, tag, &live));
    }
    const TaskId permanent = s.DelayedCall(nullptr, 10, [] {});
    // Removes the small letters that both tickers logged when they started.
    log.clear();
    s.StopAll(&a);
    EXPECT_EQ(live, 1);  // a's routine frame is gone at once
    s.StopAll(nullptr);  // permanent tasks end only by id
    EXPECT_TRUE(s.IsRunning(permanent));
    // What is left is b's tween, call and routine, and the permanent call.
    EXPECT_EQ(s.Count(), 4u);
    s.Step(Frame(0.5f));
    // One step of 0.5 s runs b's tasks in creation order: the tween logs "b", the call "call b"
    // and the ticker "B".
    EXPECT_EQ(log, "bcall bB");
}

TEST(Scheduler, NestedRoutineRunsFirstAndItsParentResumesWhenItEnds) {
    Scheduler s;
    std::vector<std::string> log;
    int live = 0;
    const TaskId id = s.StartRoutine(nullptr, Parent(&log, &live));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child waits"}));
    EXPECT_EQ(live, 2);
    // Two steps use up the child's 0.5 s. The parent resumes within the second one and does not
    // lose a frame.
    s.Step(Frame(0.25f));
    s.Step(Frame(0.25f));
    EXPECT_EQ(log.back(), "parent resumes");
    EXPECT_EQ(live, 1);  // the child's frame ends with its co_await
    s.Step(Frame(0.25f));
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(s.IsRunning(id));

    // Stopping the parent while the child waits frees both frames.
    const TaskId again = s.StartRoutine(nullptr, Parent(&log, &live));
    s.Stop(again);
    EXPECT_EQ(live, 0);
}

TEST(Scheduler, RoutineFramesEndWithTheSchedulerAndEmptyRoutinesDoNotRun) {
    int live = 0;
    std::string log;
    {
        Scheduler s;
        s.StartRoutine(nullptr, Ticker(&log, 'x', &live));
        s.StartRoutine(nullptr, AwaitOnce(WaitEndOfFrame{}, [] {}));
        // A routine without a coroutine gets the id 0, which stands for no task.
        EXPECT_EQ(s.StartRoutine(nullptr, Routine{}), 0u);
        // It finishes inside this call, yet it gets a real id, which is simply not running any
        // more.
        const TaskId done = s.StartRoutine(nullptr, EndsAtOnce());
        EXPECT_NE(done, 0u);
        EXPECT_FALSE(s.IsRunning(done));
        EXPECT_EQ(s.Count(), 2u);
        EXPECT_EQ(live, 1);
    }
    // The routine was still waiting when the scheduler went out of scope, so its frame was freed
    // by the scheduler's destructor.
    EXPECT_EQ(live, 0);
}
