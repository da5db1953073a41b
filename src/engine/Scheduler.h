#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace eng {

enum class TimeMode { Scaled, Unscaled };
using TaskId = uint64_t;  // 0 = none

// Everything that waits for time: value tweens, delayed calls and routines are tasks in one
// list, advanced once a frame by the World.
//
// Order and timing:
// - Step advances the tasks in creation order (a routine's place is fixed when it starts);
//   StepEndOfFrame resumes, in the same order, the routines waiting for the end of the frame.
// - Each pass works on the tasks that existed when it began: a task created during a pass
//   (from a callback or a resumed routine) is first advanced by the next call, a task created
//   between passes (from a component update) by the coming one. Its first Step advances it
//   by that frame's whole delta.
// - Scaled tasks use Time::deltaTime and stand still at time scale 0; unscaled ones use
//   Time::unscaledDeltaTime.
// - StartRoutine runs the routine at once up to its first suspension.
// - Stop and StopAll may be called from any callback or routine, for the running task too:
//   the task ends without its completion action and is never advanced again (a routine that
//   stops itself runs on until it next suspends). Its callbacks and coroutine frames are
//   freed once no pass or routine start is under way.
class Scheduler {
  public:
    using Owner = const void*;  // the node a task lives on (compared by address); nullptr = permanent

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls onUpdate(from + (to - from) * ease(elapsed / seconds)) each Step; in the Step
    // where elapsed reaches `seconds` it calls onUpdate(to), then onComplete, and ends
    // (seconds <= 0: on its first Step).
    TaskId Tween(Owner owner, float from, float to, float seconds, Ease ease,
                 std::function<void(float)> onUpdate, std::function<void()> onComplete = {},
                 TimeMode mode = TimeMode::Scaled);
    // Calls fn in the first Step where the accumulated time reaches `seconds`.
    TaskId DelayedCall(Owner owner, float seconds, std::function<void()> fn,
                       TimeMode mode = TimeMode::Scaled);
    // Returns 0 for an empty routine. A routine that ends before suspending gets an id that
    // is not running.
    TaskId StartRoutine(Owner owner, Routine routine);

    // While on, a value tween started from then on ends on its first Step at its end value
    // (reduced motion); delayed calls and routine waits keep their time.
    void SetTweensJump(bool on) { tweensJump_ = on; }
    bool TweensJump() const { return tweensJump_; }
    // The longest duration among the running value tweens, 0 when none runs.
    float LongestTween() const;

    void Stop(TaskId id);
    // Stops every task of the owner (the World does it when a node is destroyed). Tasks
    // without an owner are permanent: StopAll(nullptr) leaves them alone.
    void StopAll(Owner owner);
    bool IsRunning(TaskId id) const;
    size_t Count() const;  // running tasks

    void Step(const Time& time);  // once a frame, after component updates
    void StepEndOfFrame();        // once a frame, after drawing

  private:
    struct Task;
    class Pass;
    Task& Add(Owner owner);
    TaskId AddTimed(Owner owner, float from, float to, float seconds, Ease ease,
                    std::function<void(float)> onUpdate, std::function<void()> onComplete, TimeMode mode);
    Task* Find(TaskId id) const;
    void StepTween(Task& t, const Time& time);
    void StepRoutine(Task& t, const Time& time);
    void Resume(Task& t);
    void FreeEnded();

    std::vector<std::unique_ptr<Task>> tasks_;  // by id, which is creation order
    TaskId nextId_ = 1;
    int depth_ = 0;
    bool tweensJump_ = false;  // passes and routine starts under way; ended tasks are freed at 0
};

}  // namespace eng
