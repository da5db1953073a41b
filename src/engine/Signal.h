#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace eng {

// What a subsystem tells the ones above it. The lower subsystem owns the signal and emits it;
// a higher one connects a listener that lives as long as the listening component's node: once
// that node is destroyed the connection is gone, so no listener outlives what it captured.
//
// Signals the game cannot do without are listed with Wiring::Require by whoever composes the
// game, and Wiring::Check names the ones nobody listens to (a missing wire fails at start,
// not silently in play).
class SignalBase {
  public:
    explicit SignalBase(std::string name) : name_(std::move(name)) {}
    virtual ~SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    const std::string& name() const { return name_; }
    // Live connections (listeners whose node still stands).
    virtual size_t ConnectionCount() const = 0;
    virtual void DisconnectAll() = 0;

  private:
    std::string name_;
};

template <class... A>
class Signal : public SignalBase {
  public:
    using SignalBase::SignalBase;

    // `fn` runs on each Emit until `listener`'s node is destroyed.
    void Connect(const Component& listener, std::function<void(A...)> fn) {
        slots_.push_back({listener.GetNode().LifeToken(), std::move(fn)});
    }
    // Listeners run in the order they connected. A listener connected while the signal is
    // being emitted first hears the next emission.
    void Emit(A... args) {
        if (emitting_ == 0) Prune();  // a nested emission leaves the list as the outer one walks it
        struct Depth {
            int& n;
            explicit Depth(int& d) : n(++d) {}
            ~Depth() { --n; }
        } depth(emitting_);
        size_t n = slots_.size();
        for (size_t i = 0; i < n && i < slots_.size(); ++i) {
            if (!Alive(slots_[i])) continue;
            auto fn = slots_[i].fn;  // a listener may connect others (and grow the list)
            fn(args...);
        }
    }
    size_t ConnectionCount() const override {
        size_t n = 0;
        for (const Slot& s : slots_) n += Alive(s);
        return n;
    }
    void DisconnectAll() override { slots_.clear(); }

  private:
    struct Slot {
        std::weak_ptr<Node*> owner;
        std::function<void(A...)> fn;
    };
    static bool Alive(const Slot& s) {
        auto p = s.owner.lock();
        return p && !(*p)->IsDestroyed();
    }
    void Prune() {
        std::erase_if(slots_, [](const Slot& s) { return s.owner.expired(); });
    }
    std::vector<Slot> slots_;
    int emitting_ = 0;
};

// A question a subsystem asks the one above it, answered by exactly one listener (its answer
// is the answer of the last one connected that still stands). Asking with nobody to answer is a
// programming error: the game lists its queries with Wiring::Require.
template <class R, class... A>
class Query : public SignalBase {
  public:
    using SignalBase::SignalBase;

    void Connect(const Component& listener, std::function<R(A...)> fn) {
        answer_ = {listener.GetNode().LifeToken(), std::move(fn)};
    }
    bool Connected() const {
        auto p = answer_.owner.lock();
        return p && !(*p)->IsDestroyed();
    }
    // `fallback` is what a world without the answering subsystem (a bare round in a test)
    // gets; the assembled game never asks unanswered, Wiring::Check sees to that.
    R Ask(R fallback, A... args) const { return Connected() ? answer_.fn(args...) : fallback; }
    size_t ConnectionCount() const override { return Connected() ? 1 : 0; }
    void DisconnectAll() override { answer_ = {}; }

  private:
    struct Answer {
        std::weak_ptr<Node*> owner;
        std::function<R(A...)> fn;
    };
    Answer answer_;
};

// The signals and queries the assembled game needs connected.
class Wiring {
  public:
    static void Require(std::vector<SignalBase*> signals);
    // The names of required signals without a live listener; empty when all are wired.
    static std::vector<std::string> Missing();
    // Throws std::logic_error naming every missing connection.
    static void Check();
    // Forgets the list and drops every connection of the listed signals.
    static void Reset();

  private:
    static std::vector<SignalBase*>& Required();
};

}  // namespace eng
