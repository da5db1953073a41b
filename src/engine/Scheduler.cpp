#include "engine/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace eng {

using Kind = detail::RoutineWait::Kind;

namespace {

// Time accumulated by a tween, a delayed call or a routine's timed wait (double, so that
// many small frame steps add up to the expected total).
struct Countdown {
    float seconds = 0;
    TimeMode mode = TimeMode::Scaled;
    double elapsed = 0;

    // Adds this frame's time; true once the total reaches `seconds`.
    bool Advance(const Time& t) {
        elapsed += mode == TimeMode::Scaled ? t.deltaTime : t.unscaledDeltaTime;
        return elapsed >= seconds;
    }
};

}  // namespace

struct Scheduler::Task {
    TaskId id = 0;
    Owner owner = nullptr;
    bool ended = false;
    Countdown clock;  // a tween's duration or a routine's current timed wait
    // Tween (a delayed call is a tween without updates).
    float from = 0, to = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    // Routine.
    Routine routine;
    detail::RoutineWait wait;
};

// Keeps ended tasks in place while callbacks may be on the stack, and frees them after.
class Scheduler::Pass {
  public:
    explicit Pass(Scheduler& s) : s_(s) { ++s_.depth_; }
    ~Pass() {
        if (--s_.depth_ == 0) s_.FreeEnded();
    }

  private:
    Scheduler& s_;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Coroutine frames and callbacks may call back in while they are destroyed.
    ++depth_;
    auto tasks = std::move(tasks_);
    tasks.clear();
}

Scheduler::Task& Scheduler::Add(Owner owner) {
    auto& t = *tasks_.emplace_back(std::make_unique<Task>());
    t.id = nextId_++;
    t.owner = owner;
    return t;
}

Scheduler::Task* Scheduler::Find(TaskId id) const {
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id, [](auto& t, TaskId v) { return t->id < v; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

TaskId Scheduler::Tween(Owner owner, float from, float to, float seconds, Ease ease,
                        std::function<void(float)> onUpdate, std::function<void()> onComplete,
                        TimeMode mode) {
    return AddTimed(owner, from, to, tweensJump_ ? 0.f : seconds, ease, std::move(onUpdate),
                    std::move(onComplete), mode);
}

TaskId Scheduler::AddTimed(Owner owner, float from, float to, float seconds, Ease ease,
                           std::function<void(float)> onUpdate, std::function<void()> onComplete,
                           TimeMode mode) {
    Task& t = Add(owner);
    t.clock = {seconds, mode};
    t.from = from;
    t.to = to;
    t.ease = ease;
    t.onUpdate = std::move(onUpdate);
    t.onComplete = std::move(onComplete);
    return t.id;
}

TaskId Scheduler::DelayedCall(Owner owner, float seconds, std::function<void()> fn, TimeMode mode) {
    return AddTimed(owner, 0, 0, seconds, Ease::Linear, {}, std::move(fn), mode);
}

float Scheduler::LongestTween() const {
    float longest = 0;
    for (const auto& t : tasks_)
        if (!t->ended && !t->routine.handle_ && t->onUpdate) longest = std::max(longest, t->clock.seconds);
    return longest;
}

TaskId Scheduler::StartRoutine(Owner owner, Routine routine) {
    if (!routine.handle_) return 0;
    Task& t = Add(owner);
    t.routine = std::move(routine);
    t.routine.handle_.promise().wait = &t.wait;
    t.wait.resumePoint = t.routine.handle_;
    Pass pass(*this);
    Resume(t);
    return t.id;
}

void Scheduler::Stop(TaskId id) {
    if (Task* t = Find(id)) t->ended = true;
    if (depth_ == 0) FreeEnded();
}

void Scheduler::StopAll(Owner owner) {
    if (!owner) return;
    for (auto& t : tasks_)
        if (t->owner == owner) t->ended = true;
    if (depth_ == 0) FreeEnded();
}

bool Scheduler::IsRunning(TaskId id) const {
    const Task* t = Find(id);
    return t && !t->ended;
}

size_t Scheduler::Count() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->ended; });
}

void Scheduler::Step(const Time& time) {
    Pass pass(*this);
    // Indexes stay valid: nothing is removed during a pass and new tasks go to the end.
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.ended) continue;
        if (t.routine.handle_)
            StepRoutine(t, time);
        else
            StepTween(t, time);
    }
}

void Scheduler::StepEndOfFrame() {
    Pass pass(*this);
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        Task& t = *tasks_[i];
        if (!t.ended && t.routine.handle_ && t.wait.kind == Kind::EndOfFrame) Resume(t);
    }
}

void Scheduler::StepTween(Task& t, const Time& time) {
    const bool done = t.clock.Advance(time);
    if (t.onUpdate) {
        const float k = done ? 1 : Evaluate(t.ease, float(t.clock.elapsed / t.clock.seconds));
        t.onUpdate(done ? t.to : t.from + (t.to - t.from) * k);
    }
    if (!done || t.ended) return;  // a Stop from onUpdate skips the completion
    t.ended = true;
    if (t.onComplete) t.onComplete();
}

void Scheduler::StepRoutine(Task& t, const Time& time) {
    bool ready = false;
    switch (t.wait.kind) {
        case Kind::Seconds:
        case Kind::SecondsRealtime:
            ready = t.clock.Advance(time);
            break;
        case Kind::Until:
            ready = !t.wait.until || t.wait.until();
            break;
        case Kind::NextFrame:
            ready = true;
            break;
        default:
            break;
    }
    if (ready && !t.ended) Resume(t);
}

void Scheduler::Resume(Task& t) {
    detail::RoutineWait& w = t.wait;
    auto point = std::exchange(w.resumePoint, {});
    w.kind = Kind::Running;
    w.until = nullptr;
    point.resume();
    if (w.kind == Kind::Finished) t.ended = true;
    t.clock = {w.seconds, w.kind == Kind::SecondsRealtime ? TimeMode::Unscaled : TimeMode::Scaled};
}

void Scheduler::FreeEnded() {
    // Destroying frames and callbacks runs their destructors, which may call back in (and
    // stop more tasks): free in rounds, with the list in a consistent state each time.
    for (;;) {
        auto firstEnded =
            std::stable_partition(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->ended; });
        if (firstEnded == tasks_.end()) return;
        std::vector<std::unique_ptr<Task>> ended(std::make_move_iterator(firstEnded),
                                                 std::make_move_iterator(tasks_.end()));
        tasks_.erase(firstEnded, tasks_.end());
        ++depth_;
        ended.clear();
        --depth_;
    }
}

}  // namespace eng
