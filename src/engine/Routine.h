#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

namespace detail {
// What the innermost coroutine of a running routine waits for; written by the awaitables,
// read by the Scheduler, shared by a routine and the routines it awaits.
struct RoutineWait {
    enum class Kind { Running, Seconds, SecondsRealtime, Until, EndOfFrame, NextFrame, Finished };
    Kind kind = Kind::Running;
    float seconds = 0;
    std::function<bool()> until;
    std::coroutine_handle<> resumePoint;
};
}  // namespace detail

// The return type of a routine: a coroutine run by the Scheduler (Scheduler::StartRoutine)
// that suspends on the awaitables below. It is lazy: nothing runs until it is started or
// awaited by a running routine (`co_await Child(...)` runs the child at once and resumes the
// parent when the child ends). Destroying a Routine destroys its frame and, with it, any
// child it is awaiting.
//
// A coroutine lambda's captures live in the lambda object, not in the frame: pass what the
// routine needs as parameters (by value or as pointers that outlive it).
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineWait* wait = nullptr;  // set when the routine starts
        std::coroutine_handle<> parent;       // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // the game uses no exceptions: terminates
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // Awaiting a routine from another one runs it as a child.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Resumes in the first Scheduler::Step in which the scaled time since the suspension adds
// up to `seconds` (never in the Step that is running when it suspends).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// As WaitSeconds, with unscaled time: keeps counting while the game is paused.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checks the condition in every following Step and resumes in the first one where it holds
// (it always suspends, even when the condition already holds; an empty condition holds).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next Scheduler::StepEndOfFrame (after drawing).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next Scheduler::Step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
