/*
 * Keeps a component's enabled state, its list of routines and its deferred destruction in step
 * with its object and world. Hooks fire here only for a live, created component on an active
 * object; otherwise just the flag changes.
 */
#include "host/Component.h"

#include "host/Object.h"
#include "host/Scratch.h"
#include "host/World.h"

namespace host {

Component::~Component() = default;

World& Component::GetWorld() const { return object_->GetWorld(); }

// Reached only by types without their own step.
void Component::OnFixedStep() {
    if (object_) object_->GetWorld().HasNoStep(*this, World::kFixedStep);
}
void Component::OnFrame() {
    if (object_) object_->GetWorld().HasNoStep(*this, World::kFrameStep);
}
void Component::OnLateFrame() {
    if (object_) object_->GetWorld().HasNoStep(*this, World::kLateFrameStep);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && IsAlive() && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!IsAlive() || !object_ || !created_ || !object_->ActiveInHierarchy()) return;
    if (enabled) {
        // Set before the hook, so that a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) object_->GetWorld().QueueStart(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !object_ || !object_->ActiveInHierarchy()) return {};
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (std::shared_ptr<RoutineState>* link = &routines_; *link;) {  // the ended ones leave the list
        if ((*link)->Finished()) *link = std::exchange((*link)->nextOfOwner, nullptr);
        else link = &(*link)->nextOfOwner;
    }
    RoutineHandle h = object_->GetWorld().GetScheduler().Start(this, std::move(routine));
    // The routine has already run to its first wait and may have ended there; only a running one
    // joins the list, at its head.
    if (h.IsRunning()) {
        h.State()->nextOfOwner = std::move(routines_);
        routines_ = h.State();
    }
    return h;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle && object_) object_->GetWorld().GetScheduler().Stop(handle.State());
}

void Component::StopAllRoutines() {
    if (!object_ || !routines_) return;  // most components of a freed room never started one
    // Taken out of the list first (stopping may start others), then stopped in the order they started.
    Scratch<std::shared_ptr<RoutineState>> routines;
    // Routines started as A, B, C are linked C, B, A and land in the vector that way, so the
    // reverse walk below stops A first.
    for (std::shared_ptr<RoutineState> s = std::move(routines_); s;) {
        std::shared_ptr<RoutineState> next = std::exchange(s->nextOfOwner, nullptr);
        routines->push_back(std::move(s));
        s = std::move(next);
    }
    for (auto s = routines->rbegin(); s != routines->rend(); ++s) object_->GetWorld().GetScheduler().Stop(*s);
}

void Component::Destroy() {
    if (!IsAlive() || !object_) return;
    // Marking dead first makes weak references read null at once and turns a second Destroy into a
    // no-op.
    MarkDead();
    object_->GetWorld().DropStepped(*this);
    object_->GetWorld().QueueDestroy(this);
}

}  // namespace host
