#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning host::Routine that uses
// co_await on the waits below. Starting one (Component::StartRoutine) runs it synchronously up to its first
// wait. `co_await Other()` runs a nested routine to its end; `co_await handle` waits for an independent one.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "host/Identity.h"
#include "host/RoutineMemory.h"

namespace host {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;               // set when started or awaited
        std::coroutine_handle<promise_type> parent;  // set when nested

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t bytes) { return RoutineMemory::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineMemory::Free(frame, bytes); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Nested routine: runs now, the caller goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, UnscaledSeconds, EndOfFrame, Predicate };

// Bookkeeping of one started routine (its whole nested chain).
class Scheduler;

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Scheduler* scheduler = nullptr;
    Routine::Handle top;      // outermost frame, owned
    Routine::Handle current;  // innermost running frame
    Component* owner = nullptr;
    LifeRef ownerLife;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    std::int64_t waitFrame = 0;  // frame in which the wait began
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool queued = false;  // sits in a scheduler list
    // The owner's routine started before this one: the owner's list lives in its routines, so starting
    // one allocates nothing beyond the routine's own memory.
    std::shared_ptr<RoutineState> nextOfOwner;

    bool Finished() const { return done || stopped; }
    void DestroyFrames() {
        if (top) { top.destroy(); top = {}; current = {}; }
    }
};

// Handle to a started routine; a default handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->Finished(); }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

    // Waiting for an independent routine: goes on when it has ended or was stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
    std::function<bool()> finished_;
};

// Waits.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled game seconds (held by a time scale of 0).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct UnscaledSeconds {
    float seconds;
    explicit UnscaledSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Goes on in the first frame step in which the predicate holds (checked at once first).
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace host
