/*
 * Runs coroutines across frames: starting one resumes it at once up to its first wait, which puts
 * its state on the list for that kind of wait. The passes of a frame walk these lists, resume what
 * is ready and put the rest back. A routine that awaits another shares its state with it, and the
 * state's current handle is the innermost routine, the one to resume. Stopping a routine while it
 * runs only marks it; its frames go once it suspends.
 */
#include "host/Scheduler.h"

#include "host/Component.h"
#include "host/Time.h"
#include "host/World.h"

namespace host {

// --- Routine plumbing -------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;  // the caller goes on at once
    }
    // Only an outermost routine has no parent. The no-op handle gives control back to Resume,
    // which finds the state finished and destroys the frames.
    p.state->done = true;
    return std::noop_coroutine();
}

// The child takes over the caller's state, so a wait inside it holds up the whole chain. With A
// awaiting B, current is B until B ends, then A again through the final awaiter.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    promise_type& child = handle_.promise();
    child.parent = caller;
    child.state = caller.promise().state;
    child.state->current = handle_;
    return handle_;
}

namespace {

void Enqueue(Routine::Handle h, WaitKind kind, double seconds, const std::function<bool()>* predicate) {
    RoutineState* s = h.promise().state;
    s->scheduler->Wait(s, kind, seconds, predicate);
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { Enqueue(h, WaitKind::NextFrame, 0, nullptr); }
void EndOfFrame::await_suspend(Routine::Handle h) const { Enqueue(h, WaitKind::EndOfFrame, 0, nullptr); }
void Seconds::await_suspend(Routine::Handle h) const { Enqueue(h, WaitKind::ScaledSeconds, seconds, nullptr); }
void UnscaledSeconds::await_suspend(Routine::Handle h) const {
    Enqueue(h, WaitKind::UnscaledSeconds, seconds, nullptr);
}
// Passed by address: the predicate lives in the awaiter, which stays in the suspended frame until
// the resume. Resume clears the pointer before that.
void Until::await_suspend(Routine::Handle h) const { Enqueue(h, WaitKind::Predicate, 0, &predicate); }

void RoutineHandle::await_suspend(Routine::Handle caller) {
    // A weak pointer, so waiting does not keep the awaited state alive; one already gone counts as
    // finished.
    std::weak_ptr<RoutineState> awaited = state_;
    finished_ = [awaited] {
        auto s = awaited.lock();
        return !s || s->Finished();
    };
    Enqueue(caller, WaitKind::Predicate, 0, &finished_);
}

// --- Scheduler ------------------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto* list : {&frame_, &timed_, &endOfFrame_})
        for (auto& s : *list) {
            s->stopped = true;
            s->DestroyFrames();
        }
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto state = std::allocate_shared<RoutineState>(RoutineMemory::Allocator<RoutineState>());
    state->scheduler = this;
    state->owner = owner;
    if (owner) state->ownerLife = owner->Life();
    state->top = h;
    state->current = h;
    h.promise().state = state.get();
    // Runs up to the first wait before Start returns; a routine without a wait is finished and its
    // frames destroyed by then.
    Resume(state);
    return RoutineHandle(state);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Finished()) return;
    state->stopped = true;
    // A routine that stops itself is torn down when it next suspends (see Resume).
    if (!state->running) state->DestroyFrames();
}

void Scheduler::Wait(RoutineState* s, WaitKind kind, double seconds, const std::function<bool()>* predicate) {
    s->wait = kind;
    s->predicate = predicate;
    s->waitFrame = time_.frameCount;
    auto shared = s->shared_from_this();
    switch (kind) {
        case WaitKind::NextFrame: frame_.push_back(std::move(shared)); break;
        case WaitKind::ScaledSeconds: s->wakeAt = time_.time + seconds; timed_.push_back(std::move(shared)); break;
        case WaitKind::UnscaledSeconds:
            s->wakeAt = time_.unscaledTime + seconds;
            timed_.push_back(std::move(shared));
            break;
        case WaitKind::Predicate: timed_.push_back(std::move(shared)); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(std::move(shared)); break;
        case WaitKind::None: break;
    }
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->Finished()) return;
    // A routine whose owner has died is torn down here in place of being resumed.
    if (state->owner && !state->ownerLife.Alive()) {
        state->stopped = true;
        state->DestroyFrames();
        return;
    }
    state->wait = WaitKind::None;
    state->predicate = nullptr;
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->Finished()) state->DestroyFrames();
}

void Scheduler::ResumeList(std::vector<std::shared_ptr<RoutineState>>& list,
                           std::vector<std::shared_ptr<RoutineState>>& spare, bool timedList) {
    // Routines that wait again during this pass land in the (now empty) list for a later pass.
    spare.clear();
    std::swap(list, spare);
    for (auto& s : spare) {
        if (s->Finished()) continue;
        // A wait begun in this frame ends in a later one (end-of-frame waits end in this one).
        bool ready = s->wait == WaitKind::EndOfFrame || s->waitFrame < time_.frameCount;
        // Seconds(0.5) begun at time 2.0 ends in the first later pass with time at 2.5 or more, so
        // a long frame may resume it at 2.6.
        if (ready && timedList) {
            switch (s->wait) {
                case WaitKind::ScaledSeconds: ready = time_.time >= s->wakeAt; break;
                case WaitKind::UnscaledSeconds: ready = time_.unscaledTime >= s->wakeAt; break;
                case WaitKind::Predicate: ready = !s->predicate || (*s->predicate)(); break;
                default: break;
            }
        }
        if (ready) Resume(s);
        else list.push_back(std::move(s));
    }
    spare.clear();
}

void Scheduler::ResumeFrame() {
    ResumeList(frame_, frameSpare_, false);
    // A routine resumed by the pass above may just have entered timed_. Its waitFrame equals this
    // frame, which holds it there until the next one, even for Seconds(0).
    ResumeList(timed_, timedSpare_, true);
}

void Scheduler::ResumeEndOfFrame() { ResumeList(endOfFrame_, endOfFrameSpare_, false); }

size_t Scheduler::WaitingCount() const {
    size_t n = 0;
    for (auto* list : {&frame_, &timed_, &endOfFrame_})
        for (auto& s : *list) n += !s->Finished();
    return n;
}

}  // namespace host
