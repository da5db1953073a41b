/*
 * Passes control between routines and the Scheduler through one RoutineWait record, shared by a
 * chain of awaiting routines. An awaitable writes there what to wait for and which coroutine to
 * resume. A child that ends hands control straight to its parent; the outermost routine marks the
 * record Finished instead.
 */
#include "engine/Routine.h"

#include <exception>

namespace eng {
namespace {

void Suspend(Routine::Handle h, detail::RoutineWait::Kind kind, float seconds = 0) {
    detail::RoutineWait& w = *h.promise().wait;
    w.kind = kind;
    w.seconds = seconds;
    w.resumePoint = h;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.parent) return p.parent;  // the parent resumes right after its co_await
    p.wait->kind = detail::RoutineWait::Kind::Finished;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame must go before its handle is overwritten, or nothing could destroy it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Sharing the parent's record lets the innermost routine be resumed directly, without waking
    // its parents.
    child.wait = parent.promise().wait;
    child.parent = parent;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, detail::RoutineWait::Kind::Seconds, seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, detail::RoutineWait::Kind::SecondsRealtime, seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, detail::RoutineWait::Kind::Until);
    // Suspend fills in only the kind, the seconds and the resume point, so the condition is moved
    // over here.
    h.promise().wait->until = std::move(condition);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, detail::RoutineWait::Kind::EndOfFrame);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, detail::RoutineWait::Kind::NextFrame);
}

}  // namespace eng
